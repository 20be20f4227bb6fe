#ifndef ACCOUNTSNAPSHOT_H
#define ACCOUNTSNAPSHOT_H

#include <QMap>
#include <QString>
#include <QVariant>

namespace Accounts {
class Account;
}

// What an account holds in memory at one moment, in its global scope and in
// each of its services: every key with its value, the enabled states and the
// display name. Restoring it makes the account hold that again, so that a
// write that failed or was cancelled leaves nothing of itself behind for the
// next write to carry into the database.
class AccountSnapshot
{
public:
    AccountSnapshot() = default;
    explicit AccountSnapshot(Accounts::Account *account);

    bool isNull() const { return m_scopes.isEmpty(); }
    // Puts the values back into `account` (not yet into the database); the
    // selected service stays as it was.
    void restore(Accounts::Account *account) const;

private:
    struct Scope
    {
        QMap<QString, QVariant> values;
        bool enabled = false;
    };
    QMap<QString, Scope> m_scopes; // by service name; "" is the global scope
    QString m_displayName;
};

#endif
