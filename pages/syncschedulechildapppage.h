// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYNCSCHEDULECHILDAPPPAGE_H
#define SYNCSCHEDULECHILDAPPPAGE_H

#include "mansettingschildapppage.h"

// The schedule page: the editor writes every change into the record at
// once; no Save or Cancel, the back button leaves.
class SyncScheduleChildAppPage : public ManSettingsChildAppPage
{
    Q_OBJECT
public:
    SyncScheduleChildAppPage(VelUtils::Settings *settings, Accounts::Account *account);

Q_SIGNALS:
    void settingsChanged();
};

#endif
