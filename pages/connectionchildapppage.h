// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CONNECTIONCHILDAPPPAGE_H
#define CONNECTIONCHILDAPPPAGE_H

#include "mansettingschildapppage.h"

// Edits an account's connection settings in one panel; Save writes the changed values and emits
// their keys.
class ConnectionWidPage;

// The connection page of an existing account.
class ConnectionChildAppPage : public ManSettingsChildAppPage
{
    Q_OBJECT
public:
    ConnectionChildAppPage(VelUtils::Settings *settings, Accounts::Account *account);

    ConnectionWidPage *panel() const { return m_panel; }

public Q_SLOTS:
    // With an empty server it shows an error and returns before anything is written or emitted.
    void onSaveClicked();

private:
    ConnectionWidPage *m_panel;
};

#endif
