#ifndef VELACCOUNTAPPPAGE_H
#define VELACCOUNTAPPPAGE_H

#include <mapplicationpage.h>

class MButton;
class VelAccountSetupContext;

// First page of a new account: sign-in data and the ways on to the server
// settings.
class VelAccountAppPage : public MApplicationPage
{
    Q_OBJECT
public:
    // showFinishedPage: the framework wants its finished page at the end.
    VelAccountAppPage(VelAccountSetupContext *setupContext, bool showFinishedPage);

    void createContent() override;

    bool showsFinishedPage() const { return showFinishedPage; }
    // True when no further account of this provider may be created.
    bool isAccountsLimitReached();

private:
    VelAccountSetupContext *setupContext;
    bool showFinishedPage;
    MButton *serviceSelectionBtn = nullptr;
    MButton *autoSettingsBtn = nullptr;
};

#endif
