// SPDX-License-Identifier: LGPL-2.1-or-later
#include "scriptedhttpserver.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

// Listens for connections, over TLS when a certificate chain was loaded and in the clear
// otherwise, and answers HTTP requests as a test has scripted them. incomingConnection() wraps
// each connection in a socket whose incoming data drives serve(). That waits for a whole request,
// records it, announces it with requestRead, and takes the answer from `responder` if set, else
// from the table by method. The answer goes out at once, after a delay, or when `released` is
// emitted. All of it needs a running event loop. A failure to listen is only logged, so
// construction succeeds regardless.
ScriptedHttpServer::ScriptedHttpServer(const QHostAddress &address, quint16 port, const QString &chainFile,
                                       const QString &keyFile, QObject *parent)
    : QTcpServer(parent)
{
    if (!chainFile.isEmpty()) {
        QFile chain(chainFile);
        if (chain.open(QIODevice::ReadOnly))
            m_chain = QSslCertificate::fromData(chain.readAll(), QSsl::Pem);
        QFile key(keyFile);
        if (key.open(QIODevice::ReadOnly))
            m_key = QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
    }
    if (!listen(address, port))
        qWarning("ScriptedHttpServer: cannot listen on %s:%d: %s", qPrintable(address.toString()), port,
                 qPrintable(errorString()));
}

ScriptedHttpServer::Answer ScriptedHttpServer::unauthorized(const QByteArray &challenges)
{
    Answer answer;
    answer.status = 401;
    // One header per line of `challenges`: "Basic\nBearer" gives two WWW-Authenticate headers, in
    // that order.
    for (const QByteArray &challenge : challenges.split('\n'))
        answer.headers.append({QByteArrayLiteral("WWW-Authenticate"), challenge});
    return answer;
}

void ScriptedHttpServer::incomingConnection(qintptr socketDescriptor)
{
    // Counted before any TLS handshake, so clients whose handshake fails are included.
    ++connections;
    QTcpSocket *socket = nullptr;
    if (!m_chain.isEmpty()) {
        auto *ssl = new QSslSocket(this);
        ssl->setSocketDescriptor(socketDescriptor);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificateChain(m_chain);
        configuration.setPrivateKey(m_key);
        if (!m_clientAuthorities.isEmpty()) {
            configuration.setCaCertificates(m_clientAuthorities);
            // On the server side this makes the handshake demand a client certificate, checked
            // against these authorities alone.
            configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        } else {
            configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        }
        // Must precede startServerEncryption(), which begins the handshake with the configuration
        // set by then.
        ssl->setSslConfiguration(configuration);
        // A client without an acceptable certificate is sent away.
        connect(ssl, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), ssl,
                [ssl] { ssl->disconnectFromHost(); });
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(socketDescriptor);
    }
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
}

void ScriptedHttpServer::serve(QTcpSocket *socket)
{
    // Peeking leaves the bytes in the socket, so a request that arrives in pieces is parsed again
    // from its start on each readyRead.
    const QByteArray buffered = socket->peek(socket->bytesAvailable());
    const int end = buffered.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffered.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A missing length reads as 0. With the head ending at byte 50 and a length of 10, the request
    // is complete at 50 + 4 + 10 = 64 bytes.
    const int length = request.headers.value("content-length").toInt();
    if (buffered.size() < end + 4 + length)
        return; // the rest of the body is on its way
    socket->read(end + 4 + length);
    request.body = buffered.mid(end + 4, length);
    if (auto *ssl = qobject_cast<QSslSocket *>(socket))
        request.clientCertificate = ssl->peerCertificate();
    // Recorded before the signal and the responder, so both can already find it in `requests`.
    requests.append(request);
    Q_EMIT requestRead(request.method, request.path);

    const Answer answer = responder ? responder(request)
                                    : m_answers.value(request.method, Answer {404, QByteArray(), {}, 0, false});
    if (answer.stall)
        return;
    if (answer.hangUp) {
        socket->abort();
        return;
    }
    // Captures copies, since it may run long after serve() has returned. The socket is the context
    // of the delayed and held cases, so a reply is dropped once its socket is deleted.
    auto reply = [socket, answer, method = request.method] {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
        for (const auto &header : answer.headers)
            head += header.first + ": " + header.second + "\r\n";
        // The body is written as it stands, so a chunked answer must bring its own chunk framing.
        if (answer.chunked)
            head += "Transfer-Encoding: chunked\r\n\r\n";
        else
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
        socket->write(head);
        // HEAD still announces the body's length but gets no body.
        if (method != "HEAD")
            socket->write(answer.body);
        if (!answer.keepOpen)
            socket->disconnectFromHost();
    };
    if (answer.held)
        connect(this, &ScriptedHttpServer::released, socket, reply);
    else if (answer.delayMs > 0)
        QTimer::singleShot(answer.delayMs, socket, reply);
    else
        reply();
}

QUrl ScriptedHttpServer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(m_chain.isEmpty() ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(serverAddress().toString());
    // The port actually bound, which matters when the server was created with port 0 and the
    // system chose one.
    url.setPort(serverPort());
    url.setPath(path);
    return url;
}
