// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELOAUTHSIGNIN_H
#define VELOAUTHSIGNIN_H

#include "oauthprotocol.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class VelTrust;

// What every OAuth 2.0 sign-in of the plug-in shares, whatever its grant:
// the authority's endpoints found by OpenID Connect discovery (only https
// endpoints on the authority's own host), requests that follow no redirect,
// certificates that must be trusted already (no question is asked), the
// token endpoint's answer judged once, and one finished() per start().
// Codes and tokens are never logged.
class VelOAuthSignIn : public QObject
{
    Q_OBJECT
public:
    struct Client
    {
        QUrl authority;   // an issuer, or an authorization endpoint below one (as a Bearer challenge names it)
        QString clientId;
        QString scope;    // space-separated
        QUrl redirectUri = QUrl(); // the browser sign-in's loopback address (its port, when the server wants a fixed one)
        // The address the user typed: sent as login_hint, and the one the
        // server must say signed in (else WrongUser).
        QString loginHint = QString();
    };
    enum class Outcome {
        None,          // not finished
        SignedIn,      // tokens() holds the tokens
        Denied,        // the user refused
        Expired,       // the user did not finish in time
        InvalidClient, // the server does not know (or blocks) the client id
        InvalidScope,  // the server refuses the scopes
        NeedsApproval, // the organisation must approve the app (consent, interaction required)
        Blocked,       // the organisation's access policy blocks this sign-in
        WrongAccount,  // an account that cannot be used here (a personal one)
        TryLater,      // the sign-in service is busy or unavailable for now
        WrongUser,     // someone other than loginHint signed in: signedInUser() says who
        PortInUse,     // the browser sign-in's loopback port is taken by another program
        NoConnection,  // a server did not answer, or not over trusted TLS
        NotOAuth,      // the authority answered, but not as an OAuth server
        Cancelled,
    };
    Q_ENUM(Outcome)

    explicit VelOAuthSignIn(QObject *parent = nullptr);
    ~VelOAuthSignIn() override;

    // Who decides about server certificates, handed by the owner; until
    // then nothing that is not trusted already.
    void setTrust(VelTrust *trust) { m_trust = trust; }
    // The endpoints, when known already: no discovery then.
    void setEndpoints(const OAuthProtocol::Endpoints &endpoints) { m_endpoints = endpoints; }

    void start(const Client &client);
    void cancel();
    bool isRunning() const { return m_running; }

    Outcome outcome() const { return m_outcome; }
    // What went wrong, in words (no secret); empty after a sign-in.
    QString detail() const { return m_detail; }
    // The server's own words for a refusal, for the administrator: its
    // error code, and Microsoft's AADSTS number with what it means. Empty
    // when the server gave none.
    QString serverDetails() const { return m_serverDetails; }
    const OAuthProtocol::TokenResponse &tokens() const { return m_tokens; }
    // Who the ID token says signed in (empty when the server gave none).
    QString signedInUser() const { return m_signedInUser; }
    // Where the tokens came from (and are refreshed).
    OAuthProtocol::Endpoints endpoints() const { return m_endpoints; }
    // The authority to keep: the issuer the configuration names, else the
    // one the sign-in started from.
    QUrl issuer() const { return m_endpoints.issuer.isValid() ? m_endpoints.issuer : m_client.authority; }
    const Client &client() const { return m_client; }

Q_SIGNALS:
    void finished();

protected:
    // The grant's own steps, once the endpoints are known.
    virtual bool hasEndpoints(const OAuthProtocol::Endpoints &endpoints) const = 0;
    virtual QString missingEndpoint() const = 0;
    virtual void begin() = 0;
    // The grant's own state goes (the run ended).
    virtual void end() {}
    // The nonce the ID token must carry (empty: none was sent).
    virtual QByteArray expectedNonce() const { return QByteArray(); }
    // "authorization_pending" or "slow_down": false when the grant has no
    // use for them.
    virtual bool keepWaiting(bool slowDown)
    {
        Q_UNUSED(slowDown)
        return false;
    }

    QNetworkReply *post(const QUrl &url, const QByteArray &form);
    void whenDone(QNetworkReply *reply, const std::function<void(QNetworkReply *)> &handler);
    // True (and finished) when `reply` got no HTTP answer at all.
    bool failedConnection(QNetworkReply *reply);
    // The token endpoint's answer to `reply`: tokens, or why not.
    void onToken(QNetworkReply *reply);
    void onTokenAnswer(const QByteArray &body, int status, int error);
    // Ends the sign-in for a refusal (denied, expired, a client or scopes
    // not accepted), whichever endpoint said it; false for anything else.
    bool finishRefused(const OAuthProtocol::TokenResponse &answer);
    void finish(Outcome outcome, const QString &detail = QString());
    static int statusOf(QNetworkReply *reply);

    static constexpr qint64 MaxAnswerBytes = 65536;
    QPointer<QNetworkReply> m_reply;

private:
    void discover();
    void askCandidate();
    void onDiscovery(QNetworkReply *reply);

    QNetworkAccessManager *m_network;
    VelTrust *m_trust;
    Client m_client;
    OAuthProtocol::Endpoints m_endpoints;
    QList<QUrl> m_candidates; // where the OpenID configuration may be, not yet asked
    bool m_firstCandidate = true;
    QString m_notFound;
    OAuthProtocol::TokenResponse m_tokens;
    Outcome m_outcome = Outcome::None;
    QString m_detail;
    QString m_serverDetails;
    QString m_signedInUser;
    bool m_running = false;
};

#endif
