// SPDX-License-Identifier: LGPL-2.1-or-later
#include "certificatechildapppage.h"

#include <certificatewidpage.h>

using namespace VelUtils;

// Lets the user pick a certificate and hands the choice on by signal; Save itself writes nothing
// to the record.
CertificateChildAppPage::CertificateChildAppPage(Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_certman::certificatemanagertitle"))
    , m_panel(new CertificateWidPage(settings, account))
{
    setContentsMargins(0, 0, 0, 0);
    setPanel(m_panel, true);
    addSaveAndCancel(this, &CertificateChildAppPage::onSaveClicked);
}

void CertificateChildAppPage::onSaveClicked()
{
    // Sent before the back signal, so a directly connected receiver has the choice before the page
    // is left.
    Q_EMIT certificateChosen(m_panel->selectedCertificate());
    Q_EMIT backButtonClicked();
}
