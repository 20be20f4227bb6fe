// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CHECKOAUTH_H
#define CHECKOAUTH_H

#include "checkreport.h"

#include <QByteArray>
#include <QUrl>

namespace VelCheckCommand {

struct CheckOptions;
class CheckTrust;

// The authority to sign in at for a server's Bearer challenge
// (`wwwAuthenticate`): the one given on the command line, else the one the
// challenge names ("authorization_uri", else "trusted_issuers") when its
// host is in the address's domain; --tenant replaces a "common" or
// "organizations" tenant in it. Empty, with the verdict in `refused`, when
// there is none to use.
QUrl authorityFor(const CheckOptions &options, const QByteArray &wwwAuthenticate, Verdict *refused);

// Signs in with the device code at `authority` with the command line's
// client, showing the address and the code on standard error, and waits;
// true with the access token in `token`, else false with the verdict.
bool signIn(const CheckOptions &options, const QUrl &authority, CheckTrust &trust, QByteArray *token,
            Verdict *failed);

} // namespace VelCheckCommand

#endif
