#include "tlsserver.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>

TlsServer::TlsServer(const QString &chainFile, const QString &keyFile, QObject *parent)
    : QTcpServer(parent)
{
    QFile chain(chainFile);
    if (chain.open(QIODevice::ReadOnly))
        m_chain = QSslCertificate::fromData(chain.readAll(), QSsl::Pem);
    QFile key(keyFile);
    if (key.open(QIODevice::ReadOnly))
        m_key = QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
    listen(QHostAddress::LocalHost, 0);
}

void TlsServer::requireClientCertificate(const QSslCertificate &authority)
{
    m_clientAuthorities = {authority};
}

QUrl TlsServer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(serverPort());
    url.setPath(path);
    return url;
}

void TlsServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        socket->deleteLater();
        return;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(m_chain);
    configuration.setPrivateKey(m_key);
    if (!m_clientAuthorities.isEmpty()) {
        // Replaces the default authorities, so that only certificates leading to the given one
        // pass; a refusal arrives as sslErrors, which closes the connection.
        configuration.setCaCertificates(m_clientAuthorities);
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    } else {
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    }
    socket->setSslConfiguration(configuration);
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), socket,
            [socket] { socket->disconnectFromHost(); });
    connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
        // Peeking leaves an unfinished head in the buffer: if only the request line has arrived,
        // nothing is consumed, and the next readyRead sees it again together with the rest.
        const QByteArray request = socket->peek(socket->bytesAvailable());
        if (!request.contains("\r\n\r\n"))
            return;
        socket->readAll();
        ++requests;
        clientCertificates.append(socket->peerCertificate());
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok");
    });
    // Comes last, as the handshake uses the configuration set above.
    socket->startServerEncryption();
}
