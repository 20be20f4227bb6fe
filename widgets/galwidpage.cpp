// SPDX-License-Identifier: LGPL-2.1-or-later
#include "galwidpage.h"

#include <syncgal.h>

#include <Accounts/Account>

#include <mbutton.h>

using namespace VelUtils;

// Keeps Key::GalEnabled and the switch in step, reading the key on each refresh and writing it on
// each toggle.
GALWidPage::GALWidPage(Settings *settings, Accounts::Account *account, QWidget *parent)
    : UnfoldableWidgetPage(settings, account, parent, qtTrId("qtn_comm::appname_gal"), true, false, QString(), false)
{
    connect(activationSwitch(), &MButton::toggled, this, &GALWidPage::activationSwitchToggled);
    // The key is set before the first refresh, since updateAppearance() takes the switch position
    // from it.
    this->settings->insert(Key::GalEnabled, true);
    updateAppearance();
}

void GALWidPage::updateAppearance()
{
    const bool enabled = readBoolSetting(Key::GalEnabled, settings, account);
    // The null test guards both calls on account; with no account the switch is hidden, though its
    // checked state is still updated.
    const bool available = account && SyncGAL::checkGALSyncAvailable(account->manager(), account->id());
    {
        const QSignalBlocker quiet(activationSwitch()); // showing is not switching
        activationSwitch()->setChecked(enabled);
    }
    activationSwitch()->setVisible(available);
}

void GALWidPage::activationSwitchToggled(bool checked)
{
    settings->insert(Key::GalEnabled, checked);
}
