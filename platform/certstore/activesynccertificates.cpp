// SPDX-License-Identifier: LGPL-2.1-or-later
#include "activesynccertificates.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

// Finds client certificates and their private keys in one folder and serves them by identifier.
// The listing call and the lookups go through installed(), which reads and parses the folder anew
// each time. Nothing is cached, so a changed file counts from the next call on, at the price of a
// full scan. Callers take an identifier from the listing and pass it to the other functions, which
// search with find(). A lookup that fails returns false and leaves its output argument untouched.
Q_LOGGING_CATEGORY(certStore, "platform.certstore")

namespace {

struct Installed
{
    QSslCertificate certificate;
    QSslKey key;
};

// `ok` tells a file that could not be opened from an empty one, since both give empty bytes.
QByteArray readFile(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// QSslKey has to be told the algorithm, so each is tried until one yields a key. No passphrase is
// passed, so an encrypted key ends as a null key too.
QSslKey readKey(const QByteArray &pem)
{
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        // The wrong algorithm gives a null key, without a warning.
        QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            return key;
    }
    return QSslKey();
}

// Every usable certificate of the folder, in file-name order.
QList<Installed> installed()
{
    QList<Installed> found;
    const QDir dir(Activesync::installedCertificatesFolder());
    // Sorting by name fixes which file wins when the same certificate is installed twice, as
    // find() takes the first match.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const QString path = dir.filePath(name);
        // Lower-cased, so "MAIL.P12" is accepted as well.
        const QString suffix = QFileInfo(name).suffix().toLower();
        bool ok = false;
        Installed entry;
        if (suffix == QLatin1String("p12") || suffix == QLatin1String("pfx")) {
            const QByteArray bytes = readFile(path, &ok);
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QList<QSslCertificate> chain;
            // No passphrase is given, so a file protected by one fails here. Further certificates
            // in the file go into `chain`, which is not kept in the entry.
            if (!ok || !QSslCertificate::importPkcs12(&buffer, &entry.key, &entry.certificate, &chain)) {
                qCWarning(certStore) << "left out" << name << ": not a PKCS#12 file without passphrase";
                continue;
            }
        } else if (suffix == QLatin1String("pem") || suffix == QLatin1String("crt")) {
            const QList<QSslCertificate> certificates = QSslCertificate::fromData(readFile(path, &ok), QSsl::Pem);
            if (!ok || certificates.isEmpty()) {
                qCWarning(certStore) << "left out" << name << ": no PEM certificate in it";
                continue;
            }
            // Only the first certificate of a PEM file is used, so the client's own must come
            // before any others.
            entry.certificate = certificates.first();
            // completeBaseName() cuts off just the last suffix: "my.mail.crt" is paired with
            // "my.mail.key".
            const QString keyPath = dir.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".key"));
            if (!QFileInfo::exists(keyPath)) {
                qCWarning(certStore) << "left out" << name << ": no private key beside it";
                continue;
            }
            // If the key file cannot be opened, readKey() gets empty bytes and returns a null key;
            // either sign leads to the entry being left out.
            entry.key = readKey(readFile(keyPath, &ok));
            if (!ok || entry.key.isNull()) {
                qCWarning(certStore) << "left out" << name << ": its key file cannot be read (unreadable, encrypted "
                                        "or not a PEM private key)";
                continue;
            }
        } else {
            continue; // key files and anything else
        }
        if (entry.certificate.isNull()) {
            qCWarning(certStore) << "left out" << name << ": empty certificate";
            continue;
        }
        found.append(entry);
    }
    return found;
}

QByteArray identifierOf(const QSslCertificate &certificate)
{
    // toHex() writes lower-case digits, 64 for a SHA-256 digest. find() compares exactly, so an
    // identifier in upper case does not match.
    return certificate.digest(QCryptographicHash::Sha256).toHex();
}

// A certificate may carry several values for one field; the first is shown.
QString firstOf(const QStringList &values)
{
    return values.isEmpty() ? QString() : values.first();
}

Activesync::CertificateDetails detailsOf(const QSslCertificate &certificate)
{
    Activesync::CertificateDetails details;
    details.identifier = identifierOf(certificate);
    details.primaryText = firstOf(certificate.subjectInfo(QSslCertificate::CommonName));
    if (details.primaryText.isEmpty())
        details.primaryText = firstOf(certificate.subjectInfo(QSslCertificate::Organization));
    details.secondaryText = firstOf(certificate.issuerInfo(QSslCertificate::CommonName));
    if (details.secondaryText.isEmpty())
        details.secondaryText = firstOf(certificate.issuerInfo(QSslCertificate::Organization));
    details.validFrom = certificate.effectiveDate();
    details.validTo = certificate.expiryDate();
    return details;
}

// An empty identifier is refused before the folder is read. `entry` is written only on a match,
// and then receives certificate and key from the same installed entry.
bool find(const QByteArray &identifier, Installed *entry)
{
    if (identifier.isEmpty())
        return false;
    for (const Installed &candidate : installed()) {
        if (identifierOf(candidate.certificate) == identifier) {
            *entry = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

// The environment is read at each call. The folder is only named here, not created.
QString Activesync::installedCertificatesFolder()
{
    const QString configured = qEnvironmentVariable("VEL_CLIENT_CERTIFICATES_DIR");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/velplugin/certificates");
}

// False means that the folder does not exist; true with nothing added means that it holds no
// usable certificate. Entries are appended, so what `list` already held stays in it.
bool Activesync::getInstalledClientCertificatesInfo(QList<CertificateDetails> &list)
{
    const QDir dir(installedCertificatesFolder());
    if (!dir.exists())
        return false;
    for (const Installed &entry : installed())
        list.append(detailsOf(entry.certificate));
    return true;
}

bool Activesync::getCertificateDetails(const QByteArray &identifier, CertificateDetails &details)
{
    Installed entry;
    if (!find(identifier, &entry))
        return false;
    details = detailsOf(entry.certificate);
    return true;
}

// This and getPrivateKey() each scan the folder, so a caller needing both should be ready for the
// second call to fail if the files change in between.
bool Activesync::loadClientCertificate(const QByteArray &identifier, QSslCertificate &certificate)
{
    Installed entry;
    if (!find(identifier, &entry))
        return false;
    certificate = entry.certificate;
    return true;
}

// The timeout is unnamed because nothing here waits. A null key counts as a failure, so true comes
// with a key that is not null.
bool Activesync::getPrivateKey(const QByteArray &identifier, int, QSslKey &key)
{
    Installed entry;
    if (!find(identifier, &entry) || entry.key.isNull())
        return false;
    key = entry.key;
    return true;
}
