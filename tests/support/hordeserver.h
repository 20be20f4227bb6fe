// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef HORDESERVER_H
#define HORDESERVER_H

#include "backendserver.h"

// Debian's Horde with its ActiveSync server (php-fpm) behind nginx on
// https://mail.example.test: the users of tests/data/horde/users.json,
// their permissions and policies.
class HordeServer : public BackendServer
{
public:
    // Whether Horde is installed here; `why` says what is missing.
    static bool available(QString *why);
    bool start(QString *error);
    // What Horde's ActiveSync administration does to a device: "block",
    // "unblock" or "wipe".
    bool administer(const QString &action, const QString &deviceId, QString *error);
    QByteArray activeSyncLog() const { return runFile(QStringLiteral("activesync.log")); }
};

#endif
