// SPDX-License-Identifier: LGPL-2.1-or-later
#include "accountservices.h"

#include "storedvalues.h"
#include "velassert.h"
#include "vellogging.h"
#include "velsettings.h"

using namespace VelUtils;

namespace AccountServices {

Accounts::Service find(Accounts::Account *account, const QString &type, const QString &name)
{
    VEL_ASSERT_X(account, Q_FUNC_INFO, "velAccount");
    const Accounts::ServiceList services = account->services(type);
    for (const Accounts::Service &service : services) {
        qCDebug(velConfig) << Q_FUNC_INFO << service.name();
        if (service.name() == name)
            return service;
    }
    return Accounts::Service();
}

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
        if (!other || other->providerName() != ProviderName)
            continue;
        StoredValues::write(other, Scope::Mail, Key::CalendarDefault, false);
        if (!other->syncAndBlock())
            qCWarning(velConfig) << Q_FUNC_INFO << "the accounts database refused account" << id;
    }
}

} // namespace AccountServices
