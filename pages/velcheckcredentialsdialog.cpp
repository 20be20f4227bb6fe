// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velcheckcredentialsdialog.h"

#include "velaccountsetupcontext.h"
#include "velauthenticationfaildsheet.h"
#include "veldevicesigninpage.h"
#include "velmessages.h"
#include "velpolicypage.h"
#include "proofmessages.h"

#include <platformcertificatequestion.h>
#include <mbutton.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mmessagebox.h>
#include <errorpanel.h>
#include <queryprogresspanel.h>
#include <autodiscoverprotocol.h>
#include <mapplicationwindow.h>
#include <storedvalues.h>
#include <velcertmanager.h>
#include <velnetwork.h>
#include <velcredentialscheck.h>
#include <velaccountproof.h>
#include <veldiscoverengine.h>
#include <deviceidentity.h>
#include <vellogging.h>
#include <veloauthclient.h>
#include <velsigninmethod.h>
#include <velgoonline.h>
#include <veltokenrefresh.h>

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// Checks a new account against its server behind a progress page and stores the results in the
// settings record. Once the page has appeared, the probe tests the sign-in; its outcome leads to
// the proof of the account, the password sheet, an OAuth sign-in or token refresh, or the failure
// panel. The proof may ask about a policy and may send the flow back to the probe with a
// rediscovered server. The flags proofRunning, rediscovered and refreshedOnce keep these steps
// from looping. done() follows success, but also giving up or changing settings, so it alone does
// not mean success.
VelCheckCredentialsDialog::VelCheckCredentialsDialog(VelAccountSetupContext *context)
    : MApplicationPage(nullptr)
    , context(context)
    , goOnline(new VelGoOnline(this))
{
    VEL_ASSERT(context);
    // Back does not close the page by itself in this mode; createContent() ties it to
    // onCancelButtonClicked(), which stops the running work first.
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
    connect(goOnline, &VelGoOnline::onlineStateChanged, this, &VelCheckCredentialsDialog::onOnlineStateChanged);
}

// A failed proof comes before the probe's own error, because the probe had confirmed the sign-in
// by then. Before createContent() there is no probe and the result is 0.
int VelCheckCredentialsDialog::error() const
{
    if (proofFailed)
        return QNetworkReply::ProtocolFailure;
    return probe ? probe->error() : 0;
}

void VelCheckCredentialsDialog::createContent()
{
    qCDebug(velPages) << Q_FUNC_INFO;
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    // The title bar as on every page; its Back is Cancel.
    setTitle(qtTrId("qtn_acc::login_title1")); // what the spinner says is not said twice
    connect(this, &MSceneWindow::backButtonClicked, this, &VelCheckCredentialsDialog::onCancelButtonClicked);
    setContentsMargins(0, 0, 0, 0);

    auto *layout = new MLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    auto *panel = new QueryProgressPanel(qtTrId("qtn_asnc::setup_verify"), qtTrId("qtn_asnc::setup_verify_desc"));
    policy->addItem(panel);
    progress = panel;
    cancelButton = panel->cancelButton();
    cancelButton->setObjectName(QStringLiteral("checkCancelButton"));

    connect(cancelButton, &MButton::clicked, this, &VelCheckCredentialsDialog::onCancelButtonClicked);
    ErrorPanel *failure = progress->failure();
    //% "Change settings"
    connect(failure->addAction(qtTrId("qtn_asnc::change_settings"), QStringLiteral("checkChangeSettingsButton")),
            &MButton::clicked, this, &VelCheckCredentialsDialog::done);
    retryButton = failure->addAction(qtTrId("qtn_asnc::oauth_try_again"), QStringLiteral("checkRetryButton"));
    connect(retryButton, &MButton::clicked, this, &VelCheckCredentialsDialog::restart);
    connect(this, &MSceneWindow::appeared, this, &VelCheckCredentialsDialog::onAppeared);
    probe = new VelCredentialsCheck(context->settings.engineRecord(), this);
    probe->setTrust(PlatformCertificateQuestion::trust());
    // The probe's signal is passed on through this page's own finished(), and onFinished() is
    // connected to that one. A listener outside therefore hears of each finished check too.
    connect(this, &VelCheckCredentialsDialog::finished, this, &VelCheckCredentialsDialog::onFinished);
    connect(probe, &VelCredentialsCheck::finished, this, &VelCheckCredentialsDialog::finished);
    connect(probe, &VelCredentialsCheck::plainHttpConfirmationNeeded, this,
            &VelCheckCredentialsDialog::onPlainHttpConfirmationNeeded);
    proof = new VelAccountProof(this);
    proof->setTrust(PlatformCertificateQuestion::trust());
    connect(proof, &VelAccountProof::finished, this, &VelCheckCredentialsDialog::onProofFinished);
    connect(proof, &VelAccountProof::policyToAccept, this, &VelCheckCredentialsDialog::askPolicy);
    // Provisioning has its own text; any other command of the proof is shown as checking the
    // mailbox. restart() and rediscover() put the sign-in text back when the probe's turn comes
    // again.
    connect(proof, &VelAccountProof::requestSent, this, [this](const QString &command) {
        if (command == QLatin1String("Provision")) {
            //% "Applying your organisation's security policy…"
            progress->setDescription(qtTrId("qtn_asnc::progress_policy"));
        } else {
            //% "Checking your mailbox…"
            progress->setDescription(qtTrId("qtn_asnc::progress_mailbox"));
        }
    });
}

