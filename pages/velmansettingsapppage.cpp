// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velmansettingsapppage.h"

#include "mansettingschildapppage.h"
#include "panelparts.h"
#include "sectionlist.h"
#include "storedvalues.h"
#include "velaccountwrite.h"
#include "velreadback.h"
#include "titlewidget.h"
#include "velaccountsetupcontext.h"
#include "velassert.h"
#include "velcredentialdialog.h"
#include "vellogging.h"
#include "velmessages.h"
#include "veldevicesigninpage.h"
#include "veloauthclient.h"

#include <platformcertificatequestion.h>
#include <providerpluginprocess.h>
#include <velcredentialscheck.h>

#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mmessagebox.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mseparator.h>
#include <mstylablewidget.h>

#include <Accounts/Manager>

#include <QDateTime>
#include <QLayout>
#include <QtDBus>

using namespace VelUtils;

namespace {

// An action in the list, drawn as one of its rows.
MButton *singleButton(const char *textId)
{
    auto *button = new MButton(qtTrId(textId));
    button->setStyleName(QStringLiteral("CommonListButtonInverted"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

VelManSettingsAppPage::VelManSettingsAppPage(VelAccountSetupContext *setupContext)
    : AccountsUI::AccountSettingsPage(setupContext)
    , setupContext(setupContext)
    , settings(setupContext ? &setupContext->settings : nullptr)
    , account(setupContext ? setupContext->account() : nullptr)
{
    VEL_ASSERT_X(setupContext, Q_FUNC_INFO, "setupContext");
    VEL_ASSERT_X(settings, Q_FUNC_INFO, "settings");
    VEL_ASSERT_X(account, Q_FUNC_INFO, "account");
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
    m_write = new VelAccountWrite(account, this);
    m_readBack = new VelReadBack(this);
    connect(m_write, &VelAccountWrite::finished, this, &VelManSettingsAppPage::onWritten);
    connect(m_readBack, &VelReadBack::finished, this, &VelManSettingsAppPage::onReadBack);
}

VelManSettingsAppPage::~VelManSettingsAppPage() = default;

void VelManSettingsAppPage::createContent()
{
    qCDebug(velPages) << Q_FUNC_INFO;
    AccountsUI::AccountSettingsPage::createContent();
    //% "Exchange ActiveSync"
    setProviderTitle(qtTrId("qtn_asnc::title"));
    setContentsMargins(0, 0, 0, 0);
    setTitle(qtTrId("qtn_asnc::settings_title"));
    VEL_ASSERT(centralWidget());
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));

    m_saved = AccountSnapshot(account);
    const StoredValues values = settings->view();
    // Never an empty name: the address, else the user name, else the
    // display name, else "this account".
    const QString name = accountName(values.text(Key::EmailAddress), values.text(Key::Username), account->displayName());
    setAccountName(name);
    titleWidget = new TitleWidget(true, name);
    titleWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // An account that signs in with OAuth has no password to change: it
    // signs in again instead.
    signInKind = VelSignIn::storedKind(StoredValues(nullptr, account).text(Key::AuthMethod));
    const bool signsInWithOAuth = signInKind == VelSignIn::Kind::OAuthBearer;
    //% "Sign in again"
    changePasswordButton = singleButton(signsInWithOAuth ? "qtn_asnc::oauth_sign_in_again" : "qtn_acc::change_password");
    changePasswordButton->setObjectName(signsInWithOAuth ? QStringLiteral("signInAgainButton")
                                                         : QStringLiteral("changePasswordButton"));
    lastSyncDetailsButton = singleButton("qtn_asnc::last_sync_details");
    lastSyncDetailsButton->setObjectName(QStringLiteral("lastSyncDetailsButton"));

    // The framework's own content comes first; ours follows in one widget.
    // The page is two lists: the outer one holds the header and the inner one
    // (contentWidget), which the account switch disables whole.
    auto *ours = new MStylableWidget;
    if (QLayout *frame = centralWidget()->layout())
        frame->addWidget(ours);
    MLinearLayoutPolicy *outer = verticalList(ours);
    contentWidget = new MStylableWidget(this);
    contentWidget->setObjectName(QStringLiteral("contentWidget"));
    MLinearLayoutPolicy *inner = verticalList(contentWidget);

    outer->addItem(titleWidget);
    outer->addItem(changePasswordButton);
    outer->addItem(panelSeparator(QStringLiteral("CommonHeaderDividerInverted")));
    outer->addItem(panelSeparator(QStringLiteral("CommonLargeSpacer")), Qt::AlignHCenter);
    outer->addItem(contentWidget);

    // Switches change the record, stored when the page is left; a drill-down
    // page's Save stores its own changes at once.
    sections = new SectionList(SettingsSection::Road::Editing, &settings->values(), account, this);
    sections->addTo(inner, {{QStringLiteral("additionalPage"), lastSyncDetailsButton}});
    inner->addStretch(1);
    updateAppearance();

    connect(sections, &SectionList::changed, this, [this](const SettingsChanges &changes) { settings->apply(changes); });
    connect(sections, &SectionList::opening, this, &VelManSettingsAppPage::onChildOpening);
    connect(sections, &SectionList::saveRequested, this, &VelManSettingsAppPage::onChildSave);
    connect(sections, &SectionList::cancelRequested, this, &VelManSettingsAppPage::onChildCancel);
    connect(sections, &SectionList::applicationRequested, this, &VelManSettingsAppPage::onCalendarRequested);
    connect(titleWidget->activationSwitch(), &MButton::toggled, this, &VelManSettingsAppPage::onTitleWidgetToggled);
    connect(changePasswordButton, &MButton::clicked, this, &VelManSettingsAppPage::onChangePasswordButtonClicked);
    connect(lastSyncDetailsButton, &MButton::clicked, this, &VelManSettingsAppPage::onLastSyncDetailsButtonClicked);
    connect(setupContext, &AccountsUI::AbstractSetupContext::stored, this, &VelManSettingsAppPage::onContextStored);
    connect(this, &MSceneWindow::appearing, this, &VelManSettingsAppPage::updateAppearance);
}

void VelManSettingsAppPage::updateAppearance()
{
    const bool enabled = settings->flag(Key::Enabled);
    {
        const QSignalBlocker quiet(titleWidget->activationSwitch());
        titleWidget->activationSwitch()->setChecked(enabled);
    }
    contentWidget->setEnabled(enabled);
    sections->updateAppearance();
}

void VelManSettingsAppPage::onTitleWidgetToggled(bool checked)
{
    settings->set(Key::Enabled, checked);
    contentWidget->setEnabled(checked);
}

void VelManSettingsAppPage::onChildOpening(ManSettingsChildAppPage *page)
{
    // Opened again before the last use was over (a double tap): pushed once.
    if (childPageStack.isEmpty() || childPageStack.top() != page) {
        childPageStack.push(page);
        undoChild = SettingsChanges();
    }
}

void VelManSettingsAppPage::onChildSave(ManSettingsChildAppPage *page, const SettingsChanges &changes)
{
    if (childPageStack.isEmpty() || childPageStack.top() != page)
        return;
    bool refused = false;
    const QMetaObject::Connection watch = connect(setupContext, &AccountsUI::AbstractSetupContext::error, this,
                                                  [&refused] { refused = true; });
    // Cancel, or a Save that is refused, puts back what was before the page.
    const SettingsChanges undo = settings->apply(changes);
    setupContext->settingStore(changes.keys()); // checks the record before it writes anything
    disconnect(watch);
    if (refused)
        settings->apply(undo); // the page keeps what was typed, for the user to correct
    else
        undoChild.mergeMissing(undo);
}

void VelManSettingsAppPage::onChildCancel(ManSettingsChildAppPage *page)
{
    if (childPageStack.isEmpty() || childPageStack.top() != page)
        return;
    // Cancel: nothing the page changed stays, in the record or in the
    // account (a write still waiting for the database is written over).
    settings->apply(undoChild);
    undoChild = SettingsChanges();
    if (m_writing == Writing::ChildPage) {
        m_writing = Writing::None;
        setProgressIndicatorVisible(false);
    }
    m_write->abandon(m_saved);
    const QPointer<MApplicationPage> top = childPageStack.pop();
    if (top)
        top->disappear();
}

void VelManSettingsAppPage::setWriteBoundMs(int ms)
{
    m_write->setBoundMs(ms);
}

// Starts the one path to the database: start(), onWritten(), the read-back, onReadBack(), with
// writeFailed() as the exit for failures. m_writing is set before start() because onWritten()
// ignores a result that comes while it is None. It also tells the end of the path whether to close
// a child page or to leave this one.
void VelManSettingsAppPage::writeAccount(Writing what)
{
    m_writing = what;
    setProgressIndicatorVisible(true);
    m_write->start();
}

// A write reported as successful is not yet taken as done: the account is read back and compared
// before the user's page closes.
void VelManSettingsAppPage::onWritten(bool written)
{
    if (m_writing == Writing::None)
        return; // cancelled meanwhile
    if (!written) {
        qCWarning(velPages) << Q_FUNC_INFO << "the accounts database did not take account" << account->id();
        writeFailed();
        return;
    }
    m_readBack->start(account->id());
}

void VelManSettingsAppPage::onReadBack(VelReadBack::Result result, const QString &provider,
                                       const VelReadBack::Values &values)
{
    if (m_writing == Writing::None)
        return;
    if (result == VelReadBack::Result::Failed) {
        // Nothing is known of what the database holds: not a changed account.
        //% "Your changes could not be checked after saving. Try again."
        writeFailed(qtTrId("qtn_asnc::settings_check_failed"), true);
        return;
    }
    const bool found = result == VelReadBack::Result::Found;
    const QString differs = found ? m_write->written().firstDifference(values) : QString();
    if (!found || provider != ProviderName || !differs.isEmpty()) {
        qCWarning(velPages) << Q_FUNC_INFO << "account" << account->id()
                            << "is not in the database as written:" << (found ? differs : QStringLiteral("missing"));
        writeFailed();
        return;
    }
    qCDebug(velPages) << Q_FUNC_INFO << "the account is stored";
    qCDebug(velPages) << Q_FUNC_INFO << "sync request is not sent";
    const Writing done = m_writing;
    m_writing = Writing::None;
    setProgressIndicatorVisible(false);
    m_saved = AccountSnapshot(account);
    if (done == Writing::Leaving) {
        finishLeaving(true);
        return;
    }
    if (childPageStack.isEmpty())
        return;
    undoChild = SettingsChanges();
    const QPointer<MApplicationPage> page = childPageStack.pop();
    if (page)
        page->disappear();
}

// The common exit for a write that did not succeed. With landed false the account is put back to
// m_saved. A child page is neither popped nor closed here, so the user can press Save again; a
// failed leave is reported to finishLeaving().
void VelManSettingsAppPage::writeFailed(const QString &message, bool landed)
{
    const Writing failed = m_writing;
    m_writing = Writing::None;
    setProgressIndicatorVisible(false);
    // The account holds what the database holds: the last saved state, or,
    // after a write that landed, what it wrote (putting the old values back
    // would have the next Save write them). The record keeps the user's
    // changes, for another try, which is read back again.
    if (!landed)
        m_write->abandon(m_saved);
    showError(message.isEmpty() ? qtTrId("qtn_mail::generic_error") : message);
    if (failed == Writing::Leaving)
        finishLeaving(false);
}

void VelManSettingsAppPage::saveOnLeaving()
{
    VEL_ASSERT_X(account, Q_FUNC_INFO, "account");
    // The account switch takes effect on the account itself, not only on its
    // "enabled" setting; untouched, the account stays as it is.
    if (settings->holds(Key::Enabled))
        enable(settings->value(Key::Enabled).toBool());
    writeAccount(Writing::Leaving);
}

void VelManSettingsAppPage::onContextStored()
{
    // Leaving is the framework page's to finish (saveOnLeaving()); this is a
    // drill-down page's own keys.
    if (childPageStack.isEmpty())
        return;
    writeAccount(Writing::ChildPage);
}

void VelManSettingsAppPage::onChangePasswordButtonClicked()
{
    if (signInKind == VelSignIn::Kind::OAuthBearer) {
        signInAgain();
        return;
    }
    const StoredValues stored(nullptr, account);
    const QString username = stored.text(Key::Username);
    auto *dialog = new VelCredentialDialog(
        accountName(stored.text(Key::EmailAddress), username, account->displayName()), username, this);
    // A password the server refuses is never stored.
    dialog->setCheckBeforeSaving(true);
    connect(dialog, &VelCredentialDialog::checkRequested, this,
            [this, dialog](const QString &password) { checkNewPassword(dialog, password); });
    // Asked without a nested event loop; the dialog goes when answered.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (dialog->isPasswordChanged()) {
            settings->set(Key::Password, dialog->password());
            qCDebug(velPages) << "Password changed";
        }
    });
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->appear(MDialog::KeepWhenDone);
}

