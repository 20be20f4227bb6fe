// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef STOREDACCOUNTS_H
#define STOREDACCOUNTS_H

#include <velaccountsetupcontext.h>
#include <velsetupfeedback.h>

#include <Accounts/Manager>

#include <QSignalSpy>

// Storing accounts through the set-up context, as the framework's save does;
// for the tests that link the configuration library.
namespace StoredAccounts {

// Stores `context` and waits for the outcome: true when stored() came, once.
// An existing account is then written, as its settings page does.
inline bool store(VelAccountSetupContext &context, int waitMs = 60000)
{
    QSignalSpy stored(&context, &AccountsUI::AbstractSetupContext::stored);
    context.store();
    if (stored.isEmpty() && !stored.wait(waitMs))
        return false;
    if (context.setupType() != AccountsUI::CreateNew)
        context.account()->syncAndBlock();
    return stored.count() == 1;
}

// A new account of this provider holding `settings`; its id, or 0.
inline Accounts::AccountId storeNew(Accounts::Manager *manager, const VelUtils::Settings &settings,
                                    VelSetupFeedback *feedback = nullptr)
{
    VelAccountSetupContext context(manager->createAccount(VelUtils::ProviderName), AccountsUI::CreateNew);
    if (feedback)
        context.setFeedback(feedback);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        context.settings.set(it.key(), it.value());
    return store(context) ? context.account()->id() : 0;
}

} // namespace StoredAccounts

#endif
