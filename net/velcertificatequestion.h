// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELCERTIFICATEQUESTION_H
#define VELCERTIFICATEQUESTION_H

#include <QByteArray>
#include <QObject>
#include <QSslCertificate>

// How the certificate manager asks the user about a server certificate.
// The page side installs the platform's question (CertManager::setQuestion);
// with none installed nobody is asked, and a certificate that is not
// trusted already is refused.
class VelCertificateQuestion : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Shows `certificate` and returns once the user has decided, or after
    // `timeoutSeconds` as a refusal: true when accepted. It runs an event
    // loop of its own.
    virtual bool ask(const QSslCertificate &certificate, int timeoutSeconds) = 0;

Q_SIGNALS:
    // Each decision as it is taken, before ask() returns, for whoever waits
    // for it inside a nested event loop. `sha256` is the digest of the
    // certificate's DER encoding.
    void answered(const QByteArray &sha256, bool accepted);
};

#endif