// The same grant as when the account was made, with the account's client;
// the new tokens replace the old ones in the same identity when the page is
// left, as a new password would.
void VelManSettingsAppPage::signInAgain()
{
    const VelOAuthClient client = VelOAuthClient::read(settings->view());
    if (!client.isConfigured()) {
        VelUtils::showError(qtTrId("qtn_asnc::oauth_no_client")
                                .arg(settings->text(Key::ExchangeServer)));
        return;
    }
    if (deviceSignIn)
        deviceSignIn->deleteLater();
    // The account's own mailbox signs in again, no other.
    const QString address = settings->text(Key::EmailAddress);
    deviceSignIn = new VelDeviceSignInPage(
        {client.tenantAuthority(), client.clientId, client.scope, QUrl(client.redirectUri), address}, client.browser);
    connect(deviceSignIn, &VelDeviceSignInPage::signedIn, this, [this] {
        setupContext->setOAuthGrant(deviceSignIn->grant());
        deviceSignIn->disappear();
    });
    connect(deviceSignIn, &VelDeviceSignInPage::canceled, deviceSignIn, &MSceneWindow::disappear);
    deviceSignIn->appear(qobject_cast<MApplicationWindow *>(window()), MSceneWindow::KeepWhenDone);
}

void VelManSettingsAppPage::checkNewPassword(VelCredentialDialog *dialog, const QString &password)
{
    // The server as the account (or what the user has changed but not yet
    // stored) names it, with the new password.
    const StoredValues values = settings->view();
    passwordCheckRecord.clear();
    for (const QString &key : {Key::ExchangeServer, Key::Port, Key::SecureConnection, Key::Certificate, Key::Domain,
                               Key::Username, Key::EmailAddress}) {
        if (values.has(key))
            passwordCheckRecord.insert(key, values.value(key));
    }
    passwordCheckRecord.insert(Key::Password, password);
    auto *check = new VelCredentialsCheck(&passwordCheckRecord, dialog);
    check->setTrust(PlatformCertificateQuestion::trust());
    connect(dialog, &QDialog::rejected, check, &VelCredentialsCheck::cancel);
    connect(check, &VelCredentialsCheck::finished, dialog, [this, dialog, check] {
        check->deleteLater();
        switch (check->outcome()) {
        case VelCredentialsCheck::Outcome::Confirmed:
            dialog->accept();
            return;
        case VelCredentialsCheck::Outcome::CredentialsRefused:
            dialog->showRefused(signInRefusedText());
            return;
        default:
            askToStoreUnchecked(dialog, check->url().host());
            return;
        }
    });
    check->start();
}