// Runs each time the page shows, not just the first. The check after a device sign-in starts here:
// that page goes away, proofRunning is false, and restart() follows.
void VelCheckCredentialsDialog::onAppeared()
{
    // Uncovered by the policy page: the proof goes on where it was.
    if (proofRunning)
        return;
    restart();
}

// Clears what the last attempt left, so a retry may look for a moved mailbox once more.
// refreshedOnce is kept on purpose: it belongs to the token, and onSignedIn() resets it with a new
// one.
void VelCheckCredentialsDialog::restart()
{
    progress->showProgress();
    proofFailed = false;
    rediscovered = false;
    progress->setDescription(qtTrId("qtn_asnc::setup_verify_desc"));
    if (goOnline->start())
        probe->start();
    // else onOnlineStateChanged() follows
}

// Being offline is not shown from here. The probe is told of it, and its finished signal is what
// leads to onFinished() and the failure panel.
void VelCheckCredentialsDialog::onOnlineStateChanged(bool online)
{
    if (online)
        probe->start();
    else
        probe->failOffline();
}

// Goes straight to the probe instead of through restart(), so the network is not asked for again
// and the flags of this attempt stay as they are.
void VelCheckCredentialsDialog::sendRequest()
{
    probe->resend();
}

void VelCheckCredentialsDialog::onFinished()
{
    using Outcome = VelCredentialsCheck::Outcome;
    const Outcome outcome = probe ? probe->outcome() : Outcome::Confirmed;
    qCDebug(velPages) << Q_FUNC_INFO << "outcome" << int(outcome) << "error()" << error();
    switch (outcome) {
    case Outcome::Confirmed:
        proveAccount();
        return;
    case Outcome::CredentialsRefused:
        // The sheet is created at the first refusal and shown again at later ones, with what the
        // user typed still in its fields. KeepWhenDone is what lets it outlive its disappearing.
        if (!sheet) {
            sheet = new VelAuthenticationFaildSheet(*context);
            connect(sheet, &VelAuthenticationFaildSheet::accepted, this,
                    &VelCheckCredentialsDialog::onAuthenticationFaildSheetAccepted);
            connect(sheet, &VelAuthenticationFaildSheet::canceled, this,
                    &VelCheckCredentialsDialog::onAuthenticationFaildSheetCanceled);
        }
        sheet->appear(sceneManager(), MSceneWindow::KeepWhenDone);
        return;
    case Outcome::OAuthRequired:
        signInWithOAuth();
        return;
    case Outcome::TokenRefused:
        onTokenRefused();
        return;
    default: {
        // This outcome is shown like the other failures; the reason for holding the token back is
        // added to the log.
        if (outcome == Outcome::TokenNotSent)
            qCWarning(velPages) << Q_FUNC_INFO << "token not sent:" << probe->tokenNotSentReason();
        showFailure(VelUtils::checkFailureMessage(*probe));
        return;
    }
    }
}

