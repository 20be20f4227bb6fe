#include "syncschedulechildapppage.h"

#include <syncschedulewidpage.h>

SyncScheduleChildAppPage::SyncScheduleChildAppPage(VelUtils::Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account)
{
    auto *panel = new SyncScheduleWidPage(settings, account);
    setPanel(panel, false);
    setComponentsDisplayMode(EscapeButton, MApplicationPageModel::Show);
    connect(panel, &SyncScheduleWidPage::settingsChanged, this, &SyncScheduleChildAppPage::settingsChanged);
}
