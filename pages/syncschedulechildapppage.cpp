// SPDX-License-Identifier: LGPL-2.1-or-later
#include "syncschedulechildapppage.h"

#include <syncschedulewidpage.h>

SyncScheduleChildAppPage::SyncScheduleChildAppPage(const VelUtils::Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_sync::sch_tit"))
{
    auto *panel = new SyncScheduleWidPage(settings, account);
    setPanel(panel, false, false);
    setComponentsDisplayMode(EscapeButton, MApplicationPageModel::Show);
    connect(panel, &VelWidgetPage::changed, this, &SyncScheduleChildAppPage::settingsChanged);
}
