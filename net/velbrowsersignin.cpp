// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velbrowsersignin.h"

#include "vellogging.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Each byte is cut from its own 32-bit draw of the operating system's generator. The state and the
// PKCE verifier depend on being unpredictable, so a seeded generator must not take its place.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

// Builds a complete HTTP answer. Content-Length counts bytes, not characters ("é" counts as 2), so
// the text is encoded before it is measured. Escaping keeps markup in the text, such as the
// detail() that end() passes in, from being read as HTML. Each status but 200 is labelled Not
// Found.
QByteArray page(int status, const QString &text)
{
    const QByteArray body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>velplugin</title></head><body><p>"
        + text.toHtmlEscaped().toUtf8() + "</p></body></html>";
    return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found")
        + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\nCache-Control: no-store\r\n\r\n" + body;
}

} // namespace

VelBrowserSignIn::VelBrowserSignIn(QObject *parent)
    : VelOAuthSignIn(parent)
    , m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    // Covers only the wait for the browser: begin() starts the timer, and onRequest() stops it at
    // the first answer that counts.
    connect(m_timeout, &QTimer::timeout, this, [this] {
        finish(Outcome::Expired, QStringLiteral("the sign-in in the browser was not finished in time"));
    });
}

VelBrowserSignIn::~VelBrowserSignIn() = default;

// The browser opens the authorization address and the token address takes the code, so one without
// the other is not enough. An empty QUrl counts as not valid.
bool VelBrowserSignIn::hasEndpoints(const OAuthProtocol::Endpoints &endpoints) const
{
    return endpoints.authorization.isValid() && endpoints.token.isValid();
}

QString VelBrowserSignIn::missingEndpoint() const
{
    return QStringLiteral("browser sign-in: no authorization endpoint");
}

void VelBrowserSignIn::begin()
{
    // Only the loopback interface: nothing else on the network can answer.
    // The redirect address as the client is registered with it: its host
    // (127.0.0.1, [::1] or localhost) and port.
    const QUrl configured = client().redirectUri;
    const QString host = configured.host().toLower();
    // QUrl::host() gives an IPv6 address without its brackets, so [::1] arrives here as ::1.
    const bool ipv6 = host == QLatin1String("::1");
    // 0 means that the redirect address names no port, and makes listen() take a free one. For
    // host localhost and path /cb the system may pick 49152; m_redirect then names localhost, port
    // 49152 and /cb.
    const int port = configured.port(0);
    m_server = new QTcpServer(this);
    m_server->setMaxPendingConnections(MaxConnections);
    if (!m_server->listen(ipv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost, quint16(port))) {
        const bool busy = m_server->serverError() == QAbstractSocket::AddressInUseError;
        finish(busy ? Outcome::PortInUse : Outcome::NoConnection,
               busy ? QStringLiteral("port %1, where the browser comes back, is in use by another program").arg(port)
                    : QStringLiteral("cannot wait for the browser on port %1: %2").arg(port).arg(m_server->errorString()));
        return;
    }
    connect(m_server, &QTcpServer::newConnection, this, &VelBrowserSignIn::onConnection);
    m_redirect = QUrl(QStringLiteral("http://127.0.0.1"));
    if (ipv6 || host == QLatin1String("localhost"))
        m_redirect.setHost(host);
    // Asked of the listener because the configured port may be 0. This is why listening has to
    // come before the address is built.
    m_redirect.setPort(m_server->serverPort());
    m_redirect.setPath(configured.path().isEmpty() ? QStringLiteral("/") : configured.path());
    // The state comes back with the redirect. The verifier stays here until the exchange, while
    // the browser carries only its challenge. The nonce is kept for expectedNonce().
    m_state = OAuthProtocol::pkceVerifier(randomBytes(16));
    m_verifier = OAuthProtocol::pkceVerifier(randomBytes(32));
    m_nonce = OAuthProtocol::pkceVerifier(randomBytes(16));
    const QUrl url = OAuthProtocol::authorizationUrl(endpoints().authorization, client().clientId, m_redirect,
                                                     OAuthProtocol::signInScope(client().scope), m_state,
                                                     OAuthProtocol::pkceChallenge(m_verifier), client().loginHint, m_nonce);
    qCInfo(velNet) << Q_FUNC_INFO << "waiting for the browser at" << m_redirect.toDisplayString();
    // 600 seconds make 600000 ms. Started before the signal: if a slot ended the sign-in at once,
    // a later start would leave the timer running after the end.
    m_timeout->start(TimeoutSeconds * 1000);
    Q_EMIT browserUrlReady(url);
}

