// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACTIVESYNCCERTIFICATES_H
#define ACTIVESYNCCERTIFICATES_H

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// The installed client certificates. They live in one folder: the value of
// VEL_CLIENT_CERTIFICATES_DIR, else "velplugin/certificates" under the user's
// data folder. A certificate is installed as a PKCS#12 file without passphrase
// ("*.p12", "*.pfx"), or as a PEM certificate ("NAME.pem" or "NAME.crt") with
// its unencrypted PEM private key beside it ("NAME.key"). Files that cannot be
// read, certificates without their key and other formats are logged (by file
// name) and left out.
namespace Activesync {

struct CertificateDetails
{
    QByteArray identifier; // SHA-256 of the certificate, hex: stable across renames
    QString primaryText; // subject's common name (or organisation, or file name)
    QString secondaryText; // issuer's common name (or organisation)
    QDateTime validFrom;
    QDateTime validTo;
};

QString installedCertificatesFolder();

bool getInstalledClientCertificatesInfo(QList<CertificateDetails> &list);
bool getCertificateDetails(const QByteArray &identifier, CertificateDetails &details);
bool loadClientCertificate(const QByteArray &identifier, QSslCertificate &certificate);
// `timeoutSeconds` bounds any wait for the user to unlock the key; keys here
// are never locked.
bool getPrivateKey(const QByteArray &identifier, int timeoutSeconds, QSslKey &key);

} // namespace Activesync

#endif
