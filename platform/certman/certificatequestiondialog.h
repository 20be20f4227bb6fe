// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CERTIFICATEQUESTIONDIALOG_H
#define CERTIFICATEQUESTIONDIALOG_H

#include <mdialog.h>

#include <QSslCertificate>

class QTimer;

// The question about one untrusted server certificate: subject, issuer,
// validity, SHA-256 fingerprint and what is wrong with it. Accept is the Yes
// button ("wardenAcceptButton"), Reject the No button ("wardenRejectButton").
class CertificateQuestionDialog : public MDialog
{
    Q_OBJECT
public:
    CertificateQuestionDialog(const QSslCertificate &certificate, int timeoutSeconds);

    // What is wrong with the certificate, in words, judged by itself (the host
    // it was presented for is not known here).
    static QStringList problems(const QSslCertificate &certificate, const QDateTime &now);
};

#endif
