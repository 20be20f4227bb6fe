// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veldevicesignin.h"

#include "vellogging.h"

#include <QNetworkReply>
#include <QTimer>

// Runs a sign-in as a chain of one request or one wait at a time. begin() posts for a device code,
// and onAuthorization() checks the answer, builds the poll schedule and starts the single-shot
// timer. Its time-out runs poll(), and onPoll() either calls keepWaiting(), which arms the timer
// again, or hands the answer to onTokenAnswer(). Polls do not overlap, because the timer starts
// again only after an answer was judged. The steps share m_authorization, which end() empties, and
// m_schedule, which lasts until the next begin().
VelDeviceSignIn::VelDeviceSignIn(QObject *parent)
    : VelOAuthSignIn(parent)
    , m_pollTimer(new QTimer(this))
{
    m_pollTimer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early: never sooner than the
    // server's interval.
    m_pollTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pollTimer, &QTimer::timeout, this, &VelDeviceSignIn::poll);
}

VelDeviceSignIn::~VelDeviceSignIn() = default;

// Before the first usable authorization answer there is no schedule, so the interval is 0. After
// end() the last interval can still be read.
int VelDeviceSignIn::pollIntervalSeconds() const
{
    return m_schedule ? m_schedule->intervalSeconds() : 0;
}

bool VelDeviceSignIn::hasEndpoints(const OAuthProtocol::Endpoints &endpoints) const
{
    return endpoints.device.isValid() && endpoints.token.isValid();
}

QString VelDeviceSignIn::missingEndpoint() const
{
    return QStringLiteral("device sign-in: no device authorization endpoint");
}

void VelDeviceSignIn::begin()
{
    // A schedule left from an earlier sign-in would otherwise go on showing its interval until the
    // new authorization arrives.
    m_schedule.reset();
    qCDebug(velNet) << Q_FUNC_INFO << "device authorization at" << endpoints().device.toDisplayString();
    m_reply = post(endpoints().device, OAuthProtocol::deviceAuthorizationBody(client().clientId,
                                                                             OAuthProtocol::signInScope(client().scope),
                                                                             client().loginHint));
    whenDone(m_reply, [this](QNetworkReply *reply) { onAuthorization(reply); });
}

void VelDeviceSignIn::onAuthorization(QNetworkReply *reply)
{
    const int status = statusOf(reply);
    if (status == 0 && failedConnection(reply))
        return;
    const QByteArray body = reply->read(MaxAnswerBytes);
    if (status != 200) {
        // A refused client or scope is said as the token endpoint says it.
        if (!finishRefused(OAuthProtocol::readTokenResponse(body)))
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
    // The code's lifetime is counted from here, when its answer was accepted; poll() measures
    // against this clock in whole seconds.
    m_sinceAuthorization.start();
    qCInfo(velNet) << Q_FUNC_INFO << "user code issued, valid for" << m_authorization.expiresInSeconds << "s";
    m_pollTimer->start(m_schedule->intervalSeconds() * 1000);
    // Emitted last, with the timer already running, so that a slot which leads to end() stops the
    // timer for good.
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
    m_reply = post(endpoints().token, OAuthProtocol::deviceTokenBody(client().clientId, m_authorization.deviceCode));
    whenDone(m_reply, [this](QNetworkReply *reply) { onPoll(reply); });
}

void VelDeviceSignIn::onPoll(QNetworkReply *reply)
{
    const int status = statusOf(reply);
    const bool noAnswer = status == 0 && reply->error() != QNetworkReply::NoError;
    const QByteArray body = reply->read(MaxAnswerBytes);
    // Passing failures are sorted out before failedConnection() is asked, since one lost
    // connection must not end the wait for the user.
    if (OAuthProtocol::isTransient(status, noAnswer, reply->error() == QNetworkReply::SslHandshakeFailedError,
                                   OAuthProtocol::readTokenResponse(body))) {
        // A reset, a time-out, a busy server: the code is still good, so
        // slow down and go on (RFC 8628 section 3.5) until it expires.
        qCInfo(velNet) << Q_FUNC_INFO << "no usable answer to a poll (HTTP" << status << reply->error()
                       << "): polling on, more slowly";
        keepWaiting(true);
        return;
    }
    if (noAnswer && failedConnection(reply))
        return;
    onTokenAnswer(body, status, reply->error());
}

bool VelDeviceSignIn::keepWaiting(bool slowDown)
{
    // A valid m_authorization also means that m_schedule exists, as onAuthorization() creates it
    // right after that check. Once end() has emptied m_authorization, the timer stays stopped.
    if (!m_authorization.isValid())
        return false;
    if (slowDown)
        m_schedule->slowDown();
    m_pollTimer->start(m_schedule->intervalSeconds() * 1000);
    return true;
}

void VelDeviceSignIn::end()
{
    m_pollTimer->stop();
    // The device code is of no use any more.
    m_authorization = OAuthProtocol::DeviceAuthorization();
}
