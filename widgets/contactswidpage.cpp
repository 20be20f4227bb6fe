// SPDX-License-Identifier: LGPL-2.1-or-later
#include "contactswidpage.h"

#include <synccontacts.h>

#include <Accounts/Account>

#include <mbutton.h>

using namespace VelUtils;

// Ties the switch to Key::SyncContacts: the stored value sets the switch, and a toggle goes
// straight back into the settings.
ContactsWidPage::ContactsWidPage(Settings *settings, Accounts::Account *account, QWidget *parent)
    : UnfoldableWidgetPage(settings, account, parent, qtTrId("qtn_comm::appname_cont"), true, false, QString(), false)
{
    connect(activationSwitch(), &MButton::toggled, this, &ContactsWidPage::activationSwitchToggled);
    // Must come before updateAppearance(), which reads this key to set the switch.
    this->settings->insert(Key::SyncContacts, true);
    updateAppearance();
}

void ContactsWidPage::updateAppearance()
{
    const bool enabled = readBoolSetting(Key::SyncContacts, settings, account);
    // A null account gives false before it is dereferenced, so the switch is then hidden.
    const bool available = account && SyncContacts::checkContactsSyncAvailable(account->manager(), account->id());
    {
        // Without the blocker, setChecked() could emit toggled and write the shown value into the
        // settings.
        const QSignalBlocker quiet(activationSwitch());
        activationSwitch()->setChecked(enabled);
    }
    activationSwitch()->setVisible(available);
}

void ContactsWidPage::activationSwitchToggled(bool checked)
{
    settings->insert(Key::SyncContacts, checked);
}
