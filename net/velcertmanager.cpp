// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velcertmanager.h"

#include "vellogging.h"

#include <activesynccertificates.h>

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>

namespace VelUtils {

namespace {

// How long the platform's question waits for the user, in seconds.
constexpr int QuestionTimeout = 120;
// What getPrivateKey may wait for the user to unlock the key, in seconds.
constexpr int KeyTimeout = 300;

// A certificate may hold several values for one name field. Two units "Mail" and "Ops" become
// "Mail, Ops", and a field that is absent becomes an empty string.
QString field(const QStringList &values)
{
    return values.join(QStringLiteral(", "));
}

QString commonNameOf(const QSslCertificate &certificate)
{
    return field(certificate.subjectInfo(QSslCertificate::CommonName));
}

// Describes the subject or, with `issuer` set, the issuer in one line for the log. Each value is
// quoted, so an empty one stays visible as "".
QString describe(const QSslCertificate &certificate, bool issuer)
{
    auto info = [&](QSslCertificate::SubjectInfo which) {
        return QStringLiteral("\"%1\"").arg(field(issuer ? certificate.issuerInfo(which)
                                                         : certificate.subjectInfo(which)));
    };
    return QStringLiteral("O=%1 CN=%2 L=%3 OU=%4 C=%5 ST=%6")
        .arg(info(QSslCertificate::Organization), info(QSslCertificate::CommonName),
             info(QSslCertificate::LocalityName), info(QSslCertificate::OrganizationalUnitName),
             info(QSslCertificate::CountryName), info(QSslCertificate::StateOrProvinceName));
}

} // namespace

// Built on first use and shared by all who come through here, so one answer about a certificate
// holds for their later connections as well.
CertManager *CertManager::instance()
{
    static CertManager manager;
    return &manager;
}

CertManager::CertManager(QObject *parent)
    : QObject(parent)
{
}

// The SHA-256 of the DER encoding is the key of all digest sets here. It is also what
// VelCertificateQuestion::answered() carries, and ask() compares the two.
QByteArray CertManager::digestOf(const QSslCertificate &certificate)
{
    return certificate.digest(QCryptographicHash::Sha256);
}

// Lets refused certificates be asked about again. Accepted ones stay accepted.
void CertManager::clearRejected()
{
    rejectedDigests.clear();
}

void CertManager::onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    // The question runs a nested event loop, in which the reply may finish and go.
    const QPointer<QNetworkReply> guard(reply);
    // confirm() has to run before the guard is read, because the reply can vanish during the
    // question.
    if (confirm(errors) && guard)
        reply->ignoreSslErrors(errors);
}

// Answers from earlier decisions alone and never asks. One certificate that was not accepted is
// enough for false, and so is an empty list, which gives nothing to agree to.
bool CertManager::accepts(const QList<QSslError> &errors) const
{
    for (const QSslError &error : errors) {
        if (!acceptedDigests.contains(digestOf(error.certificate())))
            return false;
    }
    return !errors.isEmpty();
}

// Like accepts(), but asks about certificates with no decision yet. It does not stop at a refusal:
// for errors of A, A and B with A refused, A is asked about once and B still gets its question.
bool CertManager::confirm(const QList<QSslError> &errors)
{
    bool all = !errors.isEmpty();
    for (const QSslError &error : errors) {
        const QByteArray digest = digestOf(error.certificate());
        if (acceptedDigests.contains(digest))
            continue;
        // Several errors of one certificate: one question, the rest answered from it.
        if (rejectedDigests.contains(digest) || ask(error, digest) != Answer::Accepted)
            all = false;
    }
    return all;
}

// Gets one decision about one certificate, by putting the question or by waiting for one already
// on screen. Both ways run a nested event loop, so other replies and further calls of this method
// can come in before it returns.
CertManager::Answer CertManager::ask(const QSslError &error, const QByteArray &digest)
{
    const QSslCertificate certificate = error.certificate();
    const QString commonName = commonNameOf(certificate);

    if (!m_question) {
        qCWarning(velNet) << Q_FUNC_INFO << "CertManager: nobody to ask about" << commonName << ": refused";
        // This refusal is not recorded, so the same certificate can still be asked about once a
        // question is installed.
        return Answer::Rejected;
    }
    if (askingDigests.contains(digest)) {
        // Another request met this certificate and its question is on screen:
        // wait for that answer instead of asking twice.
        qCDebug(velNet) << Q_FUNC_INFO << "CertManager: waiting for the answer about" << commonName;
        // This loop runs on top of the one inside the first ask(), which cannot return before this
        // one has ended. That is why it waits for answered(), which is emitted while the question
        // is still open.
        QEventLoop loop;
        connect(m_question, &VelCertificateQuestion::answered, &loop, [&](const QByteArray &answered, bool accepted) {
            if (answered != digest)
                return;
            // Recorded here because the first caller gets to its own record() only after this loop
            // has returned. Recording the same answer twice changes nothing.
            record(digest, accepted, commonName);
            loop.quit();
        });
        ++m_asking;
        loop.exec();
        questionClosed();
        return acceptedDigests.contains(digest) ? Answer::Accepted : Answer::Rejected;
    }

    qCCritical(velNet) << Q_FUNC_INFO << "CertManager: ssl error" << int(error.error()) << ":" << error.errorString();
    qCCritical(velNet).noquote() << Q_FUNC_INFO << "Certificate info:";
    qCCritical(velNet).noquote() << Q_FUNC_INFO << QStringLiteral("Subject: ") + describe(certificate, false);
    qCCritical(velNet).noquote() << Q_FUNC_INFO << QStringLiteral(" Issuer: ") + describe(certificate, true);
    qCCritical(velNet) << Q_FUNC_INFO << "  Valid: from" << certificate.effectiveDate().toString(Qt::TextDate) << "to"
                       << certificate.expiryDate().toString(Qt::TextDate);
    qCCritical(velNet) << Q_FUNC_INFO << " Serial:" << certificate.serialNumber();
    qCCritical(velNet) << Q_FUNC_INFO << "Version:" << certificate.version();

    // Must be in the set before the question opens, since its event loop can deliver the same
    // certificate from another request.
    askingDigests.insert(digest);
    ++m_asking;
    const bool accepted = m_question->ask(certificate, QuestionTimeout);
    askingDigests.remove(digest);
    questionClosed();
    qCDebug(velNet) << Q_FUNC_INFO << "User acceptance result for certificate" << commonName << "=" << accepted;
    record(digest, accepted, commonName);
    return accepted ? Answer::Accepted : Answer::Rejected;
}

