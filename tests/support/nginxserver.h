// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef NGINXSERVER_H
#define NGINXSERVER_H

#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// nginx run privately for a test: its configuration is a template from
// tests/data whose %1 is the run folder and %2, %3, ... the given values.
class NginxServer
{
public:
    NginxServer() = default;
    ~NginxServer();
    NginxServer(const NginxServer &) = delete;
    NginxServer &operator=(const NginxServer &) = delete;

    // Starts nginx and waits until it accepts connections on `address`:`port`.
    // On failure `error` says why (nginx's own error log included).
    bool start(const QString &configTemplate, const QStringList &values, const QHostAddress &address, quint16 port,
               QString *error);
    QString runFolder() const { return m_dir.path(); }
    QByteArray accessLog() const;
    // The requests of the access log (nginx writes a line once it has
    // answered): "METHOD Cmd STATUS" each, Cmd from the query or "-".
    QStringList requests() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

#endif
