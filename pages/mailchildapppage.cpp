// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mailchildapppage.h"

#include <manmailwidpage.h>

using namespace VelUtils;

// Hosts the mail panel; the base class passes its changes on at Save.
MailChildAppPage::MailChildAppPage(const Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_comm::appname_mail"))
{
    setContentsMargins(0, 0, 0, 0);
    // The panel grows no taller than its size hint.
    setPanel(new ManMailWidPage(settings, account), true);
}

ManMailWidPage *MailChildAppPage::panel() const
{
    return static_cast<ManMailWidPage *>(ManSettingsChildAppPage::panel());
}
