// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MAILCHILDAPPPAGE_H
#define MAILCHILDAPPPAGE_H

#include "mansettingschildapppage.h"

class ManMailWidPage;

// The mail page of an existing account: mailbox name and signature.
class MailChildAppPage : public ManSettingsChildAppPage
{
    Q_OBJECT
public:
    MailChildAppPage(const VelUtils::Settings *settings, Accounts::Account *account);

    ManMailWidPage *panel() const;
};

#endif
