// SPDX-License-Identifier: LGPL-2.1-or-later
#include "wardencertman.h"

#include "certificatequestiondialog.h"

#include <QCryptographicHash>
#include <QSslCertificate>

#include <openssl/x509.h>

WardenCertmanNotifier *WardenCertmanNotifier::instance()
{
    static WardenCertmanNotifier *notifier = new WardenCertmanNotifier; // lives until the process ends
    return notifier;
}

int warden_certman_gui_check_certificate(void *certificate, int timeoutSeconds)
{
    if (!certificate)
        return 1;
    auto *x509 = static_cast<X509 *>(certificate);
    unsigned char *der = nullptr;
    const int length = i2d_X509(x509, &der);
    if (length <= 0)
        return 1;
    const QByteArray derBytes(reinterpret_cast<const char *>(der), length);
    OPENSSL_free(der);
    const QSslCertificate sslCertificate(derBytes, QSsl::Der);

    CertificateQuestionDialog dialog(sslCertificate, timeoutSeconds);
    const QByteArray digest = sslCertificate.digest(QCryptographicHash::Sha256);
    int result = 1;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&result, digest](int code) {
        result = code == MDialog::Accepted ? 0 : 1;
        Q_EMIT WardenCertmanNotifier::instance()->answered(digest, result);
    });
    Q_EMIT WardenCertmanNotifier::instance()->questionShown(&dialog);
    dialog.exec();
    return result;
}
