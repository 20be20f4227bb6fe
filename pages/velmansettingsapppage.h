#ifndef VELMANSETTINGSAPPPAGE_H
#define VELMANSETTINGSAPPPAGE_H

#include <accountsettingspage.h>

class VelAccountSetupContext;

// Settings of an existing account.
class VelManSettingsAppPage : public AccountsUI::AccountSettingsPage
{
    Q_OBJECT
public:
    explicit VelManSettingsAppPage(VelAccountSetupContext *setupContext);

    void createContent() override;

private:
    VelAccountSetupContext *setupContext;
};

#endif
