// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CHECKREPORT_H
#define CHECKREPORT_H

#include "velcheckcommand.h"

#include <QJsonObject>
#include <QString>

namespace VelCheckCommand {

struct CheckOptions;
class CheckLog;
class CheckTrust;

// What a check concluded: the exit status and the sentence that says why.
struct Verdict
{
    int status = NetworkFailure;
    QString text;
};

// Prints the end of a check on standard output: the certificates met, the
// settings found (`found`), what the OPTIONS request answered (`answer`),
// what the account's proof found (`proof`: version, policy, folders) and
// the verdict; with --json one document holding these and every event.
void report(const CheckOptions &options, const Verdict &verdict, const QString &cause, const QJsonObject &found,
            const QJsonObject &answer, const QJsonObject &proof, const CheckTrust &trust, const CheckLog &log);

} // namespace VelCheckCommand

#endif
