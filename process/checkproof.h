// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CHECKPROOF_H
#define CHECKPROOF_H

#include "checkreport.h"

#include <velaccountproof.h>

#include <QJsonObject>

namespace VelCheckCommand {

class CheckLog;
class CheckTrust;

// The device id a check shows the server: the same for every check of one
// address from this machine, so that checking again does not add a device.
QString checkDeviceId(const QString &email);

// After a confirmed OPTIONS check: the account's first commands (Provision
// when demanded, FolderSync), as set-up does. A policy that asks anything
// of the device is acknowledged (as partly met) only with `acceptPolicy`.
// `result` gets the version, the policy and the folders.
Verdict proveAccount(const VelAccountProof::Server &server, bool acceptPolicy, CheckTrust &trust, CheckLog &log,
                     QJsonObject *result);

} // namespace VelCheckCommand

#endif
