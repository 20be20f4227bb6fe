#ifndef CERTIFICATECHILDAPPPAGE_H
#define CERTIFICATECHILDAPPPAGE_H

#include "mansettingschildapppage.h"

class CertificateWidPage;

// The client certificate the account presents.
class CertificateChildAppPage : public ManSettingsChildAppPage
{
    Q_OBJECT
public:
    CertificateChildAppPage(VelUtils::Settings *settings, Accounts::Account *account);

    CertificateWidPage *panel() const { return m_panel; }

public Q_SLOTS:
    void onSaveClicked();

private:
    CertificateWidPage *m_panel;
};

#endif