// Hands the proof what the probe found out (address, authorization, versions, commands), so it
// goes on with the same server and sign-in that were just confirmed.
void VelCheckCredentialsDialog::proveAccount()
{
    VelUtils::SettingsRecord &settings = context->settings;
    // The same device on every attempt of this set-up.
    DeviceIdentity::ensure(settings);
    const bool bearer = probe->signInKind() == VelSignIn::Kind::OAuthBearer;
    const QString email = settings.value(VelUtils::Key::EmailAddress).toString();
    VelAccountProof::Server server;
    server.url = probe->url();
    server.authorization = probe->authorization();
    server.bearer = bearer;
    // With a bearer token the user is the e-mail address even if a user name was entered. With a
    // password, the user name "anna" is sent as "anna", and an empty one becomes the address.
    server.user = bearer || probe->userName().isEmpty() ? email : probe->userName();
    server.emailAddress = email;
    server.versions = probe->protocolVersions();
    server.commands = probe->protocolCommands();
    server.deviceId = settings.value(VelUtils::Key::DeviceId).toString();
    server.deviceType = settings.value(VelUtils::Key::DeviceType).toString();
    server.provisioningOff = settings.value(VelUtils::Key::DisableProvision).toBool();
    // Set before the start, because onProofFinished() clears it and could otherwise come first.
    // While it is set, onAppeared() does not begin a new check when the policy page uncovers this
    // one.
    proofRunning = true;
    proof->start(server);
}

void VelCheckCredentialsDialog::askPolicy()
{
    // A proof that runs again can ask again, so the page of an earlier question is dropped and a
    // new one is built from the current policy.
    if (m_policyPage)
        m_policyPage->deleteLater();
    m_policyPage = new VelPolicyPage(proof->policy(), proof->unmetDemands());
    connect(m_policyPage, &VelPolicyPage::accepted, this, [this] {
        m_policyPage->disappear();
        // The proof waits for this answer. Its later finished signal, not this handler, decides
        // how the flow goes on; the same holds for a refusal below.
        proof->acceptPolicy(true);
    });
    connect(m_policyPage, &VelPolicyPage::declined, this, [this] {
        m_policyPage->disappear();
        proof->acceptPolicy(false);
    });
    m_policyPage->appear(qobject_cast<MApplicationWindow *>(window()), MSceneWindow::KeepWhenDone);
}

void VelCheckCredentialsDialog::onProofFinished()
{
    proofRunning = false;
    // A move without a new address is followed once in an attempt. If the proof at the
    // rediscovered server ends the same way, rediscovered is already true and the failure is
    // shown.
    if (proof->outcome() == VelAccountProof::Outcome::MovedNoLocation && !rediscovered) {
        rediscover();
        return;
    }
    if (proof->outcome() != VelAccountProof::Outcome::Proven) {
        showProofFailure();
        return;
    }
    // What the sync engine goes on with; the server the mailbox moved to.
    VelUtils::SettingsRecord &settings = context->settings;
    settings.set(VelUtils::Key::ProtocolVersion, proof->version());
    context->setFinishedText(ProofMessages::summary(*proof));
    if (!proof->policyKey().isEmpty())
        settings.set(VelUtils::Key::PolicyKey, proof->policyKey());
    const QUrl moved = proof->url();
    // The query is taken off the probe's address, so that it alone does not count as a move. Only
    // a real difference overwrites the server settings the user entered or Autodiscover found.
    if (moved != probe->url().adjusted(QUrl::RemoveQuery)) {
        const bool secure = moved.scheme() == QLatin1String("https");
        settings.set(VelUtils::Key::ExchangeServer, moved.host());
        // The port is always stored as a number: an https address without one gives 443, an http
        // address gives 80, and one that names 8443 keeps 8443.
        settings.set(VelUtils::Key::Port, moved.port(secure ? 443 : 80));
        settings.set(VelUtils::Key::SecureConnection, secure);
        settings.set(VelUtils::Key::UriPath, moved.path());
    }
    // Comes last, when version, policy key and server are in the record for whoever takes over on
    // this signal.
    Q_EMIT done();
}