void VelManSettingsAppPage::askToStoreUnchecked(VelCredentialDialog *dialog, const QString &host)
{
    //% "The new password could not be checked with %1. Store it anyway?"
    //% "Store it"
    //% "Do not store"
    auto *box = VelUtils::verbQuestion(QStringLiteral("velPasswordUncheckedQuestion"),
                                       qtTrId("qtn_asnc::password_unchecked_query").arg(host),
                                       qtTrId("qtn_asnc::store_unchecked"), qtTrId("qtn_asnc::do_not_store"), false,
                                       dialog);
    connect(box, &MDialog::finished, dialog, [dialog, box](int result) {
        box->deleteLater();
        if (result == MDialog::Accepted)
            dialog->accept();
        else
            dialog->setChecking(false);
    });
    box->appear(MDialog::KeepWhenDone);
}

// Sends a call to another application without blocking the page. The watcher is a child of the
// page, so if the page goes first, the answer is no longer handled.
void VelManSettingsAppPage::handOver(const QDBusMessage &message)
{
    setProgressIndicatorVisible(true);
    // Counts the calls under way so that the indicator goes with the last one. After two quick
    // taps the count is 2; the first answer brings it to 1 and the indicator stays, the second
    // brings it to 0 and hides it.
    ++pendingHandOvers;
    QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(message, HandOverTimeoutMs);
    auto *watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, message] {
        watcher->deleteLater();
        if (--pendingHandOvers == 0)
            setProgressIndicatorVisible(false);
        // A call that gets no answer within HandOverTimeoutMs ends here too, as an error. The user
        // sees a general message, and the log has the service, the method and the cause.
        if (watcher->isError()) {
            qCWarning(velPages) << Q_FUNC_INFO << message.service() << message.member() << "failed:"
                                << watcher->error().name() << watcher->error().message();
            showError(qtTrId("qtn_mail::generic_error"));
        }
    });
}

void VelManSettingsAppPage::onCalendarRequested()
{
    handOver(QDBusMessage::createMethodCall(QStringLiteral("com.brindle.Calendar"), QStringLiteral("/"),
                                            QStringLiteral("com.brindle.fjord.touch.CalendarInterface"),
                                            QStringLiteral("showManageCalendarsView")));
}

void VelManSettingsAppPage::onLastSyncDetailsButtonClicked()
{
    VEL_ASSERT_X(account, Q_FUNC_INFO, "account");
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("com.brindle.as-info-ui"), QStringLiteral("/"),
                                                          QStringLiteral("com.brindle.as.infoui"),
                                                          QStringLiteral("showAccountDetails"));
    // D-Bus arguments carry their type, and the receiving method is matched by it. The cast fixes
    // the id as an unsigned 64-bit value, whatever type id() returns.
    message << quint64(account->id());
    handOver(message);
}
