// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef HORDESERVER_H
#define HORDESERVER_H

#include "nginxserver.h"

#include <QProcess>
#include <QTemporaryDir>

// Debian's Horde with its ActiveSync server, behind nginx on
// https://mail.example.test (127.0.0.4:443), for tests that run in a
// network and mount namespace of their own (tests/net/run-in-netns.sh):
// the users of tests/data/horde/users.json, their permissions and policies.
class HordeServer
{
public:
    HordeServer() = default;
    ~HordeServer();
    HordeServer(const HordeServer &) = delete;
    HordeServer &operator=(const HordeServer &) = delete;

    // Whether Horde is installed here; `why` says what is missing.
    static bool available(QString *why);
    // On failure `error` says why, with Horde's own log.
    bool start(QString *error);
    // What Horde's ActiveSync administration does to a device: "block",
    // "unblock" or "wipe".
    bool administer(const QString &action, const QString &deviceId, QString *error);
    // The requests nginx saw: "METHOD Cmd STATUS" each, in order.
    QStringList requests() const;
    // Horde's ActiveSync log, for a failure's message.
    QByteArray activeSyncLog() const;

private:
    QTemporaryDir m_dir;
    QProcess m_php;
    NginxServer m_nginx;
};

#endif