void VelCheckCredentialsDialog::showProofFailure()
{
    qCWarning(velPages) << Q_FUNC_INFO << "the server refused the account:" << int(proof->outcome())
                        << ProofMessages::details(*proof);
    // Makes error() report a failure although the probe itself was confirmed; restart() takes it
    // back.
    proofFailed = true;
    showFailure(ProofMessages::failure(*proof));
}

void VelCheckCredentialsDialog::rediscover()
{
    rediscovered = true;
    VelUtils::SettingsRecord &settings = context->settings;
    // Host and port stand for the server; the host is in lower case so that a different spelling
    // is no change. The lambda refers to the context's record, so the copy kept in the handler
    // below reads the values as they are when discovery ends.
    const auto server = [&settings] {
        return qMakePair(settings.value(VelUtils::Key::ExchangeServer).toString().toLower(),
                         settings.value(VelUtils::Key::Port).toInt());
    };
    const auto before = server();
    qCInfo(velPages) << Q_FUNC_INFO << "the mailbox moved without a new address: finding its server again";
    rediscovery = new VelDiscoverEngine(settings.engineRecord(), this);
    rediscovery->setTrust(PlatformCertificateQuestion::trust());
    rediscovery->setNetworkState(VelUtils::Network::instance());
    connect(rediscovery, &VelDiscoverEngine::finished, this, [this, server, before](int result) {
        rediscovery->deleteLater();
        // Success with the same host and port is a failure here too: checking that server again
        // would only bring back the same answer. With host and port unchanged the first result is
        // shown; a new host or a new port goes on to the probe.
        if (result != 0 || server() == before) {
            showProofFailure();
            return;
        }
        // Another server: checked and proven there as the first one was.
        qCInfo(velPages) << Q_FUNC_INFO << "Autodiscover names" << server().first;
        progress->setDescription(qtTrId("qtn_asnc::setup_verify_desc"));
        // Started directly, not through restart(), which would clear rediscovered and let two
        // servers send the flow round without end.
        probe->start();
    });
    // If discovery cannot even start, no finished signal is waited for, and the failure of the
    // proof is shown at once.
    if (!rediscovery->start(probe->userName())) {
        rediscovery->deleteLater();
        showProofFailure();
    }
}

void VelCheckCredentialsDialog::signInWithOAuth()
{
    const QByteArray challenge = probe->authenticate();
    const VelOAuthClient client = VelOAuthClient::read(context->settings.view());
    const QString host = probe->url().host();
    // Kept for later: onSignedIn() and onRefreshed() give the token to the probe together with the
    // host that asked for it.
    challengeHost = host;
    if (!client.isConfigured()) {
        VelUtils::Message message;
        //% "Your organisation's sign-in is not set up"
        message.title = qtTrId("qtn_asnc::oauth_heading_no_client");
        //% "%1 signs you in on your organisation's own sign-in page, and this device has not been set up for it yet. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings."
        message.text = qtTrId("qtn_asnc::oauth_no_client").arg(host);
        message.details = VelUtils::checkFailureMessage(*probe).details + QLatin1Char('\n')
            + QString::fromLatin1(challenge) + QStringLiteral("\nno OAuth client id configured");
        message.retryHelps = false; // until the device is set up for the sign-in
        showFailure(message);
        return;
    }
    // The configured authority, unless the server names one of its own
    // domain; one elsewhere only with the user's consent.
    const QUrl configured = client.tenantAuthority();
    const QUrl named = VelSignInMethod::bearerAuthority(challenge);
    const QString email = context->settings.value(VelUtils::Key::EmailAddress).toString();
    // The configured authority is used when the server names none, names one without https, or
    // names the same host. In the last case the configured address wins even if the paths differ.
    if (named.scheme() != QLatin1String("https") || named.host().isEmpty() || named.host() == configured.host()) {
        openDeviceSignIn(configured, client);
    } else if (AutodiscoverProtocol::isInDomain(named.host(), email)) {
        openDeviceSignIn(named, client);
    } else {
        //% "To sign in, the server sends you to %1, which is not part of %2. Continue there?"
        const QString text = qtTrId("qtn_asnc::oauth_foreign_authority")
                                 .arg(named.host(), AutodiscoverProtocol::addressDomain(email));
        //% "Continue there"
        auto *box = VelUtils::verbQuestion(QStringLiteral("velForeignAuthorityQuestion"), text,
                                           qtTrId("qtn_asnc::continue_there"), qtTrId("qtn_comm::cancel"), true,
                                           window());
        // The answer comes after this method has returned, so the authority and the client are
        // captured by value. Refusing ends the check without a sign-in.
        connect(box, &MDialog::finished, this, [this, box, named, client](int result) {
            box->deleteLater();
            if (result == MDialog::Accepted)
                openDeviceSignIn(named, client);
            else
                Q_EMIT done();
        });
        box->open();
    }
}

