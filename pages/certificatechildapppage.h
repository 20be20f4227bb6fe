// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CERTIFICATECHILDAPPPAGE_H
#define CERTIFICATECHILDAPPPAGE_H

#include "mansettingschildapppage.h"

class CertificateWidPage;
class ConnectionWidPage;

// The client certificate the account presents, chosen for the connection
// panel that opened the page.
class CertificateChildAppPage : public ManSettingsChildAppPage
{
    Q_OBJECT
public:
    CertificateChildAppPage(const VelUtils::Settings *settings, Accounts::Account *account);

    CertificateWidPage *panel() const;
    // Makes this the page `connection`'s certificate row opens; its choice
    // goes back to that panel.
    static void offerTo(ConnectionWidPage *connection);

public Q_SLOTS:
    void onSaveClicked() override;

Q_SIGNALS:
    // Save: the certificate the user chose (empty: none); the page that
    // opened this one decides when it is stored.
    void certificateChosen(const QString &id);
};

#endif
