// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veldiscovertally.h"

using AutodiscoverProtocol::Finding;

// There is no default label, so a compiler that checks enum switches can point out a new Method
// without a name; None gives a null string.
QString VelDiscoverTally::methodName(Method method)
{
    switch (method) {
    case Method::Autodiscover:
        return QStringLiteral("autodiscover");
    case Method::AutodiscoverV2:
        return QStringLiteral("autodiscover-v2");
    case Method::Srv:
        return QStringLiteral("srv");
    case Method::Probe:
        return QStringLiteral("probe");
    case Method::None:
        break;
    }
    return QString();
}

QString VelDiscoverTally::causeName(Cause cause)
{
    switch (cause) {
    case Cause::CredentialsRefused:
        return QStringLiteral("credentials-refused");
    case Cause::UnsupportedSignIn:
        return QStringLiteral("unsupported-sign-in");
    case Cause::CertificateRefused:
        return QStringLiteral("certificate-refused");
    case Cause::NoConnection:
        return QStringLiteral("no-connection");
    case Cause::DomainNotFound:
        return QStringLiteral("domain-not-found");
    case Cause::NotFound:
        return QStringLiteral("not-found");
    case Cause::None:
        break;
    }
    return QString();
}

// Flags are only set here, so findings add up over the run. HostUnknown changes nothing;
// Unreachable and NothingThere return early, leaving the name resolved but nothing published; the
// rest mark both.
void VelDiscoverTally::note(Finding finding, const QString &host)
{
    if (finding == Finding::HostUnknown)
        return;
    m_resolved = true;
    switch (finding) {
    case Finding::CertificateRefused:
        m_certificateRefused = true;
        break;
    case Finding::NoConnection:
        m_noConnection = true;
        break;
    case Finding::UnsupportedSignIn:
        m_unsupportedSignIn = true;
        // A later host replaces an earlier one.
        m_signInHost = host;
        break;
    case Finding::CredentialsRefused:
        m_credentialsRefused = true;
        break;
    case Finding::Unreachable:
    case Finding::NothingThere:
        return;
    case Finding::HostUnknown:
    case Finding::Published:
        break;
    }
    m_published = true;
}

// The order of the tests ranks the causes, whatever order the replies came in: NoConnection
// followed by CredentialsRefused gives CredentialsRefused. If requests were sent and HostUnknown
// was all that was recorded, the result is DomainNotFound; one NothingThere among them makes it
// NotFound.
VelDiscoverTally::Cause VelDiscoverTally::cause() const
{
    // Without this test a run that sent nothing could fall through to DomainNotFound.
    if (!m_sent)
        return Cause::NoConnection;
    if (m_credentialsRefused)
        return Cause::CredentialsRefused;
    if (m_unsupportedSignIn)
        return Cause::UnsupportedSignIn;
    if (m_certificateRefused)
        return Cause::CertificateRefused;
    if (m_noConnection)
        return Cause::NoConnection;
    if (!m_resolved)
        return Cause::DomainNotFound;
    return Cause::NotFound;
}
