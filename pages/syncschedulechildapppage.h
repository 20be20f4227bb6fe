// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYNCSCHEDULECHILDAPPPAGE_H
#define SYNCSCHEDULECHILDAPPPAGE_H

#include "mansettingschildapppage.h"

// The schedule page: every change in the editor goes to the owner at once
// (settingsChanged()); no Save or Cancel, the back button leaves.
class SyncScheduleChildAppPage : public ManSettingsChildAppPage
{
    Q_OBJECT
public:
    SyncScheduleChildAppPage(const VelUtils::Settings *settings, Accounts::Account *account);

Q_SIGNALS:
    void settingsChanged(const VelUtils::SettingsChanges &changes);
};

#endif
