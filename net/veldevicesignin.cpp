// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veldevicesignin.h"

#include "velcertmanager.h"
#include "vellogging.h"
#include "veltrust.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// Each request's own limit: an endpoint that does not answer ends the sign-in.
const int RequestTimeoutMs = 30000;
// An endpoint's answer is small; anything bigger is not one.
const qint64 MaxAnswerBytes = 65536;
const QByteArray UserAgent = QByteArrayLiteral("velplugin");

int statusOf(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

VelDeviceSignIn::VelDeviceSignIn(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_pollTimer(new QTimer(this))
    , m_trust(VelUtils::CertManager::instance())
{
    m_pollTimer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early: never sooner than the
    // server's interval.
    m_pollTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pollTimer, &QTimer::timeout, this, &VelDeviceSignIn::poll);
    // Only certificates trusted already: an OAuth server's certificate is
    // not the user's to judge in the middle of a sign-in.
    connect(m_network, &QNetworkAccessManager::sslErrors, this,
            [this](QNetworkReply *reply, const QList<QSslError> &errors) {
                if (m_trust->trusts(reply->url(), errors))
                    reply->ignoreSslErrors(errors);
            });
}

VelDeviceSignIn::~VelDeviceSignIn() = default;

int VelDeviceSignIn::pollIntervalSeconds() const
{
    return m_schedule ? m_schedule->intervalSeconds() : 0;
}

void VelDeviceSignIn::start(const Client &client)
{
    cancel();
    m_client = client;
    m_outcome = Outcome::None;
    m_detail.clear();
    m_tokens = OAuthProtocol::TokenResponse();
    m_schedule.reset();
    m_running = true;
    if (!OAuthProtocol::isUsableAuthority(client.authority)) {
        // Decided before anything is sent.
        QTimer::singleShot(0, this, [this] {
            finish(Outcome::NotOAuth, QStringLiteral("the authority %1 is not an https address")
                                          .arg(m_client.authority.toDisplayString()));
        });
        return;
    }
    if (m_endpoints.device.isValid() && m_endpoints.token.isValid())
        authorize();
    else
        discover();
}

void VelDeviceSignIn::cancel()
{
    if (!m_running)
        return;
    m_pollTimer->stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    finish(Outcome::Cancelled);
}

void VelDeviceSignIn::discover()
{
    QNetworkRequest request(OAuthProtocol::discoveryUrl(m_client.authority));
    request.setRawHeader("User-Agent", UserAgent);
    request.setTransferTimeout(RequestTimeoutMs);
    qCDebug(velNet) << Q_FUNC_INFO << "discovery at" << request.url().toDisplayString();
    m_reply = m_network->get(request);
    whenDone(m_reply, &VelDeviceSignIn::onDiscovery);
}

void VelDeviceSignIn::onDiscovery(QNetworkReply *reply)
{
    if (failedConnection(reply))
        return;
    QString why;
    const OAuthProtocol::Endpoints found = OAuthProtocol::readDiscovery(reply->read(MaxAnswerBytes), m_client.authority,
                                                                        &why);
    if (statusOf(reply) != 200 || !found.device.isValid() || !found.token.isValid()) {
        finish(Outcome::NotOAuth, statusOf(reply) != 200
                                      ? QStringLiteral("%1 answered HTTP %2 where its OpenID configuration should be")
                                            .arg(reply->url().toDisplayString())
                                            .arg(statusOf(reply))
                                      : QStringLiteral("%1 offers no device sign-in: %2")
                                            .arg(m_client.authority.toDisplayString(),
                                                 why.isEmpty() ? QStringLiteral("no device authorization endpoint")
                                                               : why));
        return;
    }
    m_endpoints = found;
    authorize();
}

void VelDeviceSignIn::authorize()
{
    qCDebug(velNet) << Q_FUNC_INFO << "device authorization at" << m_endpoints.device.toDisplayString();
    m_reply = post(m_endpoints.device, OAuthProtocol::deviceAuthorizationBody(m_client.clientId, m_client.scope));
    whenDone(m_reply, &VelDeviceSignIn::onAuthorization);
}

void VelDeviceSignIn::onAuthorization(QNetworkReply *reply)
{
    const int status = statusOf(reply);
    if (status == 0 && failedConnection(reply))
        return;
    const QByteArray body = reply->read(MaxAnswerBytes);
    if (status != 200) {
        // The device endpoint reports a refused client or scope as the token
        // endpoint does.
        onTokenAnswer(body, status, QNetworkReply::NoError);
        if (m_running)
            finish(Outcome::NotOAuth, QStringLiteral("the device authorization endpoint answered HTTP %1").arg(status));
        return;
    }
    QString why;
    m_authorization = OAuthProtocol::readDeviceAuthorization(body, &why);
    if (!m_authorization.isValid()) {
        finish(Outcome::NotOAuth, QStringLiteral("the device authorization answer cannot be used: %1").arg(why));
        return;
    }
    m_schedule = std::make_unique<OAuthProtocol::PollSchedule>(m_authorization);
    m_sinceAuthorization.start();
    qCInfo(velNet) << Q_FUNC_INFO << "user code issued, valid for" << m_authorization.expiresInSeconds << "s";
    m_pollTimer->start(m_schedule->intervalSeconds() * 1000);
    Q_EMIT codeReady(m_authorization.userCode, m_authorization.verification, m_authorization.verificationComplete,
                     m_authorization.expiresInSeconds);
}

void VelDeviceSignIn::poll()
{
    const int elapsed = int(m_sinceAuthorization.elapsed() / 1000);
    if (!m_schedule->mayPollAt(elapsed)) {
        finish(Outcome::Expired, QStringLiteral("the code expired before it was approved"));
        return;
    }
    m_reply = post(m_endpoints.token, OAuthProtocol::deviceTokenBody(m_client.clientId, m_authorization.deviceCode));
    whenDone(m_reply, &VelDeviceSignIn::onToken);
}

void VelDeviceSignIn::onToken(QNetworkReply *reply)
{
    const int status = statusOf(reply);
    if (status == 0 && failedConnection(reply))
        return;
    onTokenAnswer(reply->read(MaxAnswerBytes), status, reply->error());
}

// What the token endpoint (or the device endpoint, refusing) said.
void VelDeviceSignIn::onTokenAnswer(const QByteArray &body, int status, int error)
{
    using Kind = OAuthProtocol::TokenResponse::Kind;
    OAuthProtocol::TokenResponse answer = OAuthProtocol::readTokenResponse(body);
    switch (answer.kind) {
    case Kind::Tokens:
        if (status != 200) {
            finish(Outcome::NotOAuth, QStringLiteral("tokens came with HTTP %1").arg(status));
            return;
        }
        m_tokens = answer;
        qCInfo(velNet) << Q_FUNC_INFO << "signed in; the access token is valid for" << answer.expiresInSeconds << "s";
        finish(Outcome::SignedIn);
        return;
    case Kind::SlowDown:
        if (m_schedule)
            m_schedule->slowDown();
        Q_FALLTHROUGH();
    case Kind::Pending:
        if (!m_authorization.isValid())
            break;
        m_pollTimer->start(m_schedule->intervalSeconds() * 1000);
        return;
    case Kind::Denied:
        finish(Outcome::Denied, QStringLiteral("the sign-in was refused"));
        return;
    case Kind::Expired:
        finish(Outcome::Expired, QStringLiteral("the code expired before it was approved"));
        return;
    case Kind::InvalidClient:
        finish(Outcome::InvalidClient, QStringLiteral("the server does not accept the client id %1").arg(m_client.clientId));
        return;
    case Kind::InvalidScope:
        finish(Outcome::InvalidScope, QStringLiteral("the server refuses the scopes '%1'").arg(m_client.scope));
        return;
    case Kind::InvalidGrant:
    case Kind::Malformed:
        break;
    }
    if (m_authorization.isValid()) // else the caller reports
        finish(Outcome::NotOAuth, QStringLiteral("the token endpoint answered HTTP %1 (%2)")
                                      .arg(status)
                                      .arg(answer.error.isEmpty() ? QString::number(error) : answer.error));
}

QNetworkReply *VelDeviceSignIn::post(const QUrl &url, const QByteArray &form)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("User-Agent", UserAgent);
    request.setTransferTimeout(RequestTimeoutMs);
    // Redirects would carry the form elsewhere: not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return m_network->post(request, form);
}