// Runs `work` at once when no question is open and nothing is waiting, otherwise keeps it in order
// until the last question has closed. It is for work that must not run inside a question's nested
// event loop.
void CertManager::whenNotAsking(QObject *context, std::function<void()> work)
{
    // Work handed over earlier goes first, even when its run is still queued.
    if (m_asking == 0 && m_deferred.isEmpty()) {
        work();
        return;
    }
    m_deferred.append({context, std::move(work)});
}

// Pairs with each ++m_asking. With one request asking and a second waiting for the same answer the
// count goes 2, 1, 0, and only the step to 0 schedules the deferred work.
void CertManager::questionClosed()
{
    --m_asking;
    // Queued: the caller of the question, deep in Qt's reply code, returns first.
    if (m_asking == 0 && !m_deferred.isEmpty())
        QMetaObject::invokeMethod(this, &CertManager::runDeferred, Qt::QueuedConnection);
}

void CertManager::runDeferred()
{
    // Checked anew for each entry, because the work may open a question itself. The rest then
    // stays queued until questionClosed() schedules another run.
    while (m_asking == 0 && !m_deferred.isEmpty()) {
        // Taken off the list before it runs, so work that adds more or gets back here does not run
        // twice. An entry whose context is gone is dropped.
        const Deferred deferred = m_deferred.takeFirst();
        if (deferred.context)
            deferred.work();
    }
}

// Keeps the two sets apart: a digest put into one leaves the other, so the latest decision wins.
void CertManager::record(const QByteArray &digest, bool accepted, const QString &commonName)
{
    if (accepted) {
        qCCritical(velNet) << Q_FUNC_INFO << "CertManager: server certificate" << commonName
                           << "has been accepted by user";
        acceptedDigests.insert(digest);
        rejectedDigests.remove(digest);
    } else {
        qCCritical(velNet) << Q_FUNC_INFO << "CertManager: server certificate" << commonName
                           << "has been rejected by user";
        rejectedDigests.insert(digest);
        acceptedDigests.remove(digest);
    }
}

// Adds the client certificate and its key to `configuration`, loading each once per identifier.
// The configuration is touched only when both are at hand, so a failure leaves it as it was.
void CertManager::applyClientCertificate(QSslConfiguration &configuration, const QByteArray &identifier)
{
    if (identifier.isEmpty())
        return;

    QSslCertificate certificate;
    if (certificateCache.contains(identifier)) {
        qCDebug(velNet) << Q_FUNC_INFO << "Client certificate" << identifier << "has been found in cache";
        certificate = certificateCache.value(identifier);
    } else {
        qCDebug(velNet) << Q_FUNC_INFO << "Loading certificate" << identifier << "...";
        if (!Activesync::loadClientCertificate(identifier, certificate)) {
            qCCritical(velNet) << Q_FUNC_INFO << "Error while loading certificate" << identifier;
            return;
        }
        qCDebug(velNet) << Q_FUNC_INFO << "Certificate" << identifier << "has been loaded";
        // Cached before the key is fetched. If the key fails, the next call finds the certificate
        // here and tries only the key again.
        certificateCache.insert(identifier, certificate);
    }

    QSslKey key;
    if (privateKeyCache.contains(identifier)) {
        qCDebug(velNet) << Q_FUNC_INFO << "Private key for certificate" << identifier << "has been found in cache";
        key = privateKeyCache.value(identifier);
    } else {
        qCDebug(velNet) << Q_FUNC_INFO << "Need private key for certificate" << identifier;
        // A failure is not cached, so the next request with this identifier asks for the key
        // again.
        if (!Activesync::getPrivateKey(identifier, KeyTimeout, key)) {
            qCCritical(velNet) << Q_FUNC_INFO << "Error while retrieving private key for certificate" << identifier;
            return;
        }
        qCDebug(velNet) << Q_FUNC_INFO << "Private key for certificate" << identifier << "has been retrieved";
        privateKeyCache.insert(identifier, key);
    }

    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
}

} // namespace VelUtils
