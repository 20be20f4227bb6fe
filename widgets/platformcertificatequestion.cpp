// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platformcertificatequestion.h"

#include <velcertmanager.h>
#include <wardencertman.h>

// Puts the platform's certificate check behind the question interface, turning its result 0 into
// true and other results into false, both in ask() and in the relayed answered signal.
PlatformCertificateQuestion::PlatformCertificateQuestion()
{
    connect(WardenCertmanNotifier::instance(), &WardenCertmanNotifier::answered, this,
            [this](const QByteArray &sha256, int result) { Q_EMIT answered(sha256, result == 0); });
}

PlatformCertificateQuestion *PlatformCertificateQuestion::instance()
{
    // Created at the first call and kept until the process ends.
    static PlatformCertificateQuestion question;
    return &question;
}

bool PlatformCertificateQuestion::ask(const QSslCertificate &certificate, int timeoutSeconds)
{
    return warden_certman_gui_check_certificate(certificate.handle(), timeoutSeconds) == 0;
}

VelTrust *PlatformCertificateQuestion::trust()
{
    // Sets the same object at each call, so repeated calls change nothing; going to the manager
    // directly would skip this step.
    VelUtils::CertManager::instance()->setQuestion(instance());
    return VelUtils::CertManager::instance();
}
