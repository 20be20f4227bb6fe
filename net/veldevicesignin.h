// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELDEVICESIGNIN_H
#define VELDEVICESIGNIN_H

#include "oauthprotocol.h"

#include <QElapsedTimer>
#include <memory>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class VelTrust;

// Signs in with OAuth 2.0's device authorization grant (RFC 8628): finds
// the authority's endpoints (OpenID Connect discovery), asks for a user
// code, and polls the token endpoint until the user approved it elsewhere,
// refused it, or the code expired. Only https endpoints on the authority's
// own host are used; certificates must be trusted already (no question is
// asked). Device code and tokens are never logged.
class VelDeviceSignIn : public QObject
{
    Q_OBJECT
public:
    struct Client
    {
        QUrl authority;
        QString clientId;
        QString scope; // space-separated
    };
    enum class Outcome {
        None,          // not finished
        SignedIn,      // tokens() holds the tokens
        Denied,        // the user refused
        Expired,       // the code expired before the user approved it
        InvalidClient, // the server does not know (or blocks) the client id
        InvalidScope,  // the server refuses the scopes
        NoConnection,  // a server did not answer, or not over trusted TLS
        NotOAuth,      // the authority answered, but not as an OAuth server
        Cancelled,
    };
    Q_ENUM(Outcome)

    explicit VelDeviceSignIn(QObject *parent = nullptr);
    ~VelDeviceSignIn() override;

    void setTrust(VelTrust *trust) { m_trust = trust; }
    // The endpoints, when known already: no discovery then.
    void setEndpoints(const OAuthProtocol::Endpoints &endpoints) { m_endpoints = endpoints; }

    void start(const Client &client);
    void cancel();
    bool isRunning() const { return m_running; }

    Outcome outcome() const { return m_outcome; }
    // What went wrong, in words (no secret); empty after a sign-in.
    QString detail() const { return m_detail; }
    const OAuthProtocol::TokenResponse &tokens() const { return m_tokens; }
    // Where the tokens came from (and are refreshed).
    OAuthProtocol::Endpoints endpoints() const { return m_endpoints; }
    const Client &client() const { return m_client; }
    // The current poll interval (grows with "slow_down").
    int pollIntervalSeconds() const;

Q_SIGNALS:
    // The user code to enter at `verification` (or the address that
    // carries it, when the server gave one), valid for `expiresInSeconds`.
    void codeReady(const QString &userCode, const QUrl &verification, const QUrl &verificationComplete,
                   int expiresInSeconds);
    void finished();

private:
    void discover();
    void authorize();
    void poll();
    void onTokenAnswer(const QByteArray &body, int status, int error);
    QNetworkReply *post(const QUrl &url, const QByteArray &form);
    void whenDone(QNetworkReply *reply, void (VelDeviceSignIn::*handler)(QNetworkReply *));
    void onDiscovery(QNetworkReply *reply);
    void onAuthorization(QNetworkReply *reply);
    void onToken(QNetworkReply *reply);
    bool failedConnection(QNetworkReply *reply);
    void finish(Outcome outcome, const QString &detail = QString());

    QNetworkAccessManager *m_network;
    QTimer *m_pollTimer;
    VelTrust *m_trust;
    Client m_client;
    OAuthProtocol::Endpoints m_endpoints;
    OAuthProtocol::DeviceAuthorization m_authorization;
    std::unique_ptr<OAuthProtocol::PollSchedule> m_schedule;
    QElapsedTimer m_sinceAuthorization;
    QPointer<QNetworkReply> m_reply;
    OAuthProtocol::TokenResponse m_tokens;
    Outcome m_outcome = Outcome::None;
    QString m_detail;
    bool m_running = false;
};

#endif
