#ifndef VELORPHANIDENTITIES_H
#define VELORPHANIDENTITIES_H

#include <QObject>
#include <QPointer>

namespace Accounts {
class Manager;
}
namespace SignOn {
class AuthService;
}

// Identities this plug-in left in the SSO store with no account referring
// to them: a process killed between signond storing the password and the
// accounts database saving the account leaves one behind.
//
// A store marks itself with beginStoring()/endStoring() (a file per process
// under the data folder), so that the identity another process is storing
// at that moment is never taken for one of these.
class VelOrphanIdentities : public QObject
{
    Q_OBJECT
public:
    static void beginStoring();
    static void endStoring();

    // Looks for them and removes them, unless another live process of this
    // plug-in is storing; ends with done() and deletes itself (or goes with
    // `parent`, or ends early when the manager goes).
    static VelOrphanIdentities *removeAll(Accounts::Manager *manager, QObject *parent = nullptr);

Q_SIGNALS:
    void done(int removed);

private:
    VelOrphanIdentities(Accounts::Manager *manager, QObject *parent);
    void onIdentities(const QList<quint32> &ours);
    void finish(int removed);

    QPointer<Accounts::Manager> m_manager;
    SignOn::AuthService *m_service;
    int m_pending = 0; // removals not yet confirmed
    int m_removed = 0;
};

#endif
