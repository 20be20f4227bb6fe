// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACTIVESYNCVERSIONS_H
#define ACTIVESYNCVERSIONS_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// The ActiveSync protocol versions this plug-in and the sync engine speak,
// and which of them a server's offer leads to.
namespace ActiveSyncVersions {

// Highest first: 16.1, 16.0, 14.1, 14.0, 12.1.
const QStringList &spoken();
// The versions of a "MS-ASProtocolVersions" value ("2.5,12.0,12.1,14.0"),
// as the server wrote them.
QStringList offered(const QByteArray &header);
// The highest version both sides speak that is below `below` (empty: any);
// empty when there is none.
QString choose(const QByteArray &header, const QString &below = QString());
// Whether version `a` is at least `b` ("14.1" >= "14.0").
bool atLeast(const QString &a, const QString &b);

} // namespace ActiveSyncVersions

#endif
