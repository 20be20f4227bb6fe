// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veldiscoverv2.h"

#include "autodiscoverprotocol.h"
#include "velcredentialscheck.h"
#include "veldiscoversession.h"
#include "vellogging.h"
#include "veltrust.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>

using namespace AutodiscoverProtocol;

VelDiscoverV2::VelDiscoverV2(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_trust(VelTrust::none())
    , m_timeoutMs(20000)
{
}

VelDiscoverV2::~VelDiscoverV2()
{
    abort();
}

// For example.org this gives example.org and autodiscover.example.org; a hosted server equal to
// either is not added a second time.
QStringList VelDiscoverV2::hosts(const QString &domain, const QString &hostedServer)
{
    QStringList hosts {domain, QStringLiteral("autodiscover.") + domain};
    if (!hostedServer.isEmpty() && !hosts.contains(hostedServer))
        hosts << hostedServer;
    return hosts;
}

void VelDiscoverV2::ask(const QString &host, const QString &email, const QByteArray &clientCertificate,
                        std::function<bool()> countRedirect)
{
    // Both values belong to the object, not to one session: a redirect followed later uses those
    // of the latest ask().
    m_certificate = clientCertificate;
    m_countRedirect = std::move(countRedirect);
    send(email, v2Url(host, email));
}

void VelDiscoverV2::send(const QString &email, const QUrl &url)
{
    // An invalid address ends here without a session or a signal.
    if (!url.isValid())
        return;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, VelCredentialsCheck::UserAgent);
    request.setRawHeader("Accept", "application/json");
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    m_trust->applyClientCertificate(ssl, m_certificate);
    request.setSslConfiguration(ssl);
    QNetworkReply *reply = m_network->get(request);
    auto *session = new VelDiscoverSession(email, QByteArray(), url, reply, m_timeoutMs, this);
    session->kind = VelDiscoverSession::Kind::V2;
    session->method = QByteArrayLiteral("GET");
    // Being in the map is what makes a request count as running: whichever of onFinished(),
    // onTimeout() and abort() takes it out first settles it, and the others then find nothing.
    m_sessions.insert(reply, session);
    // Queued, so the reply may have ended before the slot runs; onTimeout() uses the pointer only
    // as a key and ignores one no longer in the map.
    connect(session, &VelDiscoverSession::timeout, this, &VelDiscoverV2::onTimeout, Qt::QueuedConnection);
    session->limitBody(MaxBodyBytes);
    // A certificate question may be open: it ends nothing (see CertManager).
    const QPointer<QNetworkReply> guard(reply);
    // The wait for an open question can outlast the reply, hence the guarded pointer instead of a
    // plain one.
    connect(reply, &QNetworkReply::finished, this, [this, guard] {
        m_trust->whenNotAsking(this, [this, guard] {
            if (guard)
                onFinished(guard);
        });
    });
    Q_EMIT requestSent(session->method, url);
}

void VelDiscoverV2::onFinished(QNetworkReply *reply)
{
    VelDiscoverSession *session = m_sessions.take(reply);
    if (!session)
        return;
    session->stopTimer();
    // Deferred deletion keeps the session and the reply usable for the rest of this function.
    session->deleteLater();
    reply->deleteLater();
    const QUrl redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Q_EMIT replyDone(session->method, session->url, status, int(reply->error()), redirect);
    if (!redirect.isEmpty()) {
        const QUrl target = session->url.resolved(redirect);
        // The order matters: the run's redirect count is touched only for a target that may be
        // followed. The new session is in the map before ended() goes out below, so isRunning()
        // still holds then.
        if (followsV2Redirect(target, session->email) && m_countRedirect && m_countRedirect())
            send(session->email, target);
    } else if (reply->error() == QNetworkReply::NoError && !session->tooLarge && status == 200) {
        const QUrl server = readV2Answer(reply->read(MaxBodyBytes + 1));
        if (server.isValid()) {
            qCDebug(velNet) << Q_FUNC_INFO << "Autodiscover v2 names" << server;
            Q_EMIT found(session->email, server);
            return;
        }
    }
    Q_EMIT ended();
}

void VelDiscoverV2::onTimeout(QNetworkReply *reply)
{
    // Taken out before session->abort(), whose finished() would otherwise reach onFinished() and
    // report the same request twice.
    VelDiscoverSession *session = m_sessions.take(reply);
    if (!session)
        return;
    qCDebug(velNet) << Q_FUNC_INFO << "no answer from" << session->url.host();
    session->abort();
    session->deleteLater();
    Q_EMIT replyDone(session->method, session->url, 0, QNetworkReply::TimeoutError, QUrl());
    Q_EMIT ended();
}

void VelDiscoverV2::abort()
{
    // Aborting may finish a reply at once: empty the map first.
    const QList<VelDiscoverSession *> sessions = m_sessions.values();
    m_sessions.clear();
    // With the map empty, a finished() caused by this finds no session, so neither replyDone() nor
    // ended() follows.
    for (VelDiscoverSession *session : sessions)
        session->abandon(m_trust);
}
