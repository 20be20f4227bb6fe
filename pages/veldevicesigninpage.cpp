// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veldevicesigninpage.h"

#include <platformcertificatequestion.h>
#include <mbutton.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <errorpanel.h>
#include <mprogressindicator.h>
#include <mseparator.h>
#include <qrcodewidget.h>
#include <panelparts.h>
#include <titlewidget.h>
#include <velbrowsersignin.h>
#include <vellogging.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>

using Outcome = VelOAuthSignIn::Outcome;

VelDeviceSignInPage::VelDeviceSignInPage(const VelOAuthSignIn::Client &client, bool browser)
    : MApplicationPage(nullptr)
    , m_client(client)
    , m_browser(browser)
    , m_countdown(new QTimer(this))
{
    setObjectName(QStringLiteral("VelDeviceSignInPage"));
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
    m_countdown->setInterval(1000);
    connect(m_countdown, &QTimer::timeout, this, &VelDeviceSignInPage::showCountdown);
    if (browser) {
        auto *signIn = new VelBrowserSignIn(this);
        connect(signIn, &VelBrowserSignIn::browserUrlReady, this, &VelDeviceSignInPage::onBrowserUrlReady);
        m_signIn = signIn;
    } else {
        auto *signIn = new VelDeviceSignIn(this);
        connect(signIn, &VelDeviceSignIn::codeReady, this, &VelDeviceSignInPage::onCodeReady);
        m_signIn = signIn;
    }
    m_signIn->setTrust(PlatformCertificateQuestion::trust());
    connect(m_signIn, &VelOAuthSignIn::finished, this, &VelDeviceSignInPage::onFinished);
    // Each appearance signs in afresh.
    connect(this, &MSceneWindow::appeared, this, &VelDeviceSignInPage::start, Qt::QueuedConnection);
}

