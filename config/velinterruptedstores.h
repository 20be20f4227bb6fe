// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELINTERRUPTEDSTORES_H
#define VELINTERRUPTEDSTORES_H

#include <Accounts/Account>

#include <QObject>
#include <QPointer>

namespace Accounts {
class Manager;
}
namespace SignOn {
class AuthService;
}

// What a store killed half-way leaves behind, and how the next start mends it.
//
// A store marks itself with beginStoring()/endStoring() (a file per process
// under the data folder). Once the new account is first saved, the mark
// names it (accountSaved()): a later kill may have left it without its sync
// target, or other accounts still holding the default calendar it took.
//
// repair() finishes the stores of dead processes (writes the sync target,
// clears the other defaults) and removes the identities this plug-in left in
// the SSO store with no account referring to them, unless another live
// process of this plug-in is storing: the identity it stores at that moment
// is never taken for one of these.
class VelInterruptedStores : public QObject
{
    Q_OBJECT
public:
    static void beginStoring();
    static void accountSaved(Accounts::AccountId id, bool takesDefaultCalendar);
    static void endStoring();

    // Ends with done() and deletes itself (or goes with `parent`, or ends
    // early when the manager goes).
    static VelInterruptedStores *repair(Accounts::Manager *manager, QObject *parent = nullptr);

Q_SIGNALS:
    void done(int removedIdentities);

private:
    VelInterruptedStores(Accounts::Manager *manager, QObject *parent);
    bool settleMarks();
    void onIdentities(const QList<quint32> &ours);
    void finish(int removed);

    QPointer<Accounts::Manager> m_manager;
    SignOn::AuthService *m_service;
    int m_pending = 0; // removals not yet confirmed
    int m_removed = 0;
};

#endif
