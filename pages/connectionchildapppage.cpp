// SPDX-License-Identifier: LGPL-2.1-or-later
#include "connectionchildapppage.h"

#include "certificatechildapppage.h"
#include "velmessages.h"

#include <connectionwidpage.h>

using namespace VelUtils;

ConnectionChildAppPage::ConnectionChildAppPage(Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_asnc::connection_settings"))
    , m_panel(new ConnectionWidPage(settings, account, nullptr, false))
{
    setContentsMargins(0, 0, 0, 0);
    setPanel(m_panel, true);
    ConnectionWidPage *panel = m_panel;
    m_panel->setCertificatePageFactory([panel](Settings *settings, Accounts::Account *account) {
        auto *page = new CertificateChildAppPage(settings, account);
        connect(page, &CertificateChildAppPage::certificateChosen, panel, &ConnectionWidPage::chooseCertificate);
        return page;
    });
    addSaveAndCancel(this, &ConnectionChildAppPage::onSaveClicked);
}

void ConnectionChildAppPage::onSaveClicked()
{
    m_panel->normalizeServer(); // a pasted URL, taken apart before it is kept
    if (m_panel->serverText().isEmpty()) {
        showError(qtTrId("qtn_mail::fill_in_server_infobanner"));
        return;
    }
    QStringList keys;
    setIfChanged(&keys, Key::ExchangeServer, m_panel->serverText());
    setIfChanged(&keys, Key::Domain, m_panel->domainText());
    // A field that holds no port keeps the stored one, even a damaged one.
    if (m_panel->port() > 0)
        setIfChanged(&keys, Key::Port, m_panel->port());
    setIfChanged(&keys, Key::SecureConnection, m_panel->secureConnection());
    setIfChanged(&keys, Key::DisableProvision, m_panel->noProvisioning());
    setIfChanged(&keys, Key::OAuthClientId, m_panel->oauthClientIdText());
    setIfChanged(&keys, Key::OAuthTenant, m_panel->oauthTenantText());
    // No choice shown (nothing stored, or a policy we do not know): none made.
    if (m_panel->conflictPolicy() >= 0)
        setIfChanged(&keys, Key::ConflictPolicy, m_panel->conflictPolicy());
    // Chosen on the certificate page, kept until now.
    if (const std::optional<QString> certificate = m_panel->pendingCertificate())
        setIfChanged(&keys, Key::Certificate, *certificate);
    Q_EMIT saveSettingsClicked(keys);
}
