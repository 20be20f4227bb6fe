// SPDX-License-Identifier: LGPL-2.1-or-later
#include "accountsnapshot.h"

#include "readbackformat.h"
#include "serviceselectionguard.h"

#include <Accounts/Account>

namespace {

// Copies an account's values scope by scope, and later writes them back or compares them with
// stored text. The constructor and restore() both walk the list of scopesOf(), the global scope
// first, and change the account's selected service on the way; a ServiceSelectionGuard puts it
// back at the end.
QList<Accounts::Service> scopesOf(Accounts::Account *account)
{
    return QList<Accounts::Service> {Accounts::Service()} + account->services();
}

} // namespace

AccountSnapshot::AccountSnapshot(Accounts::Account *account)
    : m_displayName(account->displayName())
{
    const ServiceSelectionGuard keep(account);
    for (const Accounts::Service &service : scopesOf(account)) {
        account->selectService(service);
        Scope &scope = m_scopes[service.name()];
        scope.enabled = account->enabled();
        for (const QString &key : account->allKeys())
            scope.values.insert(key, account->value(key));
    }
}

void AccountSnapshot::restore(Accounts::Account *account, bool force) const
{
    if (force || account->displayName() != m_displayName)
        account->setDisplayName(m_displayName);
    const ServiceSelectionGuard keep(account);
    for (const Accounts::Service &service : scopesOf(account)) {
        // A service the snapshot does not hold is left untouched.
        const auto found = m_scopes.constFind(service.name());
        if (found == m_scopes.cend())
            continue;
        account->selectService(service);
        // Takes out the keys added since the snapshot; the loop after it sets only keys the
        // snapshot knows and would leave them in.
        for (const QString &key : account->allKeys()) {
            if (!found->values.contains(key))
                account->remove(key);
        }
        // Without `force` only values that differ are set, so that unchanged ones add nothing to
        // the next write.
        for (auto it = found->values.cbegin(); it != found->values.cend(); ++it) {
            if (force || account->value(it.key()) != it.value())
                account->setValue(it.key(), it.value());
        }
        // Follows the values, as "enabled" can be among them.
        if (force || account->enabled() != found->enabled)
            account->setEnabled(found->enabled);
    }
}

// Goes through the snapshot's keys, global scope first, then by service name; keys found only in
// `stored` are not reported.
QString AccountSnapshot::firstDifference(const QMap<QString, QString> &stored) const
{
    for (auto scope = m_scopes.cbegin(); scope != m_scopes.cend(); ++scope) {
        for (auto it = scope->values.cbegin(); it != scope->values.cend(); ++it) {
            // The enabled states are written by setEnabled(), which the
            // account's own copy of the "enabled" value does not follow.
            if (it.key() == QLatin1String("enabled"))
                continue;
            const QString key = scope.key() + QLatin1Char('\t') + it.key();
            const QString text = ReadBackFormat::valueText(it.value());
            if (stored.value(key) != text)
                return key + QStringLiteral(" (written: ") + text + QStringLiteral(", stored: ")
                    + stored.value(key, QStringLiteral("none")) + QLatin1Char(')');
        }
    }
    return QString();
}
