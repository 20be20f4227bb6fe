// SPDX-License-Identifier: LGPL-2.1-or-later
#include "contactswidpage.h"

#include <synccontacts.h>

#include <Accounts/Account>

#include <mbutton.h>

using namespace VelUtils;

// Builds the contacts row on the foldable row, with a switch tied to the contacts key and shown
// only while contacts sync is available.
ContactsWidPage::ContactsWidPage(const Settings *settings, Accounts::Account *account, QWidget *parent)
    : UnfoldableWidgetPage(settings, account, parent, qtTrId("qtn_comm::appname_cont"), true, false, QString(), false)
{
    setSwitchKeys({Key::SyncContacts});
}

void ContactsWidPage::updateAppearance()
{
    UnfoldableWidgetPage::updateAppearance();
    // Without an account the switch is hidden and availability is not asked.
    activationSwitch()->setVisible(account && SyncContacts::checkContactsSyncAvailable(account->manager(), account->id()));
}
