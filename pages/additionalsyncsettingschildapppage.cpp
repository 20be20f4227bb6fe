// SPDX-License-Identifier: LGPL-2.1-or-later
#include "additionalsyncsettingschildapppage.h"

#include <additionalsyncsettingswidpage.h>

using namespace VelUtils;

// Shows how far back an account synchronises and, on Save, passes the panel's pending choices
// through setIfChanged(), which writes the record and collects the changed keys for the signal.
AdditionalSyncSettingsChildAppPage::AdditionalSyncSettingsChildAppPage(Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_asnc::additional_sync_settings"))
    , m_panel(new AdditionalSyncSettingsWidPage(settings, account))
{
    setPanel(m_panel, false);
    addSaveAndCancel(this, &AdditionalSyncSettingsChildAppPage::onSaveClicked);
}

void AdditionalSyncSettingsChildAppPage::onSaveClicked()
{
    QStringList written;
    // -1 stands for no pending choice: the stored value stays and its key is not reported.
    if (m_panel->pendingMailPastTime() != -1)
        setIfChanged(&written, Key::EmailPastTime, m_panel->pendingMailPastTime());
    if (m_panel->pendingCalendarPastTime() != -1)
        setIfChanged(&written, Key::CalendarPastTime, m_panel->pendingCalendarPastTime());
    // Goes out even when nothing changed, with an empty list.
    Q_EMIT saveSettingsClicked(written);
}
