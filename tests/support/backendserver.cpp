// SPDX-License-Identifier: LGPL-2.1-or-later
#include "backendserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Runs a start script and then nginx in front of it, both tied to this object's life. start()
// gives the script the run folder as its first argument, polls that folder for the ready file and
// only then launches nginx; runFile() reads from the same folder. The destructor asks a script
// that still runs to terminate and waits up to ten seconds for it.
BackendServer::~BackendServer()
{
    if (m_script.state() != QProcess::NotRunning) {
        m_script.terminate();
        m_script.waitForFinished(10000);
    }
}

QByteArray BackendServer::runFile(const QString &name) const
{
    QFile file(QDir(m_dir.path()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool BackendServer::start(const QString &script, const QStringList &arguments, const QString &ready,
                          const QString &nginxConfig, const QStringList &nginxValues, QString *error)
{
    m_script.setProcessChannelMode(QProcess::MergedChannels);
    m_script.start(script, QStringList {m_dir.path()} + arguments);
    const QString readyPath = QDir(m_dir.path()).filePath(ready);
    const QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(readyPath)) {
        if (m_script.state() == QProcess::NotRunning || deadline.hasExpired()) {
            *error = QStringLiteral("%1 did not start the server: %2\n%3")
                         .arg(script, QString::fromUtf8(m_script.readAll()),
                              QString::fromUtf8(runFile(QStringLiteral("setup.log")).right(4000)));
            return false;
        }
        // Doubles as the pause between two looks at the folder, cut short as soon as the script
        // ends.
        m_script.waitForFinished(50);
    }
    return m_nginx.start(nginxConfig, nginxValues, QHostAddress(QStringLiteral("127.0.0.4")), 443, error);
}
