// SPDX-License-Identifier: LGPL-2.1-or-later
#include "accountservices.h"

#include "serviceselectionguard.h"
#include "storedvalues.h"
#include "velsignin.h"
#include "velassert.h"
#include "vellogging.h"
#include "velsettings.h"

using namespace VelUtils;

namespace AccountServices {

// Stops the process on a null account. The name is compared only among services of the given type,
// and the first match wins.
Accounts::Service find(Accounts::Account *account, const QString &type, const QString &name)
{
    VEL_ASSERT_X(account, Q_FUNC_INFO, "velAccount");
    const Accounts::ServiceList services = account->services(type);
    for (const Accounts::Service &service : services) {
        qCDebug(velConfig) << Q_FUNC_INFO << service.name();
        if (service.name() == name)
            return service;
    }
    // Passing this invalid service to selectService() selects the global scope, so callers that
    // must not touch it have to check first.
    return Accounts::Service();
}

// Needs the id given by the first save; before that an account's id is 0.
QString syncTarget(Accounts::AccountId id)
{
    return SyncTargetPrefix + SyncTargetSeparator + QString::number(id);
}

void clearOtherDefaultCalendars(Accounts::Manager *manager, Accounts::AccountId keep)
{
    const Accounts::AccountIdList ids = manager->accountList(MailServiceType);
    for (Accounts::AccountId id : ids) {
        // By id: the object the manager gives for a new account is not the
        // one it was made with.
        if (id == keep)
            continue;
        Accounts::Account *other = manager->account(id);
        // Accounts that cannot be loaded and those of other providers stay untouched.
        if (!other || other->providerName() != ProviderName)
            continue;
        StoredValues::write(other, Scope::Mail, Key::CalendarDefault, false);
        // Each account is saved by itself, so one refusal is logged and the rest still lose their
        // default.
        if (!other->syncAndBlock())
            qCWarning(velConfig) << Q_FUNC_INFO << "the accounts database refused account" << id;
    }
}

// Sets the values without saving them; syncAndBlock() is left to the caller. The identity's id is
// written for every kind of sign-in, the further keys for a password only.
void writeSignIn(Accounts::Account *account, quint32 identity, const VelSignIn &signIn)
{
    StoredValues::writeCredentialsId(account, identity);
    if (signIn.kind() != VelSignIn::Kind::Password)
        return;
    const QVariantMap keys = signIn.accountKeys();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        StoredValues::write(account, Scope::Global, it.key(), it.value());
}

void upgradeCredentialsId(Accounts::Account *account)
{
    // An account that already has the id everywhere is left as it is, so calling this again does
    // no harm.
    if (StoredValues::hasCredentialsIdForAll(account))
        return;
    quint32 id = 0;
    {
        // The guard's block covers just the reading of the id, and ends before writeSignIn()
        // writes in its own scopes.
        const ServiceSelectionGuard keep(account);
        account->selectService(find(account, MailServiceType, MailServiceName));
        id = account->credentialsId();
    }
    // Without "auth/method" it was stored with a password.
    if (id != 0)
        writeSignIn(account, id,
                    StoredValues::read(account, Scope::Global, Key::AuthMethod).isValid() ? VelSignIn()
                                                                                          : VelSignIn::password());
}

} // namespace AccountServices
