// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef AUTHCREDENTIALS_H
#define AUTHCREDENTIALS_H

#include "velsettings.h"

#include <QByteArray>
#include <QStringList>

namespace VelUtils {

// The user names to sign in with, best first: the one the user typed; with
// none, the whole e-mail address (what most servers want), then the part
// before "@". Empty when there is neither.
QStringList userNameCandidates(const VelUtils::Settings &settings);

// The Basic-authentication token of `userName` with the record's domain and
// password: Base64 of "DOMAIN\user:password" (or "user:password" without a
// domain), in Latin-1 when it fits, else in UTF-8. A secret: never log it.
// Empty without a password: nothing to sign in with (a server would count
// an empty one as a failed attempt).
QByteArray authCredentials(const VelUtils::Settings &settings, const QString &userName);
// The same for the first of the record's user name candidates.
QByteArray authCredentials(const VelUtils::Settings &settings);

} // namespace VelUtils

#endif
