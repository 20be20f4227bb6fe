// SPDX-License-Identifier: LGPL-2.1-or-later
#include "sogoserver.h"

#include "testdata.h"

#include <QFileInfo>

// Probes fixed paths for the programs the server is built from, while start() leaves the running
// to BackendServer and does not repeat the probe.
bool SogoServer::available(QString *why)
{
    // PostgreSQL is looked for under its version 15 directory, so another major version alone
    // counts as missing.
    for (const char *path : {"/usr/sbin/sogod", "/usr/lib/GNUstep/SOGo/ActiveSync.SOGo",
                             "/usr/lib/postgresql/15/bin/postgres", "/usr/bin/memcached", "/usr/sbin/dovecot"}) {
        if (!QFileInfo::exists(QLatin1String(path))) {
            *why = QStringLiteral("%1 is not installed (sogo, sogo-activesync, postgresql, memcached, dovecot-imapd)")
                       .arg(QLatin1String(path));
            // The first missing path ends the search; `why` must not be null here, and stays
            // untouched on success.
            return false;
        }
    }
    return true;
}

bool SogoServer::start(QString *error)
{
    // The qualifier is needed: this class's one-argument start() hides the base class's.
    return BackendServer::start(TestData::path(QStringLiteral("sogo/start-sogo.sh")), {}, QStringLiteral("ready"),
                                TestData::path(QStringLiteral("nginx-sogo.conf")),
                                {TestData::tls(QStringLiteral("hosts.pem")), TestData::tls(QStringLiteral("hosts.key"))},
                                error);
}
