// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veldiscoverprogressview.h"

#include "velaccountsetupcontext.h"
#include "velmessages.h"

#include <platformcertificatequestion.h>
#include <mbutton.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mmessagebox.h>
#include <errorpanel.h>
#include <queryprogresspanel.h>
#include <velcertmanager.h>
#include <velnetwork.h>
#include <veldiscoverengine.h>
#include <vellogging.h>
#include <velgoonline.h>
#include <authcredentials.h>
#include <storedvalues.h>
#include <veloauthclient.h>

#include <QTimer>

VelDiscoverProgressView::VelDiscoverProgressView(VelAccountSetupContext *context)
    : MApplicationPage(nullptr)
    , context(context)
    , startTimer(new QTimer(this))
    , goOnline(new VelGoOnline(this))
{
    VEL_ASSERT(context);
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
    connect(this, &MSceneWindow::appeared, this, &VelDiscoverProgressView::onDelayedStart, Qt::QueuedConnection);
    connect(goOnline, &VelGoOnline::onlineStateChanged, this, &VelDiscoverProgressView::onOnlineStateChanged);
}

bool VelDiscoverProgressView::isWaitingToStart() const
{
    return startTimer->isActive();
}

void VelDiscoverProgressView::createContent()
{
    setTitle(qtTrId("qtn_acc::login_title1"));
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    // The title bar as on every page; its Back is Cancel.
    connect(this, &MSceneWindow::backButtonClicked, this, &VelDiscoverProgressView::onCancelButtonClicked);

    auto *layout = new MLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    progress = new QueryProgressPanel(qtTrId("qtn_asnc::autodiscovery_fetch"));
    policy->addItem(progress);
    cancelButton = progress->cancelButton();
    cancelButton->setObjectName(QStringLiteral("discoverCancelButton"));
    connect(cancelButton, &MButton::clicked, this, &VelDiscoverProgressView::onCancelButtonClicked);

    ErrorPanel *failure = progress->failure();
    //% "Enter settings manually"
    connect(failure->addAction(qtTrId("qtn_asnc::enter_manually"), QStringLiteral("discoverManualButton")),
            &MButton::clicked, this, &VelDiscoverProgressView::done);
    //% "Try again"
    connect(failure->addAction(qtTrId("qtn_asnc::oauth_try_again"), QStringLiteral("discoverRetryButton")),
            &MButton::clicked, this, &VelDiscoverProgressView::onDelayedStart);
    connect(failure->addAction(qtTrId("qtn_comm::cancel"), QStringLiteral("discoverFailureCancelButton")),
            &MButton::clicked, this, &VelDiscoverProgressView::onCancelButtonClicked);

    startTimer->setSingleShot(true);
    startTimer->setInterval(StartDelayMs);
    connect(startTimer, &QTimer::timeout, this, &VelDiscoverProgressView::onStart);

    qCDebug(velPages) << Q_FUNC_INFO << "VelDiscoverProgressView: initializing network...";
    discovery = new VelDiscoverEngine(context->settings.engineRecord(), this);
    discovery->setTrust(PlatformCertificateQuestion::trust());
    discovery->setNetworkState(VelUtils::Network::instance());
    connect(discovery, &VelDiscoverEngine::redirectConfirmationNeeded, this,
            &VelDiscoverProgressView::onRedirectConfirmationNeeded);
    network = discovery->network();
    // Where an OAuth client is configured, Autodiscover v2 finds the servers
    // that sign in with it.
    const VelOAuthClient client = VelOAuthClient::read(context->settings.view());
    discovery->setAutodiscoverV2(client.isConfigured(), client.hostedServer);
    connect(discovery, &VelDiscoverEngine::finished, this, &VelDiscoverProgressView::onFinished);
    connect(discovery, &VelDiscoverEngine::replyDone, this,
            [this](const QByteArray &method, const QUrl &url, int httpStatus, int networkError, const QUrl &) {
                noteReply(method, url, httpStatus, networkError);
            });
    qCDebug(velPages) << Q_FUNC_INFO << "VelDiscoverProgressView: constructed";
}

