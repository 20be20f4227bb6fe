// SPDX-License-Identifier: LGPL-2.1-or-later
#include "certificatechildapppage.h"

#include <certificatewidpage.h>
#include <connectionwidpage.h>

using namespace VelUtils;

// Lets the user pick a client certificate and reports the choice by signal, not through the base
// class's settings changes.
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

// Replaces the base handler, so neither refusal() nor changes() is consulted.
void CertificateChildAppPage::onSaveClicked()
{
    Q_EMIT certificateChosen(panel()->selectedCertificate());
    // Comes after the choice, so that receivers have it before the page is left.
    Q_EMIT backButtonClicked();
}

void CertificateChildAppPage::offerTo(ConnectionWidPage *connection)
{
    // Runs later, once per page wanted, so `connection` must still exist then.
    connection->setCertificatePageFactory([connection](const Settings *settings, Accounts::Account *account) {
        auto *page = new CertificateChildAppPage(settings, account);
        connect(page, &CertificateChildAppPage::certificateChosen, connection, &ConnectionWidPage::chooseCertificate);
        return page;
    });
}
