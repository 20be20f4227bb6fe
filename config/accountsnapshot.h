// SPDX-License-Identifier: LGPL-2.1-or-later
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
    // selected service stays as it was. `force`: every value is set again,
    // also one the account shows already (a write the database turned away
    // leaves nothing of its changes to write again).
    void restore(Accounts::Account *account, bool force = false) const;
    // The first key whose value differs from `stored` ("SCOPE\tKEY" to the
    // value as text, as velplugin-readback prints it); empty when all agree.
    QString firstDifference(const QMap<QString, QString> &stored) const;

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