void VelDeviceSignInPage::createContent()
{
    //% "Sign in"
    setTitle(qtTrId("qtn_asnc::oauth_title"));
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));

    auto *layout = new MLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    // The account signed in to, under the header as on the other pages.
    policy->addItem(new TitleWidget(false, m_client.loginHint));
    auto *divider = new MSeparator(nullptr, Qt::Horizontal);
    divider->setStyleName(QStringLiteral("CommonHeaderDividerInverted"));
    policy->addItem(divider);

    auto text = [policy](const char *name, const QString &style) {
        auto *label = new MLabel(QString());
        label->setObjectName(QLatin1String(name));
        label->setStyleName(style);
        label->setWordWrap(true);
        label->setTextElide(false);
        label->setAlignment(Qt::AlignCenter);
        policy->addItem(label);
        return label;
    };
    //% "Your organisation signs you in on its own page. Open the address below on this or any other device and enter the code."
    m_instructions = text("oauthInstructions", QStringLiteral("CommonBodyTextInverted"));
    m_instructions->setText(qtTrId("qtn_asnc::oauth_instructions"));
    // The address as a link; only an https one is ever opened.
    m_address = text("oauthAddress", QStringLiteral("CommonBodyTextInverted"));
    m_address->setTextFormat(Qt::RichText);
    m_address->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_address, &QLabel::linkActivated, this, [](const QString &link) {
        const QUrl url(link);
        if (url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    });
    // In a monospaced face whose 0 is dotted, grouped as the server sent it:
    // no O for 0, no l for 1.
    m_code = text("oauthUserCode", QStringLiteral("VelUserCodeInverted"));
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    //% "Copy code"
    m_copy = new MButton(qtTrId("qtn_asnc::oauth_copy_code"));
    m_copy->setObjectName(QStringLiteral("oauthCopyButton"));
    m_copy->setStyleName(QStringLiteral("CommonLinkButtonInverted"));
    policy->addItem(m_copy, Qt::AlignCenter);
    connect(m_copy, &MButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(m_code->text());
        //% "Code copied"
        m_copy->setText(qtTrId("qtn_asnc::oauth_code_copied"));
    });
    m_qr = new QrCodeWidget;
    m_qr->setObjectName(QStringLiteral("oauthQrCode"));
    //% "QR code of the sign-in address"
    m_qr->setAccessibleName(qtTrId("qtn_asnc::oauth_qr"));
    // Over half the page's width: read from across a desk.
    m_qr->setFixedSize(256, 256);
    m_qr->hide();
    policy->addItem(m_qr, Qt::AlignCenter);
    m_expiry = text("oauthExpiry", QStringLiteral("CommonBodyTextInverted"));
    // What the page waits for, beside a spinner while it does.
    m_spinner = new MProgressIndicator(nullptr, MProgressIndicator::spinnerType);
    m_spinner->setObjectName(QStringLiteral("oauthSpinner"));
    m_spinner->setUnknownDuration(true);
    m_spinner->setFixedSize(40, 40);
    policy->addItem(m_spinner, Qt::AlignCenter);
    m_message = text("oauthMessage", QStringLiteral("CommonBodyTextInverted"));
    m_failure = new ErrorPanel;
    policy->addItem(m_failure);
    m_failure->hide();

    auto button = [policy](const QString &label, const char *name, bool main) {
        MButton *b = actionButton(label, QLatin1String(name), main);
        policy->addItem(b);
        return b;
    };
    //% "Open browser"
    m_open = button(qtTrId("qtn_asnc::oauth_open_browser"), "oauthOpenButton", true);
    //% "Try again"
    m_retry = m_failure->addAction(qtTrId("qtn_asnc::oauth_try_again"), QStringLiteral("oauthRetryButton"));
    m_cancel = button(qtTrId("qtn_comm::cancel"), "oauthCancelButton", false);
    policy->addStretch();

    connect(m_open, &MButton::clicked, this, [this] {
        // Only an https address reaches this point (the sign-in refuses others).
        if (m_openUrl.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(m_openUrl);
    });
    connect(m_retry, &MButton::clicked, this, &VelDeviceSignInPage::start);
    connect(m_cancel, &MButton::clicked, this, [this] {
        m_countdown->stop();
        m_signIn->cancel();
        Q_EMIT canceled();
    });
    // The title bar as on every page; its Back is Cancel.
    connect(this, &MSceneWindow::backButtonClicked, m_cancel, &MButton::click);
    showCode(false);
    m_retry->hide();
    m_spinner->hide();
}


VelOAuthGrant VelDeviceSignInPage::grant() const
{
    VelOAuthGrant grant;
    grant.authority = m_signIn->issuer();
    grant.clientId = m_client.clientId;
    grant.scope = m_client.scope;
    grant.tokenEndpoint = m_signIn->endpoints().token;
    grant.accessToken = m_signIn->tokens().accessToken;
    grant.refreshToken = m_signIn->tokens().refreshToken;
    grant.expiresInSeconds = m_signIn->tokens().expiresInSeconds;
    grant.receivedAt = m_signIn->tokens().receivedAt;
    return grant;
}

QString VelDeviceSignInPage::userCodeText() const
{
    return m_code && m_code->isVisibleTo(centralWidget()) ? m_code->text() : QString();
}

QString VelDeviceSignInPage::messageText() const
{
    if (m_failure && m_failure->isVisibleTo(centralWidget()))
        return m_failure->text();
    return m_message ? m_message->text() : QString();
}

QString VelDeviceSignInPage::detailsText() const
{
    return m_failure && m_failure->isVisibleTo(centralWidget()) ? m_failure->details() : QString();
}

QString VelDeviceSignInPage::countdownText() const
{
    return m_expiry ? m_expiry->text() : QString();
}

void VelDeviceSignInPage::start()
{
    if (m_signIn->isRunning())
        return;
    m_failure->hide();
    showCode(false);
    //% "Contacting your organisation's sign-in server…"
    m_message->show();
    m_message->setText(qtTrId("qtn_asnc::oauth_contacting"));
    m_spinner->setAccessibleName(m_message->text());
    m_spinner->show();
    m_signIn->start(m_client);
}

