// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELCHECKCOMMAND_H
#define VELCHECKCOMMAND_H

// `velplugin --check EMAIL ...`: the Autodiscover and credentials check of
// the pages, from the command line, reporting every step. Needs no display
// and no D-Bus.
#include <QString>

namespace VelCheckCommand {

constexpr char Program[] = "velplugin";

enum ExitStatus {
    Confirmed = 0,
    CredentialsRefused = 1,
    ServerNotFound = 2,
    NetworkFailure = 3,
    UnsupportedSignIn = 4,
    AccountRefused = 5, // confirmed by OPTIONS, refused at Provision or FolderSync
    PolicyNotAccepted = 6, // a security policy that asks something of the device, not accepted
    Usage = 64
};

bool isRequested(int argc, char **argv);
// The lines the plug-in's --help gives the check.
QString helpSummary();

int run(int &argc, char **argv);

} // namespace VelCheckCommand

#endif