void VelCheckCredentialsDialog::openDeviceSignIn(const QUrl &authority, const VelOAuthClient &client)
{
    // A page left from an earlier sign-in is replaced, since authority and client may be different
    // this time.
    if (deviceSignIn)
        deviceSignIn->deleteLater();
    deviceSignIn = new VelDeviceSignInPage({authority, client.clientId, client.scope, QUrl(client.redirectUri),
                                            context->settings.value(VelUtils::Key::EmailAddress).toString()},
                                           client.browser);
    connect(deviceSignIn, &VelDeviceSignInPage::signedIn, this, &VelCheckCredentialsDialog::onSignedIn);
    connect(deviceSignIn, &VelDeviceSignInPage::canceled, this, [this] {
        // The check ends first: it must not start again when uncovered.
        Q_EMIT done();
        deviceSignIn->disappear();
    });
    deviceSignIn->appear(qobject_cast<MApplicationWindow *>(window()), MSceneWindow::KeepWhenDone);
}

// Signed in: the account keeps the tokens, and the check runs again with
// the access token when this page shows again.
void VelCheckCredentialsDialog::onSignedIn()
{
    const VelOAuthGrant grant = deviceSignIn->grant();
    context->setOAuthGrant(grant);
    // The token has to be with the probe before the sign-in page disappears, because uncovering
    // this page starts the check.
    probe->setBearerToken(grant.accessToken, challengeHost);
    // A new grant may be refreshed once again, whatever happened to the one before.
    refreshedOnce = false;
    deviceSignIn->disappear();
}

void VelCheckCredentialsDialog::onTokenRefused()
{
    const VelOAuthGrant grant = context->oauthGrant();
    // One refresh for each sign-in: the first refusal refreshes and resends, a second one asks the
    // user. Without a refresh token the question comes at once.
    if (refreshedOnce || grant.refreshToken.isEmpty()) {
        offerSignInAgain();
        return;
    }
    refreshedOnce = true;
    if (!tokenRefresh) {
        tokenRefresh = new VelTokenRefresh(this);
        tokenRefresh->setTrust(PlatformCertificateQuestion::trust());
        connect(tokenRefresh, &VelTokenRefresh::finished, this, &VelCheckCredentialsDialog::onRefreshed);
    }
    qCInfo(velPages) << Q_FUNC_INFO << "the server refused the token: refreshing it once";
    tokenRefresh->start({grant.authority, grant.clientId, grant.scope}, grant.tokenEndpoint, grant.refreshToken);
}

void VelCheckCredentialsDialog::onRefreshed()
{
    if (tokenRefresh->outcome() != VelOAuthSignIn::Outcome::SignedIn) {
        qCWarning(velPages) << Q_FUNC_INFO << "the refresh failed:" << tokenRefresh->detail();
        offerSignInAgain();
        return;
    }
    // Starts from the stored grant and replaces just the token fields, so authority, client and
    // scope stay those of the sign-in.
    VelOAuthGrant grant = context->oauthGrant();
    const OAuthProtocol::TokenResponse &tokens = tokenRefresh->tokens();
    grant.accessToken = tokens.accessToken;
    // A server may leave the refresh token out of its answer, which means the old one stays in
    // use; storing the empty value would lose it.
    if (!tokens.refreshToken.isEmpty())
        grant.refreshToken = tokens.refreshToken;
    // Lifetime and time of receipt change together, as the one is counted from the other.
    grant.expiresInSeconds = tokens.expiresInSeconds;
    grant.receivedAt = tokens.receivedAt;
    context->setOAuthGrant(grant);
    probe->setBearerToken(grant.accessToken, challengeHost);
    // This page was not covered during the refresh, so no appeared signal will start the check; it
    // has to be sent from here.
    probe->resend();
}

