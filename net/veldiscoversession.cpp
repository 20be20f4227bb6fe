// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veldiscoversession.h"

#include "veltrust.h"

#include <QNetworkReply>
#include <QTimer>

// Watches one network reply with a single-shot timer, started on construction, and an optional
// limit on the body's size. The owner calls stopTimer() once an answer is in, or abort() to give
// up. The session deletes its timer, while the reply stays the owner's to free.
VelDiscoverSession::VelDiscoverSession(const QString &email, const QByteArray &credentials, const QUrl &url,
                                       QNetworkReply *reply, int timeoutMs, QObject *parent)
    : QObject(parent)
    , email(email)
    , credentials(credentials)
    , url(url)
    , reply(reply)
    , timer(new QTimer)
{
    timer->setSingleShot(true);
    timer->setInterval(timeoutMs);
    connect(timer, &QTimer::timeout, this, &VelDiscoverSession::onTimeout);
    timer->start();
}

VelDiscoverSession::~VelDiscoverSession()
{
    delete timer;
}

void VelDiscoverSession::stopTimer()
{
    timer->stop();
}

void VelDiscoverSession::abort()
{
    timer->stop();
    aborted = true;
    if (reply)
        reply->abort();
}

void VelDiscoverSession::limitBody(qint64 maxBytes)
{
    connect(reply, &QNetworkReply::downloadProgress, this, [this, maxBytes](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes) {
            // Set before abort(), which can emit finished() at once, so that its handlers already
            // see the reason. With no declared length, total is -1 and only the received bytes
            // count.
            tooLarge = true;
            reply->abort();
        }
    });
}

void VelDiscoverSession::abandon(VelTrust *trust)
{
    stopTimer();
    aborted = true;
    trust->whenNotAsking(this, [this] {
        abort();
        deleteLater();
    });
}

void VelDiscoverSession::onTimeout()
{
    Q_EMIT timeout(reply);
}
