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
    ConnectionChildAppPage(const VelUtils::Settings *settings, Accounts::Account *account);

    ConnectionWidPage *panel() const;
};

#endif
