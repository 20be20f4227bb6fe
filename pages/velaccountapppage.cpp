// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velaccountapppage.h"

#include "authwidpage.h"
#include "velaccountchecks.h"
#include "storedvalues.h"
#include "velaccountsetupcontext.h"
#include "velassert.h"
#include "velcheckcredentialsdialog.h"
#include "veldiscoverprogressview.h"
#include "vellogging.h"
#include "velmessages.h"
#include "panelparts.h"
#include "velserviceselectionapppage.h"
#include "velsettings.h"
#include "velsynccontactsdialog.h"

#include <accountsetupfinishedpage.h>
#include <accountsynchandler.h>
#include <providerpluginprocess.h>

#include <mapplicationwindow.h>
#include <mbanner.h>
#include <mbutton.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mscenemanager.h>
#include <mstylablewidget.h>

#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace VelUtils;

// Runs the creation of an account from the sign-in fields to the first sync. The two buttons lead
// to the service selection page, one of them by way of the discovery view, whose done() takes the
// same route as the manual button. When the selection page is done, an optional contacts question
// comes first, then onDone() starts the sync handler, and onSyncStateChanged() steps from
// validating to storing to syncing. The busy flag spans that last stretch and blocks both buttons
// and a second run; createContent() must have run before the other steps, as it makes the widgets
// they use.
VelAccountAppPage::VelAccountAppPage(VelAccountSetupContext *setupContext, bool showFinishedPage)
    : MApplicationPage(nullptr)
    , setupContext(setupContext)
    , showFinishedPage(showFinishedPage)
{
    VEL_ASSERT(setupContext);
}

VelAccountAppPage::~VelAccountAppPage()
{
    // The scene may have destroyed either page already; the QPointer is then null and the delete
    // does nothing.
    delete serviceSelectionPage;
    delete discoverView;
}

void VelAccountAppPage::createContent()
{
    qCDebug(velPages) << Q_FUNC_INFO;
    Accounts::Account *account = setupContext->account();
    setTitle(qtTrId("qtn_acc::login_title1"));
    VEL_ASSERT(centralWidget());
    VEL_ASSERT_X(setupContext->getVelService(MailServiceType, MailServiceName).isValid(), Q_FUNC_INFO,
                 "Velmail service not supported!!!");
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    setContentsMargins(0, 0, 0, 0);

    MLinearLayoutPolicy *policy = verticalList(centralWidget());

    authPage = new AuthWidPage(&setupContext->settings.values(), account);
    authPage->setObjectName(QStringLiteral("authPage"));
    connect(authPage, &VelWidgetPage::changed, this,
            [this](const SettingsChanges &changes) { setupContext->settings.apply(changes); });
    policy->addItem(authPage);
    auto *spacer = new MStylableWidget;
    spacer->setStyleName(QStringLiteral("CommonLargeSpacer"));
    policy->addItem(spacer);

    auto *buttons = new MStylableWidget;
    auto *buttonLayout = new MLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    auto *buttonPolicy = new MLinearLayoutPolicy(buttonLayout, Qt::Vertical);
    // The page's one main action; the manual way under it.
    autoSettingsBtn = actionButton(qtTrId("qtn_acc::auth_dial_button"), QStringLiteral("autoSettingsBtn"), true);
    autoSettingsBtn->setEnabled(false);
    serviceSelectionBtn = actionButton(qtTrId("qtn_asnc::manual_setup"), QStringLiteral("serviceSelectionBtn"), false);
    serviceSelectionBtn->setEnabled(false);
    buttonPolicy->addItem(autoSettingsBtn);
    buttonPolicy->addItem(serviceSelectionBtn);
    policy->addItem(buttons);
    policy->addStretch(1);

    serviceSelectionPage = new VelServiceSelectionAppPage(setupContext);
    syncHandler = new AccountsUI::AccountSyncHandler(this);

    connect(serviceSelectionPage, &VelServiceSelectionAppPage::backButtonClicked, serviceSelectionPage,
            &MSceneWindow::disappear);
    connect(serviceSelectionPage, &MSceneWindow::appeared, this, &VelAccountAppPage::omServiceSelectionPageAppeared,
            Qt::QueuedConnection);
    connect(this, &MSceneWindow::appeared, authPage, &AuthWidPage::updateAppearance);
    connect(serviceSelectionPage, &VelServiceSelectionAppPage::done, this,
            &VelAccountAppPage::onServiceSelectionPageDone);
    connect(syncHandler, &AccountsUI::AccountSyncHandler::syncStateChanged, this,
            &VelAccountAppPage::onSyncStateChanged);
    connect(autoSettingsBtn, &MButton::clicked, this, &VelAccountAppPage::onAutoSettingsBtnClicked);
    connect(serviceSelectionBtn, &MButton::clicked, this, &VelAccountAppPage::onServiceSelectionBtnClicked);
    connect(authPage, &AuthWidPage::fieldsNotEmpty, this, &VelAccountAppPage::setButtonsAsEnabled);

    if (isAccountsLimitReached()) {
        qCDebug(velPages) << "Vel Accounts limit is reached.";
        auto *banner = new MBanner;
        banner->setObjectName(QStringLiteral("velErrorBanner"));
        banner->setStyleName(QStringLiteral("InformationBanner"));
        banner->setIconID(QStringLiteral("icon-error"));
        banner->setTitle(qtTrId("qtn_asnc::error_too_many_accounts"));
        banner->appear(AccountsUI::ProviderPluginProcess::instance()
                           ? AccountsUI::ProviderPluginProcess::instance()->window()
                           : nullptr,
                       MSceneWindow::DestroyWhenDone);
        authPage->setEnabled(false);
        autoSettingsBtn->setEnabled(false);
        serviceSelectionBtn->setEnabled(false);
        QTimer::singleShot(LimitBannerMs, banner, &MSceneWindow::disappear);
        connect(banner, &MSceneWindow::disappeared, this, &VelAccountAppPage::onAccountsLimitReached);
    }
}

