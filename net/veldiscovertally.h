// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELDISCOVERTALLY_H
#define VELDISCOVERTALLY_H

#include "autodiscoverprotocol.h"

#include <QObject>
#include <QString>

// What a discovery run's requests ended with, kept to say why the run
// found no server, and whether the domain published anything at all (when
// it did not, the likely hosts are asked).
class VelDiscoverTally
{
    Q_GADGET
public:
    // How a run found the server.
    enum class Method { None, Autodiscover, AutodiscoverV2, Srv, Probe };
    // Why a run found none, the most telling first.
    enum class Cause {
        None,
        CredentialsRefused, // an Autodiscover endpoint refused the user name or password (401, Basic)
        UnsupportedSignIn,  // a sign-in other than Basic demanded (see VelSignInMethod)
        CertificateRefused, // a server certificate was refused
        NoConnection,       // connections reset or stalled, or nothing could be sent
        DomainNotFound,     // no name of the domain resolves
        NotFound,           // nothing usable published, and nothing found by probing
    };
    Q_ENUM(Method)
    Q_ENUM(Cause)
    // The names the command-line check prints.
    static QString methodName(Method method);
    static QString causeName(Cause cause);

    // A request went out.
    void sent() { m_sent = true; }
    // What a candidate's or SRV target's reply said, and who answered.
    void note(AutodiscoverProtocol::Finding finding, const QString &host);
    // Some name of the domain exists.
    void resolved() { m_resolved = true; }
    // Something is there (an answer without a server, a loop, a question
    // about another host): the likely hosts are not asked.
    void published() { m_resolved = m_published = true; }
    // A request stalled twice.
    void stalled() { m_resolved = m_noConnection = m_published = true; }

    bool anySent() const { return m_sent; }
    bool anyPublished() const { return m_published; }
    // The host that demanded a sign-in other than Basic.
    QString signInHost() const { return m_signInHost; }
    Cause cause() const;

private:
    bool m_published = false;
    bool m_resolved = false;
    bool m_sent = false;
    bool m_credentialsRefused = false;
    bool m_unsupportedSignIn = false;
    QString m_signInHost;
    bool m_certificateRefused = false;
    bool m_noConnection = false;
};

#endif