void VelDiscoverProgressView::onDelayedStart()
{
    retryPending = false;
    wentOffline = false;
    addressRefused = false;
    asked.clear();
    progress->showProgress();
    connectionBefore.clear();
    for (const QString &key : ConnectionKeys) {
        if (context->settings.holds(key))
            connectionBefore.insert(key, context->settings.value(key));
    }
    if (!network) {
        onFinished(-1);
        return;
    }
    if (goOnline->start())
        startTimer->start();
    // else onOnlineStateChanged() follows
}

void VelDiscoverProgressView::onOnlineStateChanged(bool online)
{
    if (!online) {
        wentOffline = true;
        onFinished(-1);
        return;
    }
    onStart();
}

void VelDiscoverProgressView::onStart()
{
    userNames = VelUtils::userNameCandidates(context->settings.values());
    // Without a password the name is not what a refusal is about.
    if (VelUtils::authCredentials(context->settings.values()).isEmpty())
        userNames = userNames.mid(0, 1);
    userName = 0;
    if (!discovery->start(userNames.value(0))) {
        addressRefused = true;
        showFailure();
    }
}

void VelDiscoverProgressView::onFinished(int result)
{
    using Cause = VelDiscoverEngine::Cause;
    const Cause cause = discovery ? discovery->cause() : Cause::None;
    if (result != 0 && cause == Cause::CredentialsRefused && userName + 1 < userNames.size()) {
        ++userName; // no user name typed: the address's other form
        retryPending = true;
        // From the event loop: the engine is still in its finished().
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (retryPending && discovery)
                    discovery->start(userNames.value(userName));
                retryPending = false;
            },
            Qt::QueuedConnection);
        return;
    }
    startTimer->stop();
    if (discovery)
        discovery->abortAll();
    closeQuestions();
    qCDebug(velPages) << Q_FUNC_INFO << "result = " << result;
    VelUtils::CertManager::instance()->clearRejected();
    goOnline->cancel();
    if (result != 0) {
        // What the user or an earlier run put there stays; the defaults fill
        // only what nobody had set.
        VelUtils::SettingsRecord &settings = context->settings;
        settings.set(VelUtils::Key::SecureConnection, connectionBefore.value(VelUtils::Key::SecureConnection, true));
        settings.set(VelUtils::Key::ExchangeServer, connectionBefore.value(VelUtils::Key::ExchangeServer, QString()));
        settings.set(VelUtils::Key::Port, connectionBefore.value(VelUtils::Key::Port, 443));
        settings.set(VelUtils::Key::UriPath, connectionBefore.value(VelUtils::Key::UriPath, VelUtils::DefaultUriPath));
        if (cause == Cause::CredentialsRefused) {
            disappear();
            Q_EMIT credentialsRefused();
            return;
        }
        showFailure();
        return;
    }
    Q_EMIT done();
}

const QStringList VelDiscoverProgressView::ConnectionKeys {VelUtils::Key::SecureConnection,
                                                          VelUtils::Key::ExchangeServer, VelUtils::Key::Port,
                                                          VelUtils::Key::UriPath};

void VelDiscoverProgressView::noteReply(const QByteArray &method, const QUrl &url, int httpStatus, int networkError)
{
    QString outcome = httpStatus > 0 ? QStringLiteral("HTTP %1").arg(httpStatus)
                                     : QStringLiteral("network error %1").arg(networkError);
    asked << QStringLiteral("%1 %2: %3")
                 .arg(QString::fromLatin1(method), url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString(),
                      outcome);
}

void VelDiscoverProgressView::showFailure()
{
    const VelUtils::Message words = failureWords();
    QStringList details = asked;
    if (discovery && discovery->cause() != VelDiscoverEngine::Cause::None)
        details.prepend(VelDiscoverTally::causeName(discovery->cause()));
    qCInfo(velPages) << Q_FUNC_INFO << "no server found:" << details.join(QStringLiteral("; "));
    progress->showFailure(words.title, words.text, details.join(QLatin1Char('\n')));
}