VelServiceSelectionAppPage *VelAccountAppPage::serviceSelection() const
{
    return serviceSelectionPage;
}

VelDiscoverProgressView *VelAccountAppPage::discoverProgress() const
{
    return discoverView;
}

bool VelAccountAppPage::isAccountsLimitReached()
{
    return VelAccountChecks::isAccountsLimitReached(setupContext, Q_FUNC_INFO);
}

void VelAccountAppPage::setButtonsAsEnabled(bool enable)
{
    // Remembered even while busy, so that setBusy(false) can restore the right state. Fields
    // filled during a run give fieldsFilled true with both buttons still off.
    fieldsFilled = enable;
    autoSettingsBtn->setEnabled(enable && !busy);
    serviceSelectionBtn->setEnabled(enable && !busy);
}

bool VelAccountAppPage::inputAccepted()
{
    if (busy)
        return false;
    // An earlier refusal is wiped before the input is judged again, so an old message does not
    // stay beside corrected input.
    authPage->clearMessage();
    const QString error = authPage->inputError();
    if (!error.isEmpty()) {
        showError(error);
        return false;
    }
    return true;
}

void VelAccountAppPage::onAutoSettingsBtnClicked()
{
    if (!inputAccepted())
        return;
    // Made on first use and kept for later attempts, so the connections below are made once and do
    // not pile up.
    if (!discoverView) {
        discoverView = new VelDiscoverProgressView(setupContext);
        // Queued, so the view finishes its own handling before the next page appears. The slot
        // checks the input again, and a busy page still refuses to go on.
        connect(discoverView, &VelDiscoverProgressView::done, this, &VelAccountAppPage::onServiceSelectionBtnClicked,
                Qt::QueuedConnection);
        // Said here, beside the password field, until the user acts.
        connect(discoverView, &VelDiscoverProgressView::credentialsRefused, this,
                [this] { authPage->showSignInRefused(signInRefusedText(setupContext->settings.value(Key::Password))); });
    }
    discoverView->appear(qobject_cast<MApplicationWindow *>(window()), MSceneWindow::KeepWhenDone);
}

void VelAccountAppPage::onServiceSelectionBtnClicked()
{
    if (!inputAccepted())
        return;
    // KeepWhenDone leaves the page alive after it disappears: it is shown again on the next
    // attempt and is deleted in the destructor.
    serviceSelectionPage->appear(qobject_cast<MApplicationWindow *>(window()), MSceneWindow::KeepWhenDone);
}

