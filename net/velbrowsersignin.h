// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELBROWSERSIGNIN_H
#define VELBROWSERSIGNIN_H

#include "veloauthsignin.h"

#include <QPointer>

class QTcpServer;
class QTcpSocket;
class QTimer;

// Signs in through the system browser: OAuth 2.0's authorization code grant
// with PKCE (S256) and a loopback redirect (RFC 8252). Listens on
// the loopback address of the client's redirect_uri (127.0.0.1, [::1] or
// localhost, on its port when it names one: some servers take only the
// registered address; else on any free port), hands the address to open
// to whoever shows it (browserUrlReady()), takes the one answer that
// carries this sign-in's state, exchanges the code with the verifier, and
// only then tells the browser how it went. The user has TimeoutSeconds to
// finish.
class VelBrowserSignIn : public VelOAuthSignIn
{
    Q_OBJECT
public:
    static constexpr int TimeoutSeconds = 600;
    // Connections the listener keeps at once, and how long one may stay
    // silent.
    static constexpr int MaxConnections = 4;
    static constexpr int IdleSeconds = 5;

    explicit VelBrowserSignIn(QObject *parent = nullptr);
    ~VelBrowserSignIn() override;

    // Where the browser is sent back to (valid once browserUrlReady() came).
    QUrl redirectUri() const { return m_redirect; }

Q_SIGNALS:
    // The address to open in the browser.
    void browserUrlReady(const QUrl &url);

protected:
    bool hasEndpoints(const OAuthProtocol::Endpoints &endpoints) const override;
    QString missingEndpoint() const override;
    void begin() override;
    void end() override;
    QByteArray expectedNonce() const override { return m_nonce; }

private:
    void onConnection();
    void onRequest(QTcpSocket *socket);

    QTcpServer *m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_sockets;
    QPointer<QTcpSocket> m_browser; // the answer with the code: its page waits for the exchange
    QTimer *m_timeout;
    QUrl m_redirect;
    QByteArray m_state;
    QByteArray m_verifier; // a secret
    QByteArray m_nonce;
};

#endif