void VelCheckCredentialsDialog::offerSignInAgain()
{
    auto *box = new MMessageBox(QString(), M::YesButton | M::NoButton, window());
    box->setObjectName(QStringLiteral("velSignInAgainQuestion"));
    //% "The server did not accept your sign-in. Sign in again?"
    box->setText(qtTrId("qtn_asnc::oauth_token_refused"));
    //% "Sign in again"
    box->button(M::YesButton)->setText(qtTrId("qtn_asnc::oauth_sign_in_again"));
    box->button(M::NoButton)->setText(qtTrId("qtn_comm::cancel"));
    connect(box, &MDialog::finished, this, [this, box](int result) {
        box->deleteLater();
        // Any result but Accepted counts as giving up and ends the check.
        if (result != MDialog::Accepted) {
            Q_EMIT done();
            return;
        }
        const VelOAuthClient client
            = VelOAuthClient::read(context->settings.view());
        // The authority of the last grant comes first: the user has already signed in there, so a
        // foreign one is not asked about again. The configured one serves when the grant has none
        // that is valid.
        openDeviceSignIn(context->oauthGrant().authority.isValid() ? context->oauthGrant().authority
                                                                   : client.tenantAuthority(),
                         client);
    });
    box->open();
}

void VelCheckCredentialsDialog::showFailure(const VelUtils::Message &message)
{
    qCInfo(velPages) << Q_FUNC_INFO << message.title << "|" << message.details;
    // Set at each failure, because the same button serves them all and may still be hidden from
    // the one before.
    retryButton->setVisible(message.retryHelps);
    progress->showFailure(message.title, message.text, message.details);
}

void VelCheckCredentialsDialog::onPlainHttpConfirmationNeeded(const QString &host)
{
    //% "The connection to %1 is not encrypted: your password would be readable on the network. Send it anyway?"
    //% "Send without encryption"
    auto *box = VelUtils::verbQuestion(QStringLiteral("velPlainHttpQuestion"),
                                       qtTrId("qtn_asnc::confirm_plain_http").arg(host),
                                       qtTrId("qtn_asnc::send_unencrypted"), qtTrId("qtn_comm::cancel"), true, window());
    connect(box, &MDialog::finished, this, [this, box](int result) {
        box->deleteLater();
        if (result == MDialog::Accepted)
            probe->confirmPlainHttp(true);
        else
            onCancelButtonClicked(); // as if the check had been cancelled
    });
    // Remembered so that onCancelButtonClicked() can close the question if the check is cancelled
    // while it is open.
    plainHttpQuestion = box;
    box->open();
}

// The sheet has stored the new values before this runs, so the request can go out again at once.
void VelCheckCredentialsDialog::onAuthenticationFaildSheetAccepted()
{
    sheet->disappear();
    sendRequest();
}

void VelCheckCredentialsDialog::onAuthenticationFaildSheetCanceled()
{
    sheet->disappear();
    Q_EMIT done();
}

// Ends the check without done(): the work under way is stopped and the page just goes away.
void VelCheckCredentialsDialog::onCancelButtonClicked()
{
    VelUtils::CertManager::instance()->clearRejected();
    goOnline->cancel();
    if (plainHttpQuestion) {
        // Disconnected before closing; otherwise a finished signal from close() would take the
        // refusal branch and enter this method a second time.
        plainHttpQuestion->disconnect(this);
        plainHttpQuestion->close();
        plainHttpQuestion->deleteLater();
    }
    if (probe)
        probe->cancel();
    if (proof)
        proof->cancel();
    if (rediscovery) {
        // Cut off first, so that a finished signal caused by the abort cannot show a failure on a
        // page that is leaving.
        rediscovery->disconnect(this);
        rediscovery->abortAll();
        rediscovery->deleteLater();
    }
    // If it stayed set, onAppeared() would take the next showing for a return from the policy page
    // and start no check. It must also be cleared before the policy page goes away.
    proofRunning = false;
    if (m_policyPage)
        m_policyPage->disappear();
    disappear();
}
