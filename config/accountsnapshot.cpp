#include "accountsnapshot.h"

#include "serviceselectionguard.h"

#include <Accounts/Account>

namespace {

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

void AccountSnapshot::restore(Accounts::Account *account) const
{
    if (account->displayName() != m_displayName)
        account->setDisplayName(m_displayName);
    const ServiceSelectionGuard keep(account);
    for (const Accounts::Service &service : scopesOf(account)) {
        const auto found = m_scopes.constFind(service.name());
        if (found == m_scopes.cend())
            continue;
        account->selectService(service);
        for (const QString &key : account->allKeys()) {
            if (!found->values.contains(key))
                account->remove(key);
        }
        for (auto it = found->values.cbegin(); it != found->values.cend(); ++it) {
            if (account->value(it.key()) != it.value())
                account->setValue(it.key(), it.value());
        }
        if (account->enabled() != found->enabled)
            account->setEnabled(found->enabled);
    }
}
