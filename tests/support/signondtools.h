// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SIGNONDTOOLS_H
#define SIGNONDTOOLS_H

#include <QByteArray>
#include <QList>
#include <QString>

namespace SignOn {
class IdentityInfo;
}

// What a test asks of the signond and the accounts database of its private
// session.
namespace SignondTools {

// The signond process serving this test's bus (0: none running).
qint64 signondPid();
// Whether signond holds `secret` for identity `id` (asked with signond's own
// check; the secret is never read back).
bool secretMatches(quint32 id, const QString &secret);
// The identities signond holds (empty when it does not answer in 10 s).
QList<SignOn::IdentityInfo> identities();
// Whether signond knows identity `id`.
bool identityExists(quint32 id);
// Every byte of the accounts database files, read by another process
// (closing a database file here would drop this process's SQLite locks).
QByteArray databaseBytes();

} // namespace SignondTools

#endif
