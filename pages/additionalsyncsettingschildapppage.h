// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ADDITIONALSYNCSETTINGSCHILDAPPPAGE_H
#define ADDITIONALSYNCSETTINGSCHILDAPPPAGE_H

#include "mansettingschildapppage.h"

class AdditionalSyncSettingsWidPage;

// How far back mail and calendar are synchronised, for an existing account.
class AdditionalSyncSettingsChildAppPage : public ManSettingsChildAppPage
{
    Q_OBJECT
public:
    AdditionalSyncSettingsChildAppPage(VelUtils::Settings *settings, Accounts::Account *account);

    AdditionalSyncSettingsWidPage *panel() const { return m_panel; }

public Q_SLOTS:
    void onSaveClicked();

private:
    AdditionalSyncSettingsWidPage *m_panel;
};

#endif
