// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELINTERRUPTEDSTORES_H
#define VELINTERRUPTEDSTORES_H

#include <Accounts/Account>

#include <QObject>
#include <QPointer>
#include <QSet>

namespace Accounts {
class Manager;
}
namespace SignOn {
class AuthService;
}

// What a store killed half-way leaves behind, and how the next start mends it.
//
// A store marks itself (a file per process under the data folder) before
// its first step that leaves anything behind, and the mark names what each
// step made: the identity (and its method) once signond stored it, the
// account once the database has it. Its owner is named by process id and
// start time, so that a process that got the id of a dead one is not taken
// for a store under way.
//
// repair() settles the marks of dead owners: an account that was saved (by
// the mark, or found through the identity it names) gets what its store had
// still to do (sync target, the other accounts' default calendar), unless
// the store was undoing itself (then the account is removed); an
// identity no account refers to is removed with its tokens. Then it removes
// every identity of this plug-in (password or OAuth) that no account refers
// to, unless another live process of this plug-in is storing.
class VelInterruptedStores : public QObject
{
    Q_OBJECT
public:
    // False, with `problem` naming the path, when the mark cannot be written:
    // the store must not begin.
    static bool beginStoring(bool takesDefaultCalendar, QString *problem);
    static void identityMade(quint32 id, const QString &method);
    static void accountSaved(Accounts::AccountId id);
    // The store failed and takes back what it made: killed meanwhile, its
    // account is removed rather than finished.
    static void undoing();
    static void endStoring();
    // This process's mark (for tests and messages).
    static QString markPath();

    // Ends with done() and deletes itself (or goes with `parent`, or ends
    // early when the manager goes).
    static VelInterruptedStores *repair(Accounts::Manager *manager, QObject *parent = nullptr);

Q_SIGNALS:
    void done(int removedIdentities);

private:
    VelInterruptedStores(Accounts::Manager *manager, QObject *parent);
    // Finishes the stores of dead owners and clears their marks; true when
    // another live process of this plug-in is storing.
    bool settleMarks();
    void onIdentities(const QList<quint32> &ours);
    void finish(int removed);

    QPointer<Accounts::Manager> m_manager;
    SignOn::AuthService *m_service;
    QSet<quint32> m_named; // identities the dead owners' marks name
    int m_pending = 0; // removals not yet confirmed
    int m_removed = 0;
};

#endif
