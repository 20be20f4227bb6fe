// SPDX-License-Identifier: LGPL-2.1-or-later
#include "connectionchildapppage.h"

#include "certificatechildapppage.h"

#include <connectionwidpage.h>

using namespace VelUtils;

// Shows an existing account's connection panel and links its certificate row to the certificate
// page.
ConnectionChildAppPage::ConnectionChildAppPage(const Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_asnc::connection_settings"))
{
    setContentsMargins(0, 0, 0, 0);
    auto *connection = new ConnectionWidPage(settings, account, nullptr, false);
    // The chosen certificate returns to this panel, so it joins the panel's unsaved state until
    // Save here.
    CertificateChildAppPage::offerTo(connection);
    setPanel(connection, true);
}

ConnectionWidPage *ConnectionChildAppPage::panel() const
{
    return static_cast<ConnectionWidPage *>(ManSettingsChildAppPage::panel());
}
