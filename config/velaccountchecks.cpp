// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velaccountchecks.h"

#include "authcredentials.h"
#include "storedvalues.h"
#include "velaccountsetupcontext.h"
#include "vellogging.h"

#include <Accounts/Manager>

// Decides whether a further account may be created by comparing the account being set up with
// those already listed. Both checks take their candidates from mailAccounts(), which does not
// filter by provider, so each does that itself. They need a context whose account and manager are
// not null.
QList<Accounts::Account *> VelAccountChecks::mailAccounts(Accounts::Manager *manager, const char *caller)
{
    QList<Accounts::Account *> accounts;
    const Accounts::AccountIdList ids = manager->accountList(VelUtils::MailServiceType);
    for (Accounts::AccountId id : ids) {
        if (Accounts::Account *account = manager->account(id))
            accounts.append(account);
        else
            qCDebug(velConfig) << caller << "account" << id << "is Empty";
    }
    return accounts;
}

bool VelAccountChecks::isAccountsLimitReached(const VelAccountSetupContext *setupContext, const char *caller)
{
    Accounts::Account *ourAccount = setupContext->account();
    VEL_ASSERT(ourAccount);
    Accounts::Manager *manager = ourAccount->manager();
    VEL_ASSERT(manager);

    int count = 0;
    for (Accounts::Account *other : mailAccounts(manager, caller)) {
        if (other->providerName() == VelUtils::ProviderName)
            ++count;
    }
    // The limit comes from the provider's account template, in the global scope.
    const VelUtils::StoredValues values(nullptr, ourAccount);
    // With a limit of 2, two stored accounts give 2 <= 2 and the limit is reached; one does not.
    // An absent limit reads as 0, which counts as reached even with no account.
    return values.number(QStringLiteral("accounts_limit"), 0) <= count;
}

bool VelAccountChecks::sameAccountExists(const VelAccountSetupContext *setupContext, const char *caller)
{
    const VelUtils::Settings &settings = setupContext->settings.values();
    // Without a typed user name, either form of the address it signs in with.
    const QStringList usernames = VelUtils::userNameCandidates(settings);
    // Taken from the record alone: a key it lacks becomes an empty text and matches only accounts
    // where that value is empty too.
    const QString server = settings.value(VelUtils::Key::ExchangeServer).toString();
    const QString domain = settings.value(VelUtils::Key::Domain).toString();

    Accounts::Account *ourAccount = setupContext->account();
    VEL_ASSERT(ourAccount);
    Accounts::Manager *manager = ourAccount->manager();
    VEL_ASSERT(manager);

    for (Accounts::Account *other : mailAccounts(manager, caller)) {
        // Comparing pointers is enough to recognise the account itself, because the library shares
        // one object per id.
        if (other == ourAccount || other->providerName() != VelUtils::ProviderName)
            continue;
        const VelUtils::StoredValues values(nullptr, other);
        // All three must agree: the same user name on another server or in another domain is a
        // different account.
        if (usernames.contains(values.text(VelUtils::Key::Username)) && values.text(VelUtils::Key::Domain) == domain
            && values.text(VelUtils::Key::ExchangeServer) == server)
            return true;
    }
    return false;
}
