// SPDX-License-Identifier: LGPL-2.1-or-later
#include "checkoauth.h"

#include "checkoptions.h"
#include "checktrust.h"

#include <autodiscoverprotocol.h>
#include <oauthprotocol.h>
#include <veldevicesignin.h>
#include <veloauthclient.h>
#include <velsigninmethod.h>

#include <QEventLoop>

#include <cstdio>

namespace VelCheckCommand {

// Turns a server's Bearer challenge into an access token in two steps meant to run in order.
// authorityFor picks the address to sign in at from the command line, the challenge and the
// provider file, and gives an empty URL with a verdict when it can use none of them. signIn takes
// that address, runs the device code sign-in in a local event loop until it ends, and sorts its
// outcome into a verdict. Neither keeps state between calls, and both leave the caller's Verdict
// untouched on success.
QUrl authorityFor(const CheckOptions &options, const QByteArray &wwwAuthenticate, Verdict *refused)
{
    QUrl authority(options.authority, QUrl::StrictMode);
    if (options.authority.isEmpty()) {
        // As the pages have it: the configured authority, unless the
        // server names another, in the address's domain.
        const QUrl configured(options.configuredAuthority, QUrl::StrictMode);
        const QUrl named = VelSignInMethod::bearerAuthority(wwwAuthenticate);
        // An authority on the configured host is no other one, whatever its path or letter case,
        // so the configured URL then stands. With no configured authority, a valid named one
        // counts as other.
        const bool namesOther = named.isValid()
            && (!configured.isValid() || named.host().compare(configured.host(), Qt::CaseInsensitive) != 0);
        if (namesOther && AutodiscoverProtocol::isInDomain(named.host(), options.email)) {
            authority = named;
        } else if (configured.isValid()) {
            // Also reached when the challenge names a host outside the address's domain: the
            // configured authority then wins without a message. The refusal below needs both a
            // foreign name and nothing configured.
            authority = configured;
        } else if (named.isValid()) {
            // Nothing goes to an authority outside the address's domain
            // unless the user named it.
            *refused = {UnsupportedSignIn,
                        QStringLiteral("the server sends its users to %1 to sign in, which is not in %2: to sign in "
                                       "there, give its issuer with --authority (likely %3)")
                            .arg(named.host(), AutodiscoverProtocol::addressDomain(options.email),
                                 OAuthProtocol::likelyIssuer(named).toDisplayString())};
            return QUrl();
        } else {
            *refused = {UnsupportedSignIn, QStringLiteral("the server wants an OAuth 2.0 token but names no authority "
                                                          "to sign in at: give it with --authority")};
            return QUrl();
        }
    }
    // Checked for the command line, the challenge and the provider file alike. Text that fails the
    // strict parse leaves an empty URL, which has no scheme and so ends here too.
    if (authority.scheme() != QLatin1String("https") || authority.host().isEmpty()) {
        *refused = {UnsupportedSignIn,
                    QStringLiteral("the authority %1 is not an https address").arg(authority.toDisplayString())};
        return QUrl();
    }
    // Filled with just the two fields the tenant replacement works on; the client id plays no part
    // in it.
    VelOAuthClient client;
    client.authority = authority;
    client.tenant = options.tenant;
    return client.tenantAuthority();
}

bool signIn(const CheckOptions &options, const QUrl &authority, CheckTrust &trust, QByteArray *token,
            Verdict *failed)
{
    using Outcome = VelDeviceSignIn::Outcome;
    VelDeviceSignIn signIn;
    // Set before start(), so that the first request already goes by the caller's trust decisions.
    signIn.setTrust(&trust);
    // For the user, not for the report: the code is theirs to type.
    QObject::connect(&signIn, &VelDeviceSignIn::codeReady, &signIn,
                     [](const QString &code, const QUrl &verification, const QUrl &complete, int expiresIn) {
                         // Minutes are rounded up, so that a short life does not show as 0: 900
                         // seconds give 15, 61 give 2.
                         std::fprintf(stderr, "To sign in, open %s in a browser and enter the code %s (valid for %d "
                                              "minutes).\n",
                                      verification.toString(QUrl::FullyEncoded).toLocal8Bit().constData(),
                                      code.toLocal8Bit().constData(), (expiresIn + 59) / 60);
                         if (complete.isValid())
                             std::fprintf(stderr, "Or open %s, which carries the code.\n",
                                          complete.toString(QUrl::FullyEncoded).toLocal8Bit().constData());
                         std::fflush(stderr);
                     });
    QEventLoop loop;
    QObject::connect(&signIn, &VelDeviceSignIn::finished, &loop, &QEventLoop::quit);
    signIn.start({authority, options.clientId, options.scope, QUrl(), options.email});
    // start() can end the sign-in before it returns. The quit() is then already spent on a loop
    // that was not running, and exec() would wait for good.
    if (signIn.isRunning())
        loop.exec();

    const QString detail = signIn.detail();
    switch (signIn.outcome()) {
    case Outcome::SignedIn:
        *token = signIn.tokens().accessToken;
        return true;
    case Outcome::Denied:
    case Outcome::Expired:
    case Outcome::NeedsApproval:
    case Outcome::Blocked:
    case Outcome::WrongAccount:
    case Outcome::WrongUser:
        *failed = {CredentialsRefused, QStringLiteral("the OAuth sign-in at %1 did not succeed: %2")
                                           .arg(authority.toDisplayString(), detail)};
        break;
    // Neither outcome says anything about the credentials, so they must not be reported as
    // refused.
    case Outcome::NoConnection:
    case Outcome::TryLater:
        *failed = {NetworkFailure, QStringLiteral("the OAuth sign-in at %1 failed: %2").arg(authority.toDisplayString(),
                                                                                              detail)};
        break;
    // Outcomes without a case of their own land here, so `failed` is filled on each way to the
    // lines below.
    default:
        *failed = {UnsupportedSignIn, QStringLiteral("the OAuth sign-in at %1 failed: %2")
                                          .arg(authority.toDisplayString(), detail)};
        break;
    }
    if (!signIn.serverDetails().isEmpty())
        failed->text += QStringLiteral(" [%1]").arg(signIn.serverDetails());
    return false;
}

} // namespace VelCheckCommand
