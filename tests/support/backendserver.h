// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef BACKENDSERVER_H
#define BACKENDSERVER_H

#include "nginxserver.h"

#include <QProcess>
#include <QTemporaryDir>

// A real server that a test runs behind nginx, for tests in a network and
// mount namespace of their own (tests/net/run-in-netns.sh): a start script
// that keeps it up until it is stopped, and nginx in front.
class BackendServer
{
public:
    BackendServer() = default;
    virtual ~BackendServer();
    BackendServer(const BackendServer &) = delete;
    BackendServer &operator=(const BackendServer &) = delete;

    // The requests nginx has answered: "METHOD Cmd STATUS" each, in order.
    QStringList requests() const { return m_nginx.requests(); }
    // A file the server wrote in its run folder (a log), empty when none.
    QByteArray runFile(const QString &name) const;

protected:
    // Runs `script` with the run folder and `arguments`, waits until the
    // run folder holds `ready`, then starts nginx from the template
    // `nginxConfig` with `nginxValues` on 127.0.0.4:443 (mail.example.test).
    // On failure `error` says why, with the script's output.
    bool start(const QString &script, const QStringList &arguments, const QString &ready, const QString &nginxConfig,
               const QStringList &nginxValues, QString *error);
    QString runFolder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QProcess m_script;
    NginxServer m_nginx;
};

#endif