void VelDeviceSignInPage::onCodeReady(const QString &userCode, const QUrl &verification,
                                      const QUrl &verificationComplete, int expiresInSeconds)
{
    m_code->setText(userCode);
    // Read out a character at a time.
    m_code->setAccessibleName(userCode.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char(' ')));
    m_copy->setText(qtTrId("qtn_asnc::oauth_copy_code"));
    m_address->setText(QStringLiteral("<a href=\"%1\" style=\"color:#3d9be9\">%2</a>")
                           .arg(verification.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                verification.toDisplayString().toHtmlEscaped()));
    m_address->setAccessibleName(verification.toDisplayString());
    // The address that carries the code saves typing it; the plain one else.
    m_openUrl = verificationComplete.isValid() ? verificationComplete : verification;
    m_qr->setText(m_openUrl.toString(QUrl::FullyEncoded));
    m_expiresIn = expiresInSeconds;
    m_sinceCode.start();
    showCode(true);
    //% "Waiting for you to approve the sign-in…"
    m_message->setText(qtTrId("qtn_asnc::oauth_waiting"));
    m_spinner->setAccessibleName(m_message->text());
    showCountdown();
    m_countdown->start();
}

// The browser sign-in: the browser opens at once; the page waits for it to
// come back.
void VelDeviceSignInPage::onBrowserUrlReady(const QUrl &url)
{
    m_openUrl = url;
    //% "Sign in on the page that opened in your browser. This page goes on by itself once you have."
    m_instructions->setText(qtTrId("qtn_asnc::oauth_browser_instructions"));
    m_instructions->show();
    //% "Open browser again"
    m_open->setText(qtTrId("qtn_asnc::oauth_open_browser_again"));
    m_open->show();
    //% "Waiting for the browser…"
    m_message->setText(qtTrId("qtn_asnc::oauth_waiting_browser"));
    m_spinner->setAccessibleName(m_message->text());
    if (url.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

// In whole minutes, so that the text (and what a screen reader says) changes
// once a minute, not every second.
void VelDeviceSignInPage::showCountdown()
{
    const int left = qMax(0, m_expiresIn - int(m_sinceCode.elapsed() / 1000));
    const int minutes = (left + 59) / 60;
    const QString text = left >= 60 ?
                                    //% "Expires in %n min"
                                    qtTrId("qtn_asnc::oauth_expires_in", minutes)
                                    //% "Expires in less than a minute"
                                    : qtTrId("qtn_asnc::oauth_expires_soon");
    if (m_expiry->text() != text)
        m_expiry->setText(text);
}

void VelDeviceSignInPage::showCode(bool visible)
{
    m_instructions->setVisible(visible);
    m_code->setVisible(visible);
    m_address->setVisible(visible);
    m_qr->setVisible(visible && m_qr->modulesPerSide() > 0);
    m_expiry->setVisible(visible);
    m_open->setVisible(visible);
    m_copy->setVisible(visible && !m_code->text().isEmpty());
}

void VelDeviceSignInPage::onFinished()
{
    m_countdown->stop();
    m_spinner->hide();
    switch (m_signIn->outcome()) {
    case Outcome::SignedIn:
        Q_EMIT signedIn();
        return;
    case Outcome::Cancelled:
    case Outcome::None:
        return;
    default:
        break;
    }
    qCWarning(velPages) << Q_FUNC_INFO << "sign-in failed:" << m_signIn->detail();
    showCode(false);
    m_message->hide();
    const VelUtils::Message words = failureWords();
    QStringList details {m_client.authority.toString()};
    if (!m_signIn->serverDetails().isEmpty())
        details << m_signIn->serverDetails();
    if (!m_client.clientId.isEmpty())
        details << QStringLiteral("client id %1").arg(m_client.clientId);
    m_failure->showError(words.title, words.text, details.join(QLatin1Char('\n')));
    //% "Sign in again"
    m_retry->setText(m_signIn->outcome() == Outcome::WrongUser ? qtTrId("qtn_asnc::oauth_sign_in_again")
                                                               : qtTrId("qtn_asnc::oauth_try_again"));
    m_retry->setVisible(words.retryHelps);
    m_failure->show();
}

VelUtils::Message VelDeviceSignInPage::failureWords() const
{
    const QString server = m_client.authority.host();
    switch (m_signIn->outcome()) {
    case Outcome::Denied:
        //% "Sign-in declined"
        return {qtTrId("qtn_asnc::oauth_heading_denied"),
                //% "The sign-in was declined on your organisation's sign-in page. If you did not decline it, try again; if it happens again, ask your IT department."
                qtTrId("qtn_asnc::oauth_denied")};
    case Outcome::Expired:
        //% "Sign-in timed out"
        return {qtTrId("qtn_asnc::oauth_heading_expired"),
                m_browser ?
                          //% "The sign-in in the browser was not finished in time. Try again, and finish it within a few minutes."
                          qtTrId("qtn_asnc::oauth_browser_expired")
                          //% "The code expired before the sign-in was approved. Try again for a new code."
                          : qtTrId("qtn_asnc::oauth_expired")};
    case Outcome::InvalidClient:
        //% "This app is not registered"
        return {qtTrId("qtn_asnc::oauth_heading_invalid_client"),
                //% "Your organisation does not accept this app. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings."
                qtTrId("qtn_asnc::oauth_invalid_client"), false}; // until the organisation acts
    case Outcome::InvalidScope:
        //% "Mailbox access not granted"
        return {qtTrId("qtn_asnc::oauth_heading_invalid_scope"),
                //% "The sign-in server %1 does not grant access to the mailbox. Ask your IT department."
                qtTrId("qtn_asnc::oauth_invalid_scope").arg(server), false};
    case Outcome::NoConnection:
        return {qtTrId("qtn_asnc::discovery_heading_no_connection"),
                //% "Could not reach the sign-in server %1. Check the connection and try again."
                qtTrId("qtn_asnc::oauth_no_connection").arg(server)};
    case Outcome::NeedsApproval:
        //% "Approval needed"
        return {qtTrId("qtn_asnc::oauth_heading_needs_approval"),
                //% "Your organisation has to approve this app before you can sign in with it. Ask your IT department to approve it, then try again."
                qtTrId("qtn_asnc::oauth_needs_approval")};
    case Outcome::Blocked:
        //% "Blocked by your organisation"
        return {qtTrId("qtn_asnc::oauth_heading_blocked"),
                //% "Your organisation's access policy does not allow signing in from this device. Ask your IT department."
                qtTrId("qtn_asnc::oauth_blocked"), false};
    case Outcome::WrongAccount:
        //% "Wrong kind of account"
        return {qtTrId("qtn_asnc::oauth_heading_wrong_account"),
                //% "This account cannot be used here. Sign in with your work or school account."
                qtTrId("qtn_asnc::oauth_wrong_account")};
    case Outcome::PortInUse:
        //% "The sign-in could not start"
        return {qtTrId("qtn_asnc::oauth_heading_port"),
                //% "Another app on this device uses the port the sign-in needs. Close it and try again."
                qtTrId("qtn_asnc::oauth_port_in_use")};
    case Outcome::WrongUser:
        //% "Signed in as someone else"
        return {qtTrId("qtn_asnc::oauth_heading_wrong_user"),
                //% "You signed in as %1, not %2. Sign in again with %2."
                qtTrId("qtn_asnc::oauth_wrong_user").arg(m_signIn->signedInUser(), m_client.loginHint)};
    case Outcome::TryLater:
        //% "Sign-in service unavailable"
        return {qtTrId("qtn_asnc::oauth_heading_try_later"),
                //% "The sign-in service %1 is not available just now. Try again later."
                qtTrId("qtn_asnc::oauth_try_later").arg(server)};
    default:
        //% "Sign-in failed"
        return {qtTrId("qtn_asnc::oauth_heading_failed"),
                //% "The sign-in server %1 did not answer as one should. Try again later; if it goes on, ask your IT department."
                qtTrId("qtn_asnc::oauth_failed").arg(server)};
    }
}