void VelAccountAppPage::omServiceSelectionPageAppeared()
{
    qCDebug(velPages) << Q_FUNC_INFO << discoverView;
    MSceneManager *manager = serviceSelectionPage->sceneManager();
    if (!manager || !discoverView)
        return;
    // Takes the discovery view out of the way back, so that leaving the service selection page
    // does not land on a finished search.
    QList<MSceneWindow *> history = manager->pageHistory();
    history.removeAll(discoverView);
    manager->setPageHistory(history);
}

void VelAccountAppPage::onServiceSelectionPageDone()
{
    if (busy)
        return;
    const bool syncContacts = setupContext->settings.view().flag(Key::SyncContacts);
    if (syncContacts) {
        const int count = setupContext->localContactsCount();
        if (count >= 1) {
            auto *dialog = new VelSyncContactsDialog(setupContext, count);
            connect(dialog, &MDialog::accepted, this, &VelAccountAppPage::onDone);
            connect(dialog, &MDialog::rejected, this, &VelAccountAppPage::onDone);
            dialog->appear(MDialog::DestroyWhenDone);
            return;
        }
    }
    onDone();
}

void VelAccountAppPage::onDone()
{
    qCDebug(velPages) << Q_FUNC_INFO;
    // A second Done, or a late answer to the contacts question, while the
    // first is under way would store a second identity.
    if (busy)
        return;
    // Set before validate(), so that a failure reported during that call can clear it again. In
    // the other order the page would stay locked after such a failure.
    setBusy(true);
    syncHandler->validate({setupContext});
}

void VelAccountAppPage::onSyncStateChanged(const AccountsUI::SyncState &state)
{
    qCDebug(velPages) << Q_FUNC_INFO << "state =" << int(state);
    switch (state) {
    case AccountsUI::Validated:
        // Storing starts from the handler's own report, so nothing is stored that has not passed
        // validation. The page stays busy in between.
        syncHandler->store({setupContext});
        break;
    case AccountsUI::ValidationFailed:
    case AccountsUI::StoringFailed:
        // The problem is on screen already; the user may correct and try again.
        setBusy(false);
        break;
    // Busy is not cleared here: the account exists now, and another Done would begin a second one.
    case AccountsUI::Stored: {
        Accounts::Account *account = setupContext->account();
        if (!showFinishedPage) {
            // Connected before sync() below, or a synced signal sent early would be missed and the
            // process would not quit. With a finished page shown, this page leaves quitting alone.
            connect(account, &Accounts::Account::synced, AccountsUI::ProviderPluginProcess::instance(),
                    &AccountsUI::ProviderPluginProcess::quit);
        } else {
            auto *finished = new AccountsUI::AccountSetupFinishedPage(setupContext);
            finished->setStyleName(QStringLiteral("CommonApplicationPageInverted"));
            finished->appear(qobject_cast<MApplicationWindow *>(window()), MSceneWindow::KeepWhenDone);
        }
        account->sync();
        break;
    }
    }
}

void VelAccountAppPage::setBusy(bool on)
{
    busy = on;
    setProgressIndicatorVisible(on);
    // The page on screen is the service selection page or its check.
    serviceSelectionPage->setProgressIndicatorVisible(on);
    // Done on the selection page is locked for the run as well, since it is one of the ways into
    // onDone().
    serviceSelectionPage->setDoneEnabled(!on);
    if (VelCheckCredentialsDialog *check = serviceSelectionPage->checkCredentialsDialog())
        check->setProgressIndicatorVisible(on);
    // Passing the remembered value leaves fieldsFilled as it was; the new busy state decides the
    // rest. After a failed run with filled fields both buttons come back.
    setButtonsAsEnabled(fieldsFilled);
}

void VelAccountAppPage::onAccountsLimitReached()
{
    qCDebug(velPages) << "InfoBanner is shown. Exiting...";
    // _exit() skips destructors and exit handlers and does not flush stdio, so buffered output is
    // written out first.
    std::fflush(nullptr);
    ::_exit(0);
}
