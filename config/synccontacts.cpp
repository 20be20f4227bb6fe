// SPDX-License-Identifier: LGPL-2.1-or-later
#include "synccontacts.h"

#include "storedvalues.h"
#include "velaccountchecks.h"
#include "velsettings.h"
#include "vellogging.h"

#include <Accounts/Manager>

#include <QSettings>

// Walks the stored mail accounts and stops at the first one that settles the question. An account
// that already synchronises contacts may go on doing so, while another account of this provider
// marked as the contacts account blocks it. Only values held by the accounts count, since no page
// record is passed in.
bool SyncContacts::checkContactsSyncAvailable(Accounts::Manager *manager, Accounts::AccountId id)
{
    qCDebug(velConfig) << Q_FUNC_INFO;

    // Read afresh: the option may change while the process runs.
    const QSettings options(QStringLiteral("Brindle"), QStringLiteral("activesync"));
    if (options.value(QStringLiteral("Options/MultipleContacts"), false).toBool())
        return true;

    for (Accounts::Account *other : VelAccountChecks::mailAccounts(manager, Q_FUNC_INFO)) {
        const VelUtils::StoredValues values(nullptr, other);
        if (other->id() == id) {
            if (values.flag(VelUtils::Key::SyncContacts))
                return true;
            continue;
        }
        if (other->providerName() == VelUtils::ProviderName && values.flag(VelUtils::Key::ContactsAccount))
            return false;
    }
    return true;
}
