// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef PLATFORMCERTIFICATEQUESTION_H
#define PLATFORMCERTIFICATEQUESTION_H

#include <velcertificatequestion.h>

class VelTrust;

// The platform's certificate question (the certificate manager's dialog),
// as the certificate manager asks it.
class PlatformCertificateQuestion : public VelCertificateQuestion
{
    Q_OBJECT
public:
    // The one question of the process.
    static PlatformCertificateQuestion *instance();
    // The trust the pages hand their engines: the certificate manager of
    // the process, asking with this question.
    static VelTrust *trust();

    bool ask(const QSslCertificate &certificate, int timeoutSeconds) override;

private:
    PlatformCertificateQuestion();
};

#endif
