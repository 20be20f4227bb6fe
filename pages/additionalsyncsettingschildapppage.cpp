// SPDX-License-Identifier: LGPL-2.1-or-later
#include "additionalsyncsettingschildapppage.h"

#include <additionalsyncsettingswidpage.h>

using namespace VelUtils;

// Puts the synchronisation settings panel into the base page, which supplies Save and Cancel.
AdditionalSyncSettingsChildAppPage::AdditionalSyncSettingsChildAppPage(const Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_asnc::additional_sync_settings"))
{
    // With false the panel keeps its own vertical size policy.
    setPanel(new AdditionalSyncSettingsWidPage(settings, account), false);
}

// The unchecked cast holds only while the constructor's panel stays set.
AdditionalSyncSettingsWidPage *AdditionalSyncSettingsChildAppPage::panel() const
{
    return static_cast<AdditionalSyncSettingsWidPage *>(ManSettingsChildAppPage::panel());
}
