#ifndef TLSSERVER_H
#define TLSSERVER_H

#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

// An HTTPS server on loopback, port 0: answers every request with 200 "ok".
// It can demand a client certificate signed by a given authority.
class TlsServer : public QTcpServer
{
    Q_OBJECT
public:
    // chainFile: PEM, the server certificate first; keyFile: its PEM key.
    TlsServer(const QString &chainFile, const QString &keyFile, QObject *parent = nullptr);

    // Clients must present a certificate that `authority` signed.
    void requireClientCertificate(const QSslCertificate &authority);
    QUrl url(const QString &path = QStringLiteral("/")) const;

    int requests = 0;
    QList<QSslCertificate> clientCertificates; // as presented, one per request

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QList<QSslCertificate> m_chain;
    QSslKey m_key;
    QList<QSslCertificate> m_clientAuthorities;
};

#endif
