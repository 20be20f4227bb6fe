// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELCERTMANAGER_H
#define VELCERTMANAGER_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslCertificate>
#include <QSslError>
#include <QSslKey>

#include "velcertificatequestion.h"
#include "veltrust.h"

#include <functional>

class QNetworkReply;
class QSslConfiguration;

namespace VelUtils {

// Decides about server certificates with TLS errors by asking the user once
// per certificate, and supplies the chosen client certificate and its key.
//
// One per process: the user's answers and the loaded client certificates
// hold for every request of the process, whichever page sends it.
class CertManager : public QObject, public VelTrust
{
    Q_OBJECT
public:
    static CertManager *instance();
    explicit CertManager(QObject *parent = nullptr);

    // Forgets the certificates the user rejected, so that they are asked about again.
    void clearRejected();
    // Who asks the user (not owned); none: nobody, and what is not trusted
    // already is refused.
    void setQuestion(VelCertificateQuestion *question) { m_question = question; }
    VelCertificateQuestion *question() const { return m_question; }

    // Hosts the user allowed to receive the password over plain HTTP; the
    // consent holds for the rest of the process.
    bool allowsPlainHttp(const QString &host) override { return plainHttpHosts.contains(host.toLower()); }
    void allowPlainHttp(const QString &host) override { plainHttpHosts.insert(host.toLower()); }
    // Puts the client certificate `identifier` and its private key into
    // `configuration`; an empty identifier, or one that cannot be loaded,
    // leaves it untouched.
    void applyClientCertificate(QSslConfiguration &configuration, const QByteArray &identifier) override;

    // Certificates are told apart by the SHA-256 digest of their DER encoding.
    static QByteArray digestOf(const QSslCertificate &certificate);

    // The platform's question returns only when the user has answered, so
    // its event loop runs inside the reply's sslErrors handling: whatever
    // ends or deletes a request then would pull the reply out from under
    // Qt. Engines hand such work to whenNotAsking(), which runs it at once
    // when no question is open, and otherwise after the last open question
    // was answered and its caller returned; work whose `context` is gone by
    // then is dropped.
    bool isAsking() const { return m_asking > 0; }
    void whenNotAsking(QObject *context, std::function<void()> work) override;
    int deferredCount() const { return m_deferred.size(); }

    // Whether the user accepted the certificate of every one of `errors`.
    bool accepts(const QList<QSslError> &errors) const;
    bool trusts(const QUrl &, const QList<QSslError> &errors) override { return accepts(errors); }
    // Asks about each certificate of `errors` not yet answered, in a nested
    // question, once per certificate however many requests meet it; true
    // when all are accepted.
    bool confirm(const QList<QSslError> &errors) override;

public Q_SLOTS:
    // For a network access manager's sslErrors: the reply goes on when
    // every certificate is accepted, asking as confirm() does.
    void onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    enum class Answer { Unknown, Accepted, Rejected };
    Answer ask(const QSslError &error, const QByteArray &digest);
    void record(const QByteArray &digest, bool accepted, const QString &commonName);
    void questionClosed();
    void runDeferred();

    QSet<QByteArray> acceptedDigests;
    QSet<QByteArray> rejectedDigests;
    QSet<QByteArray> askingDigests; // questions on screen now
    QSet<QString> plainHttpHosts;
    QMap<QByteArray, QSslCertificate> certificateCache;
    QMap<QByteArray, QSslKey> privateKeyCache;

    struct Deferred
    {
        QPointer<QObject> context;
        std::function<void()> work;
    };
    QPointer<VelCertificateQuestion> m_question;
    int m_asking = 0; // open questions, and waits for one
    QList<Deferred> m_deferred;
};

} // namespace VelUtils

#endif
