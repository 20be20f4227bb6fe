// SPDX-License-Identifier: LGPL-2.1-or-later
#include "galwidpage.h"

#include <syncgal.h>

#include <Accounts/Account>

#include <mbutton.h>

using namespace VelUtils;

// Ties the row's switch to one settings key and, at each refresh, hides the switch, not the row,
// when there is no account or the availability check fails.
GALWidPage::GALWidPage(const Settings *settings, Accounts::Account *account, QWidget *parent)
    : UnfoldableWidgetPage(settings, account, parent, qtTrId("qtn_comm::appname_gal"), true, false, QString(), false)
{
    // This ends in updateAppearance(), and the override below already applies here, so the
    // visibility is right from the start.
    setSwitchKeys({Key::GalEnabled});
}

void GALWidPage::updateAppearance()
{
    UnfoldableWidgetPage::updateAppearance();
    activationSwitch()->setVisible(account && SyncGAL::checkGALSyncAvailable(account->manager(), account->id()));
}
