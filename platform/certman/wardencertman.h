// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef WARDENCERTMAN_H
#define WARDENCERTMAN_H

#include <QByteArray>
#include <QObject>

// Shows `certificate` (an OpenSSL X509 pointer, as QSslCertificate::handle()
// gives it) to the user and returns when the user has decided, or after
// `timeoutSeconds` (then as a refusal): 0 when the user accepted it, 1 when not.
int warden_certman_gui_check_certificate(void *certificate, int timeoutSeconds);

// Announces each decision while the question's call has not yet returned, for
// callers that must learn the answer from inside a nested event loop.
class WardenCertmanNotifier : public QObject
{
    Q_OBJECT
public:
    static WardenCertmanNotifier *instance();

Q_SIGNALS:
    void questionShown(QObject *dialog);
    // sha256: digest of the certificate's DER encoding; result as returned.
    void answered(const QByteArray &sha256, int result);
};

#endif
