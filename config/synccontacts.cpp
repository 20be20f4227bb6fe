// SPDX-License-Identifier: LGPL-2.1-or-later
#include "synccontacts.h"

#include "storedvalues.h"
#include "velaccountchecks.h"
#include "velsettings.h"
#include "vellogging.h"

#include <Accounts/Manager>

#include <QSettings>
#include <QContactDetailFilter>
#include <QContactIntersectionFilter>
#include <QContactManager>
#include <QContactSyncTarget>
#include <QContactType>

// Answers two questions about contact synchronisation: whether an account may take part, judged by
// what the listed mail accounts have stored, and how many contacts the device's own address book
// holds. The first builds its readers with a null record, so edits not yet stored do not count.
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
            // Skipped here so that the account's own ContactsAccount flag cannot refuse it below.
            continue;
        }
        if (other->providerName() == VelUtils::ProviderName && values.flag(VelUtils::Key::ContactsAccount))
            return false;
    }
    // Reached also when the list is empty or the other accounts belong to other providers.
    return true;
}

int SyncContacts::localContactsCount()
{
    using namespace QtContacts;
    QContactDetailFilter syncTarget;
    syncTarget.setDetailType(QContactSyncTarget::Type, QContactSyncTarget::FieldSyncTarget);
    syncTarget.setValue(QStringLiteral("addressbook"));
    QContactDetailFilter contactType;
    contactType.setDetailType(QContactType::Type, QContactType::FieldType);
    contactType.setValue(int(QContactType::TypeContact));
    QContactIntersectionFilter filter;
    // A contact must pass both filters: entries with another sync target, and groups, are left out
    // of the count.
    filter << syncTarget << contactType;

    const QContactManager manager(QStringLiteral("tracker"));
    return manager.contactIds(filter).size();
}
