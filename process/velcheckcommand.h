// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELCHECKCOMMAND_H
#define VELCHECKCOMMAND_H

// `velplugin --check EMAIL ...`: the Autodiscover and credentials check of
// the pages, from the command line, reporting every step. Needs no display
// and no D-Bus.
#include <QString>

namespace VelCheckCommand {

enum ExitStatus {
    Confirmed = 0,
    CredentialsRefused = 1,
    ServerNotFound = 2,
    NetworkFailure = 3,
    UnsupportedSignIn = 4,
    Usage = 64
};

bool isRequested(int argc, char **argv);
// The lines the plug-in's --help gives the check.
QString helpSummary();

// --server's value: "HOST", "HOST:PORT", "[IPv6]" or "[IPv6]:PORT", a host
// name or an IP address and a port of digits in 1-65535. False, with the
// usage message in `error`, for anything else.
bool parseServer(const QString &value, int defaultPort, QString *host, int *port, QString *error);
int run(int &argc, char **argv);

} // namespace VelCheckCommand

#endif
