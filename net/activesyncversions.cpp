// SPDX-License-Identifier: LGPL-2.1-or-later
#include "activesyncversions.h"

#include <QVersionNumber>

namespace ActiveSyncVersions {

// Matches a server's list of protocol versions against our own. choose() walks spoken() from the
// top and returns the first entry that offered() also holds, so the order of this list is the
// order of preference.
const QStringList &spoken()
{
    static const QStringList versions {QStringLiteral("16.1"), QStringLiteral("16.0"), QStringLiteral("14.1"),
                                       QStringLiteral("14.0"), QStringLiteral("12.1")};
    return versions;
}

QStringList offered(const QByteArray &header)
{
    QStringList versions;
    for (const QByteArray &piece : header.split(',')) {
        const QString version = QString::fromLatin1(piece.trimmed());
        if (!version.isEmpty())
            versions << version;
    }
    return versions;
}

bool atLeast(const QString &a, const QString &b)
{
    // Compared number by number, not as text: "14.10" is above "14.9".
    return QVersionNumber::fromString(a) >= QVersionNumber::fromString(b);
}

QString choose(const QByteArray &header, const QString &below)
{
    const QStringList theirs = offered(header);
    for (const QString &version : spoken()) {
        // An equal version is skipped too. With "12.1,14.0" offered, an empty `below` gives
        // "14.0", and "14.0" as `below` gives "12.1".
        if (!below.isEmpty() && atLeast(version, below))
            continue;
        for (const QString &offer : theirs) {
            // "14.1" and "14.10" differ; "16.1" and "16.1.0" do not; "16.1x" is no version.
            int end = 0;
            const QVersionNumber number = QVersionNumber::fromString(offer, &end);
            // The result is our own spelling: an offered "16.1.0" returns "16.1".
            if (end == offer.size() && number.normalized() == QVersionNumber::fromString(version).normalized())
                return version;
        }
    }
    return QString();
}

} // namespace ActiveSyncVersions
