// SPDX-License-Identifier: LGPL-2.1-or-later
#include "wardencertman.h"

#include "certificatequestiondialog.h"

#include <QCryptographicHash>
#include <QLibrary>
#include <QSslCertificate>

namespace {

// The DER form of an OpenSSL X509 handle, through the libcrypto that the
// network layer has loaded (a handle exists only once it has).
QByteArray derOf(void *x509)
{
    using ToDer = int (*)(void *, unsigned char **);
    using Free = void (*)(void *, const char *, int);
    // Static, so the library and both functions are looked up once per process; a failed lookup is
    // kept as well.
    static QLibrary crypto(QStringLiteral("crypto"), QStringLiteral(VEL_CRYPTO_SOVERSION));
    static const auto toDer = reinterpret_cast<ToDer>(crypto.resolve("i2d_X509"));
    static const auto release = reinterpret_cast<Free>(crypto.resolve("CRYPTO_free"));
    if (!toDer || !release)
        return QByteArray();
    unsigned char *der = nullptr;
    // Given a null `der`, i2d_X509 allocates the buffer itself and leaves it to the caller to
    // free.
    const int length = toDer(x509, &der);
    if (length <= 0)
        return QByteArray();
    // Copies the bytes, which must happen before the buffer is released.
    const QByteArray bytes(reinterpret_cast<const char *>(der), length);
    release(der, __FILE__, __LINE__);
    return bytes;
}

} // namespace

WardenCertmanNotifier *WardenCertmanNotifier::instance()
{
    static WardenCertmanNotifier *notifier = new WardenCertmanNotifier; // lives until the process ends
    return notifier;
}

// Blocks in a nested event loop until the dialog is closed. The two early refusals return before
// the notifier is used, so neither questionShown nor answered is emitted for them.
int warden_certman_gui_check_certificate(void *certificate, int timeoutSeconds)
{
    if (!certificate)
        return 1;
    const QByteArray derBytes = derOf(certificate);
    if (derBytes.isEmpty())
        return 1; // refused: nothing to show
    const QSslCertificate sslCertificate(derBytes, QSsl::Der);

    CertificateQuestionDialog dialog(sslCertificate, timeoutSeconds);
    const QByteArray digest = sslCertificate.digest(QCryptographicHash::Sha256);
    int result = 1;
    // finished is emitted before exec() returns, so listeners get the answer first. A timeout
    // rejects the dialog and so arrives here as 1.
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&result, digest](int code) {
        result = code == MDialog::Accepted ? 0 : 1;
        Q_EMIT WardenCertmanNotifier::instance()->answered(digest, result);
    });
    // Has to come before exec(), which does not return until the question is over.
    Q_EMIT WardenCertmanNotifier::instance()->questionShown(&dialog);
    dialog.exec();
    return result;
}
