// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELACCOUNTAPPPAGE_H
#define VELACCOUNTAPPPAGE_H

#include <accountsui.h>
#include <mapplicationpage.h>

#include <QPointer>

class AuthWidPage;
class MButton;
class VelAccountSetupContext;
class VelDiscoverProgressView;
class VelServiceSelectionAppPage;
namespace AccountsUI {
class AccountSyncHandler;
}

// First page of a new account: sign-in data and the ways on to the server
// settings (automatic: Autodiscover first; manual: straight to the service
// selection page). It also ends the creation flow: the contacts question,
// validation and storing through the framework's sync handler, the first
// sync and the end of the process.
class VelAccountAppPage : public MApplicationPage
{
    Q_OBJECT
public:
    // Time the account-limit banner stays before the process ends.
    static constexpr int LimitBannerMs = 3000;

    // showFinishedPage: the framework wants its finished page at the end.
    VelAccountAppPage(VelAccountSetupContext *setupContext, bool showFinishedPage);
    ~VelAccountAppPage() override;

    void createContent() override;

    bool showsFinishedPage() const { return showFinishedPage; }
    // True when no further account of this provider may be created.
    bool isAccountsLimitReached();

    VelServiceSelectionAppPage *serviceSelection() const;
    VelDiscoverProgressView *discoverProgress() const;
    // Validating, storing or finishing: the flow's end is under way.
    bool isBusy() const { return busy; }

private Q_SLOTS:
    void onServiceSelectionPageDone();
    void setButtonsAsEnabled(bool enable);
    void omServiceSelectionPageAppeared();
    void onServiceSelectionBtnClicked();
    void onAutoSettingsBtnClicked();
    void onDone();
    void onSyncStateChanged(const AccountsUI::SyncState &state);
    void onAccountsLimitReached();

private:
    // The sign-in input may be used now; if not, the user is told why.
    bool inputAccepted();
    void setBusy(bool on);

    VelAccountSetupContext *setupContext;
    bool showFinishedPage;
    MButton *serviceSelectionBtn = nullptr;
    MButton *autoSettingsBtn = nullptr;
    // Parentless until the window shows them; they go with this page.
    QPointer<VelServiceSelectionAppPage> serviceSelectionPage;
    QPointer<VelDiscoverProgressView> discoverView;
    AuthWidPage *authPage = nullptr;
    AccountsUI::AccountSyncHandler *syncHandler = nullptr;
    bool busy = false;
    bool fieldsFilled = false;
};

#endif