void VelBrowserSignIn::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Its page is written out even when the listener goes first.
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Deleted sockets leave null pointers in the list; they are dropped first so that they do
        // not use up places. With 4 sockets still there, a fifth is turned away.
        m_sockets.removeAll(nullptr);
        if (m_sockets.size() >= MaxConnections) {
            // Whatever floods the port does not starve the browser for long.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_sockets.append(socket);
        // A connection that says nothing (a browser's pre-connection, a
        // port scan) is closed after a few seconds.
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); socket->deleteLater(); });
        idle->start(IdleSeconds * 1000);
        // New data restarts the 5 seconds. The timer is the socket's child and this connection
        // ends with the socket, so neither captured pointer is used after its object is gone.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, idle] {
            idle->start(IdleSeconds * 1000);
            onRequest(socket);
        });
    }
}

void VelBrowserSignIn::onRequest(QTcpSocket *socket)
{
    if (socket == m_browser)
        return; // answered once the code is exchanged
    // Peeked, not read: a head that comes in pieces stays in the buffer, and the next readyRead
    // sees it again from its start. The extra byte makes a head over the limit show up as longer
    // than the limit.
    const QByteArray head = socket->peek(OAuthProtocol::MaxRedirectHeadBytes + 1);
    const OAuthProtocol::Redirect redirect = OAuthProtocol::readRedirect(head, m_redirect.path(), m_state);
    using Kind = OAuthProtocol::Redirect::Kind;
    switch (redirect.kind) {
    case Kind::Incomplete:
        return;
    // The listener, the state and the time-out stay as they are, so a stray request does not use
    // up the sign-in and the real answer can still come.
    case Kind::NotOurs:
    case Kind::WrongState:
        socket->write(page(404, QStringLiteral("Nothing to see here.")));
        socket->disconnectFromHost();
        return;
    case Kind::Error:
    case Kind::Code:
        break;
    }
    // One answer only: nobody else gets to knock, and a second request with
    // the same state (a browser that asks twice) finds none.
    m_server->close();
    m_state.clear();
    m_timeout->stop();
    // This page is written here and m_browser stays null, so end() does not write a second one to
    // the same socket.
    if (redirect.kind == Kind::Error) {
        socket->write(page(200, QStringLiteral("The sign-in did not finish. Go back to the account set-up.")));
        socket->disconnectFromHost();
        if (!finishRefused(OAuthProtocol::refusal(redirect.error, redirect.description)))
            finish(Outcome::NotOAuth, QStringLiteral("the authorization ended with '%1'").arg(redirect.error));
        return;
    }
    // The browser waits for the page until the code is exchanged: it says
    // "signed in" only when that is so.
    m_browser = socket;
    // Left running, the idle timer from onConnection() could abort the socket while a slow token
    // server is still answering.
    if (QTimer *idle = socket->findChild<QTimer *>())
        idle->stop();
    // The same redirect address as in the authorization request, since OAuth servers compare the
    // two. The verifier proves that the code was asked for from here.
    m_reply = post(endpoints().token, OAuthProtocol::authorizationCodeBody(client().clientId, redirect.code, m_redirect,
                                                                           m_verifier));
    whenDone(m_reply, [this](QNetworkReply *reply) { onToken(reply); });
}

// The page depends on outcome() and detail(), so both must be set before this runs. Clearing
// m_browser and m_server makes a repeated call skip them.
void VelBrowserSignIn::end()
{
    m_timeout->stop();
    if (m_browser) {
        m_browser->write(outcome() == Outcome::SignedIn
                             ? page(200, QStringLiteral("Signed in. You can close this page and go back to the account "
                                                        "set-up."))
                             : page(200, QStringLiteral("The sign-in did not finish: %1. Go back to the account set-up.")
                                             .arg(detail())));
        m_browser->disconnectFromHost();
        m_browser = nullptr;
    }
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
    // The nonce and the redirect address are kept: expectedNonce() and redirectUri() still hand
    // them out after the end.
    m_verifier.clear();
    m_state.clear();
}
