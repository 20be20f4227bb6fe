// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELDISCOVERENGINE_H
#define VELDISCOVERENGINE_H

#include <velsettings.h>

#include <autodiscoverprotocol.h>
#include <veldiscoversession.h>
#include <veldiscovertally.h>
#include <veluntrustedrequests.h>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class VelDiscoverV2;
class VelSrvLookup;
class VelTrust;
namespace VelUtils {
class Network;
}

// Runs the Autodiscover protocol for mobile devices (AutodiscoverProtocol
// says what is asked and what answers mean) to find the ActiveSync server of
// an e-mail address: four candidate URLs at once, beside them the
// targets of the domain's "_autodiscover._tcp" SRV records (https only, in
// RFC 2782 order, one after another), HTTP redirects, address redirects,
// one retry after a time-out; the first MobileSync server found wins and
// goes into the settings record. When nothing at all is published (every
// candidate unknown, refused or 404, no SRV record), the likely ActiveSync
// hosts of the domain are asked an OPTIONS without credentials, and the
// first that answers like an ActiveSync server is taken.
//
// A run ends with exactly one finished(): 0 when the record holds the server
// found (foundBy() says how), -1 when none was found (cause() says why).
// start() refusing the address ends nothing (no request was sent);
// abortAll() ends a run without finished().
//
// Before a redirect learned over plain HTTP, or an SRV target, sends the
// password to a host outside the address's domain,
// redirectConfirmationNeeded() asks; the answer comes back through
// answerRedirect(). An open question keeps the run going; an answer after
// the run ended does nothing. With no one connected to the signal such
// hosts are declined.
class VelDiscoverEngine : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 20000;
    // The SRV lookup's bound: a DNS server that does not answer costs no more.
    static constexpr int DefaultDnsTimeoutMs = 3000;
    // Each likely host's bound; not retried.
    static constexpr int DefaultProbeTimeoutMs = 5000;
    // HTTP and address redirects and SRV targets followed in one run.
    static constexpr int MaxRedirects = 10;
    static constexpr qint64 MaxBodyBytes = AutodiscoverProtocol::MaxBodyBytes;

    using Method = VelDiscoverTally::Method;
    using Cause = VelDiscoverTally::Cause;

    VelDiscoverEngine(VelUtils::Settings *settings, QObject *parent = nullptr);
    ~VelDiscoverEngine() override;

    QNetworkAccessManager *network() const { return m_network; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void setDnsTimeoutMs(int ms) { m_dnsTimeoutMs = ms; }
    void setProbeTimeoutMs(int ms) { m_probeTimeoutMs = ms; }
    // Autodiscover v2 (JSON, no password) beside the four candidates, at
    // the domain and autodiscover.DOMAIN, and at `hostedServer` when given
    // (the hosted service's, named by the provider file). It finds servers
    // that sign in with OAuth, so it is asked where an OAuth client is
    // configured.
    void setAutodiscoverV2(bool on, const QString &hostedServer = QString())
    {
        m_v2 = on;
        m_hostedServer = hostedServer;
    }
    // Who decides about server certificates; until the owner hands one,
    // nothing that is not trusted already (VelTrust::none()). An untrusted
    // certificate is asked about only for the request the run would use,
    // once it has nothing better; a likely host's never.
    void setTrust(VelTrust *trust);
    // Whether the device is online, as the owner knows it; with none
    // handed, requests go and fail on their own.
    void setNetworkState(VelUtils::Network *network) { m_networkState = network; }
    Method foundBy() const { return m_foundBy; }
    Cause cause() const { return m_cause; }
    // With UnsupportedSignIn: the host that demanded the other sign-in.
    QString signInHost() const { return m_tally.signInHost(); }

    // Starts a run for the record's "emailaddress"; false when the address
    // has no domain. It signs in as `userName`, by default the first of the
    // record's user name candidates.
    bool start(const QString &userName = QString());
    void abortAll();
    bool isRunning() const { return m_state == State::Running; }
    // The user's answer to redirectConfirmationNeeded(`question`): true to send there.
    void answerRedirect(int question, bool send);


Q_SIGNALS:
    void finished(int result);
    // Progress, for whoever shows it: each request as it is sent, each reply
    // as it ends, the SRV lookup's targets ("host:port", in the order tried)
    // or why it gave none.
    void requestSent(const QByteArray &method, const QUrl &url);
    void replyDone(const QByteArray &method, const QUrl &url, int httpStatus, int networkError, const QUrl &redirect);
    void srvLookupDone(const QString &name, const QStringList &targets, const QString &error);
    void redirectConfirmationNeeded(int question, const QString &host);

private Q_SLOTS:
    void onReply(QNetworkReply *reply);
    void onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);
    void onTimeout(QNetworkReply *reply);

private:
    void handleReply(QNetworkReply *reply);
    void handleTimeout(QNetworkReply *reply);
    bool discover(const QString &email, const QByteArray &credentials);
    using Kind = VelDiscoverSession::Kind;
    void send(const QString &email, const QByteArray &credentials, const QUrl &url, Kind kind = Kind::Candidate);
    void track(QNetworkReply *reply, const QByteArray &method, VelDiscoverSession *session);
    void sendProbe(const QUrl &url);
    void followRedirect(VelDiscoverSession *session, const QUrl &target);
    bool handleAnswer(VelDiscoverSession *session, QNetworkReply *reply);
    bool handleProbe(VelDiscoverSession *session, QNetworkReply *reply);
    void note(VelDiscoverSession *session, QNetworkReply *reply);
    void sessionEnded(VelDiscoverSession *session);

    void onSrvLookup(const QString &name, const QList<QUrl> &targets, bool published, const QString &error);
    void nextSrvTarget();
    void ask(const QString &email, const QByteArray &credentials, const QUrl &target, Kind kind);

    void finish(int result);
    void finishIfIdle();
    bool online() const;
    void onUntrustedAnswered(const VelUntrustedRequests::Request &request, bool accepted);
    void resolveRedirect(int question, bool send);
    bool countRedirect();

    enum class State { Idle, Running };
    struct PendingRedirect
    {
        QString email;
        QByteArray credentials;
        QUrl target;
        Kind kind = Kind::Candidate;
    };

    VelUtils::Settings *m_settings;
    QNetworkAccessManager *m_network;
    QMap<QNetworkReply *, VelDiscoverSession *> m_sessions;
    QHash<QUrl, int> m_attempts;
    QHash<int, PendingRedirect> m_questions; // asked, not yet answered
    int m_lastQuestion = 0;
    State m_state = State::Idle;
    int m_timeoutMs = DefaultTimeoutMs;
    int m_dnsTimeoutMs = DefaultDnsTimeoutMs;
    int m_probeTimeoutMs = DefaultProbeTimeoutMs;
    int m_redirects = 0;
    QString m_email; // the address the run started with
    bool m_v2 = false;
    QString m_hostedServer;
    QByteArray m_credentials; // its Basic token: never logged
    VelSrvLookup *m_srv;
    VelTrust *m_trust;
    QPointer<VelUtils::Network> m_networkState;
    QList<QUrl> m_srvTargets; // not yet tried
    bool m_probed = false;
    VelDiscoverTally m_tally;
    VelUntrustedRequests *m_untrusted; // this run's, not yet asked about
    VelDiscoverV2 *m_v2road;
    int m_sent = 0;
    Method m_foundBy = Method::None;
    Cause m_cause = Cause::None;
};

#endif
