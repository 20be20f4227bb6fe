// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELDISCOVERV2_H
#define VELDISCOVERV2_H

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class VelDiscoverSession;
class VelTrust;

// The Autodiscover v2 road of a discovery run: a JSON GET without any
// password to each host asked, redirects followed only as
// AutodiscoverProtocol::followsV2Redirect() allows, the first server named
// reported with found(). A request that fails or times out is not repeated,
// and an untrusted certificate is never asked about: this is a second road,
// beside the candidates that carry the password.
class VelDiscoverV2 : public QObject
{
    Q_OBJECT
public:
    VelDiscoverV2(QNetworkAccessManager *network, QObject *parent = nullptr);
    ~VelDiscoverV2() override;

    // Where v2 is asked for an address in `domain`: the domain,
    // autodiscover.DOMAIN and the hosted service's server when named.
    static QStringList hosts(const QString &domain, const QString &hostedServer);

    void setTrust(VelTrust *trust) { m_trust = trust; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // Asks `host` for `email`'s server, presenting `clientCertificate` (an id
    // in the certificate store; empty: none). `countRedirect` says whether
    // the run may follow one more redirect.
    void ask(const QString &host, const QString &email, const QByteArray &clientCertificate,
             std::function<bool()> countRedirect);
    bool isRunning() const { return !m_sessions.isEmpty(); }
    // Whether `reply` is one of this road's, still awaited.
    bool owns(QNetworkReply *reply) const { return m_sessions.contains(reply); }
    // Ends every request without a signal.
    void abort();

Q_SIGNALS:
    void requestSent(const QByteArray &method, const QUrl &url);
    void replyDone(const QByteArray &method, const QUrl &url, int httpStatus, int networkError, const QUrl &redirect);
    void found(const QString &email, const QUrl &server);
    // A request ended without a server; isRunning() says whether others wait.
    void ended();

private:
    void send(const QString &email, const QUrl &url);
    void onFinished(QNetworkReply *reply);
    void onTimeout(QNetworkReply *reply);

    QNetworkAccessManager *m_network; // the run's
    VelTrust *m_trust;
    int m_timeoutMs;
    QByteArray m_certificate;
    std::function<bool()> m_countRedirect;
    QHash<QNetworkReply *, VelDiscoverSession *> m_sessions;
};

#endif
