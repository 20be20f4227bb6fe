// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELSIGNINMETHOD_H
#define VELSIGNINMETHOD_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

#include <velsignin.h>

#include <optional>

// How a server wants to be signed in to, read from its answer: the
// password (Basic), an OAuth 2.0 bearer token, or a way this account type
// cannot sign in (NTLM or Negotiate alone).
namespace VelSignInMethod {

// The authentication schemes a WWW-Authenticate value offers, in lower case
// (several challenges joined by commas, as the network layer joins them).
QList<QByteArray> schemes(const QByteArray &wwwAuthenticate);
bool offersBasic(const QByteArray &wwwAuthenticate);
// The parameters of the first challenge of `scheme` (compared in any case)
// in a WWW-Authenticate value: names in lower case, quoted values unquoted;
// empty when no challenge of that scheme is there. A Bearer challenge may
// name its authority this way ("authorization_uri", "trusted_issuers").
QMap<QByteArray, QByteArray> challengeParameters(const QByteArray &wwwAuthenticate, const QByteArray &scheme);
// The OAuth authority a Bearer challenge names: its "authorization_uri"
// (usually an authorization endpoint below the issuer: the sign-in finds
// the issuer), else "trusted_issuers" when that is an https address; empty
// when it names none.
QUrl bearerAuthority(const QByteArray &wwwAuthenticate);
// Microsoft 365's Exchange hosts, where Basic sign-in is switched off.
bool isMicrosoft365Host(const QString &host);
// The sign-in a server's challenge asks for, the one place that decides it
// for the pages and --check alike: the password where Basic is offered
// (not by Microsoft 365, where it is off) or no challenge came, a bearer
// token where Bearer is offered and Basic will not do; nothing where
// neither can be done.
std::optional<VelSignIn::Kind> signInWanted(const QString &host, const QByteArray &wwwAuthenticate);
// The answer demands a sign-in other than the password: a 401 whose challenges
// offer no Basic, or, from a Microsoft 365 host, any 401, 403 or
// redirection (Basic sign-in no longer works there, even where a challenge
// still names it). A 401 without any challenge is taken as a refused
// password.
bool isUnsupported(const QString &host, int httpStatus, const QByteArray &wwwAuthenticate);

} // namespace VelSignInMethod

#endif