void VelDeviceSignIn::whenDone(QNetworkReply *reply, void (VelDeviceSignIn::*handler)(QNetworkReply *))
{
    connect(reply, &QNetworkReply::finished, this, [this, reply, handler] {
        reply->deleteLater();
        if (reply == m_reply)
            m_reply = nullptr;
        (this->*handler)(reply);
    });
}

// True (and finished) when `reply` got no HTTP answer at all.
bool VelDeviceSignIn::failedConnection(QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::NoError || statusOf(reply) != 0)
        return false;
    const bool tls = reply->error() == QNetworkReply::SslHandshakeFailedError;
    finish(Outcome::NoConnection, tls ? QStringLiteral("the certificate of %1 is not trusted").arg(reply->url().host())
                                      : QStringLiteral("%1 did not answer: %2")
                                            .arg(reply->url().host(), reply->errorString()));
    return true;
}

void VelDeviceSignIn::finish(Outcome outcome, const QString &detail)
{
    if (!m_running)
        return;
    m_running = false;
    m_pollTimer->stop();
    m_outcome = outcome;
    m_detail = detail;
    // The device code is of no use any more.
    m_authorization = OAuthProtocol::DeviceAuthorization();
    if (outcome != Outcome::SignedIn)
        qCInfo(velNet) << Q_FUNC_INFO << "sign-in ended:" << outcome << detail;
    Q_EMIT finished();
}
