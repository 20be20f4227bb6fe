// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CHECKOPTIONS_H
#define CHECKOPTIONS_H

#include <QString>
#include <QStringList>

class QTextStream;

namespace VelCheckCommand {

// What the command line asked for.
struct CheckOptions
{
    QString email;
    QString user;
    QString domain;
    QString host; // empty: discover
    int port = 0;
    bool tls = true;
    QString certificate;
    QString acceptFingerprint;
    bool json = false;
    bool allowPlain = false;
    bool acceptPolicy = false; // acknowledge a policy that asks something of the device
    // The OAuth 2.0 client to sign in with where the server wants a token;
    // without a client id there is none.
    QString clientId;
    QString tenant;
    QString scope;
    QString authority; // --authority: wins over any other
    // The provider file's: where the server names no authority of its own
    // (the hosted service's challenge names the service's own).
    QString configuredAuthority;
    QString hostedServer; // the hosted service's host, also asked by Autodiscover v2
};

// Reads the command line, and the password from standard input (without
// echo on a terminal; none needed with an OAuth client id); -1 to go on,
// else the exit status (help printed, or a usage error reported). Without
// --client-id, the OAuth client is the provider file's, when it names one.
int parseOptions(const QStringList &arguments, CheckOptions *options, QString *password);

// --server's value: "HOST", "HOST:PORT", "[IPv6]" or "[IPv6]:PORT", a host
// name or an IP address and a port of digits in 1-65535. False, with the
// usage message in `error`, for anything else.
bool parseServer(const QString &value, int defaultPort, QString *host, int *port, QString *error);

// "velplugin: MESSAGE" and where to find help, on standard error.
void usageError(const QString &message);
// Standard output, for the report.
QTextStream &out();

} // namespace VelCheckCommand

#endif
