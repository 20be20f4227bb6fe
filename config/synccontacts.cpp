#include "synccontacts.h"

#include "serviceselectionguard.h"
#include "velaccountchecks.h"
#include "velsettings.h"
#include "vellogging.h"

#include <Accounts/Manager>

#include <QSettings>

bool SyncContacts::checkContactsSyncAvailable(Accounts::Manager *manager, Accounts::AccountId id)
{
    qCDebug(velConfig) << Q_FUNC_INFO;

    // Read afresh: the option may change while the process runs.
    const QSettings options(QStringLiteral("Brindle"), QStringLiteral("activesync"));
    if (options.value(QStringLiteral("Options/MultipleContacts"), false).toBool())
        return true;

    const Accounts::Service mailService = manager->service(VelUtils::MailServiceName);
    for (Accounts::Account *other : VelAccountChecks::mailAccounts(manager, Q_FUNC_INFO)) {
        const ServiceSelectionGuard keep(other);
        other->selectService(mailService);
        if (other->id() == id) {
            if (other->valueAsBool(VelUtils::Key::SyncContacts, false))
                return true;
            continue;
        }
        if (other->providerName() == VelUtils::ProviderName
            && other->valueAsBool(VelUtils::Key::ContactsAccount, false))
            return false;
    }
    return true;
}
