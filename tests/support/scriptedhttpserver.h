#ifndef SCRIPTEDHTTPSERVER_H
#define SCRIPTEDHTTPSERVER_H

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

#include <functional>

// An HTTP or HTTPS server on one address and port that answers each method
// as scripted: status, headers and body, after a delay, or never (a stall).
// It records every request it read.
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
    };
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    // tls: serve https with the PEM chain and key files.
    ScriptedHttpServer(const QHostAddress &address, quint16 port, const QString &chainFile = QString(),
                       const QString &keyFile = QString(), QObject *parent = nullptr);

    void answer(const QByteArray &method, const Answer &answer) { m_answers.insert(method, answer); }
    // Decides each answer from the request, ahead of the per-method answers.
    std::function<Answer(const Request &)> responder;
    QList<Request> requests;

Q_SIGNALS:
    void requestRead(const QByteArray &method, const QByteArray &path);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void serve(QTcpSocket *socket);

    QMap<QByteArray, Answer> m_answers;
    QList<QSslCertificate> m_chain;
    QSslKey m_key;
};

#endif
