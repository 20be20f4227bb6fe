// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SCRIPTEDHTTPSERVER_H
#define SCRIPTEDHTTPSERVER_H

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>

#include <functional>

// An HTTP or HTTPS server on one address and port (port 0: any free one)
// that answers each method as scripted: status, headers and body, after a
// delay, when released, or never (a stall). Unscripted methods get 404. It
// records every request it read; over TLS it can demand a client
// certificate signed by a given authority.
class ScriptedHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0;
        bool stall = false;
        bool held = false; // sent when release() is called
        bool chunked = false; // the body goes as it is, framed by the caller, under "Transfer-Encoding: chunked"
        bool keepOpen = false; // the connection stays open after the answer
        bool hangUp = false; // the connection is closed without an answer
    };
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QSslCertificate clientCertificate; // as presented over TLS
    };

    // tls: serve https with the PEM chain and key files.
    ScriptedHttpServer(const QHostAddress &address, quint16 port, const QString &chainFile = QString(),
                       const QString &keyFile = QString(), QObject *parent = nullptr);

    void answer(const QByteArray &method, const Answer &answer) { m_answers.insert(method, answer); }
    // A 401 with a "WWW-Authenticate" header for each line of `challenges`.
    static Answer unauthorized(const QByteArray &challenges);
    // Sends the held answers.
    void release() { Q_EMIT released(); }
    // Clients must present a certificate that `authority` signed.
    void requireClientCertificate(const QSslCertificate &authority) { m_clientAuthorities = {authority}; }
    // Its URL on the address it listens on.
    QUrl url(const QString &path = QStringLiteral("/")) const;
    // Decides each answer from the request, ahead of the per-method answers.
    std::function<Answer(const Request &)> responder;
    QList<Request> requests;
    // Connections accepted, counted before any handshake or request.
    int connections = 0;

Q_SIGNALS:
    void requestRead(const QByteArray &method, const QByteArray &path);
    void released();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void serve(QTcpSocket *socket);

    QMap<QByteArray, Answer> m_answers;
    QList<QSslCertificate> m_chain;
    QSslKey m_key;
    QList<QSslCertificate> m_clientAuthorities;
};

#endif
