#include "connectionchildapppage.h"

#include "certificatechildapppage.h"
#include "velmessages.h"

#include <connectionwidpage.h>

using namespace VelUtils;

ConnectionChildAppPage::ConnectionChildAppPage(Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account)
    , m_panel(new ConnectionWidPage(settings, account, nullptr, false))
{
    setContentsMargins(0, 0, 0, 0);
    setPanel(m_panel, true);
    m_panel->setCertificatePageFactory([](Settings *settings, Accounts::Account *account) {
        return new CertificateChildAppPage(settings, account);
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
    (*settings)[Key::ExchangeServer] = m_panel->serverText();
    (*settings)[Key::Domain] = m_panel->domainText();
    (*settings)[Key::Port] = m_panel->port();
    (*settings)[Key::SecureConnection] = m_panel->secureConnection();
    (*settings)[Key::DisableProvision] = m_panel->noProvisioning();
    (*settings)[Key::ConflictPolicy] = m_panel->conflictPolicy();
    QStringList keys {Key::ExchangeServer, Key::Domain, Key::Port, Key::SecureConnection, Key::DisableProvision,
                      Key::ConflictPolicy};
    // The certificate page writes its choice into the record; stored with these.
    if (settings->contains(Key::Certificate))
        keys << Key::Certificate;
    Q_EMIT saveSettingsClicked(keys);
}
