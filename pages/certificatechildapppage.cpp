// SPDX-License-Identifier: LGPL-2.1-or-later
#include "certificatechildapppage.h"

#include <certificatewidpage.h>

using namespace VelUtils;

CertificateChildAppPage::CertificateChildAppPage(const Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_certman::certificatemanagertitle"))
{
    setContentsMargins(0, 0, 0, 0);
    setPanel(new CertificateWidPage(settings, account), true);
}

CertificateWidPage *CertificateChildAppPage::panel() const
{
    return static_cast<CertificateWidPage *>(ManSettingsChildAppPage::panel());
}

void CertificateChildAppPage::onSaveClicked()
{
    Q_EMIT certificateChosen(panel()->selectedCertificate());
    Q_EMIT backButtonClicked();
}
