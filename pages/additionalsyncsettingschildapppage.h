// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ADDITIONALSYNCSETTINGSCHILDAPPPAGE_H
#define ADDITIONALSYNCSETTINGSCHILDAPPPAGE_H

#include "mansettingschildapppage.h"

class AdditionalSyncSettingsWidPage;

// How far back mail and calendar are synchronised.
class AdditionalSyncSettingsChildAppPage : public ManSettingsChildAppPage
{
    Q_OBJECT
public:
    AdditionalSyncSettingsChildAppPage(const VelUtils::Settings *settings, Accounts::Account *account);

    AdditionalSyncSettingsWidPage *panel() const;
};

#endif