VelUtils::Message VelDiscoverProgressView::failureWords() const
{
    using Cause = VelDiscoverEngine::Cause;
    const QString domain
        = AutodiscoverProtocol::addressDomain(context->settings.value(VelUtils::Key::EmailAddress).toString());
    if (addressRefused) {
        return {
            //% "Check your e-mail address"
            qtTrId("qtn_asnc::discovery_heading_address"),
            //% "Your settings can only be looked up for a complete address, such as name@example.com."
            qtTrId("qtn_asnc::discovery_address")};
    }
    if (wentOffline || !network) {
        return {
            //% "No network connection"
            qtTrId("qtn_asnc::discovery_heading_offline"),
            //% "Connect to a network to look up your settings, or enter them manually."
            qtTrId("qtn_asnc::discovery_offline")};
    }
    switch (discovery ? discovery->cause() : Cause::None) {
    case Cause::CredentialsRefused:
        return {qtTrId("qtn_asnc::proof_heading_sign_in"),
                VelUtils::signInRefusedText(context->settings.value(VelUtils::Key::Password))};
    case Cause::UnsupportedSignIn:
        return {qtTrId("qtn_asnc::error_heading_sign_in"), VelUtils::signInNotSupportedText(discovery->signInHost())};
    case Cause::CertificateRefused:
        return {
            //% "Certificate not accepted"
            qtTrId("qtn_asnc::discovery_heading_certificate"),
            //% "The server's certificate was not accepted, so your settings could not be fetched. Enter them manually."
            qtTrId("qtn_asnc::discovery_certificate_refused")};
    case Cause::NoConnection:
        return {
            //% "Could not connect"
            qtTrId("qtn_asnc::discovery_heading_no_connection"),
            //% "Could not connect to the server of your e-mail domain. Check your connection, or enter your settings manually."
            qtTrId("qtn_asnc::discovery_no_connection")};
    case Cause::DomainNotFound:
        return {
            //% "Domain not found"
            qtTrId("qtn_asnc::discovery_heading_domain"),
            //% "The domain %1 does not exist. Check your e-mail address."
            qtTrId("qtn_asnc::discovery_domain_not_found").arg(domain)};
    case Cause::NotFound:
    case Cause::None:
        break;
    }
    //% "Settings not found"
    return {qtTrId("qtn_asnc::discovery_heading_not_found"), qtTrId("qtn_mail::nsa_settings_error")};
}

void VelDiscoverProgressView::onCancelButtonClicked()
{
    retryPending = false;
    startTimer->stop();
    if (discovery)
        discovery->abortAll();
    closeQuestions();
    goOnline->cancel();
    disappear();
}

void VelDiscoverProgressView::onRedirectConfirmationNeeded(int question, const QString &host)
{
    // Opened, not run: the run goes on (or ends) while the user reads it.
    //% "Your e-mail domain sends you to %1 for your settings. Send your user name and password there?"
    //% "Send them there"
    //% "Do not send"
    auto *box = VelUtils::verbQuestion(QStringLiteral("velRedirectQuestion"),
                                       qtTrId("qtn_asnc::confirm_redirect").arg(host),
                                       qtTrId("qtn_asnc::send_there"), qtTrId("qtn_asnc::do_not_send"), true, window());
    connect(box, &MDialog::finished, this, [this, box, question](int result) {
        questions.removeAll(box);
        box->deleteLater();
        discovery->answerRedirect(question, result == MDialog::Accepted);
    });
    questions.append(box);
    box->open();
}

void VelDiscoverProgressView::closeQuestions()
{
    // The run is over: a late answer would change nothing.
    const QList<QPointer<MMessageBox>> open = questions;
    questions.clear();
    for (const QPointer<MMessageBox> &box : open) {
        if (box) {
            box->disconnect(this);
            box->close();
            box->deleteLater();
        }
    }
}
