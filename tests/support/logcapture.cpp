// SPDX-License-Identifier: LGPL-2.1-or-later
#include "logcapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

// Captures log messages through a process-wide message handler and drives the network state that
// Qt's bearer layer reports from a script file. The handler is a static function, so it finds the
// living LogCapture through s_current. useScriptedBearerOnline() prepares the plug-in paths and
// the environment before writeBearerScript() creates the configuration manager, since the bearer
// plug-ins are looked up when the first one is made.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QNetworkConfigurationManager>

namespace {
LogCapture *s_current = nullptr;
}

LogCapture::LogCapture()
{
    s_current = this;
    m_previous = qInstallMessageHandler(handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

// Messages are not passed on to the previous handler, so they do not show in the test's output
// while a capture lives.
void LogCapture::handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (s_current)
        s_current->m_lines.append(message);
}

bool writeBearerScript(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    file.close();
    // Two rounds: the first completion may belong to an update (the poll's)
    // that began before the file was written; the second began after it.
    QNetworkConfigurationManager manager;
    for (int round = 0; round < 2; ++round) {
        // Watches before the update is asked for, so a quick completion is not missed.
        QSignalSpy done(&manager, &QNetworkConfigurationManager::updateCompleted);
        manager.updateConfigurations();
        if (!done.wait(5000))
            return false;
    }
    return true;
}

bool useScriptedBearerOnline(const QString &pluginDir, const QString &scriptPath)
{
    // The given folder comes first, and setLibraryPaths() replaces Qt's default plug-in folders,
    // which keeps the system's bearer engines out.
    QStringList paths {pluginDir};
    paths += qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QCoreApplication::setLibraryPaths(paths);
    qputenv("VEL_BEARER_SCRIPT", scriptPath.toLocal8Bit());
    return writeBearerScript(scriptPath, QStringLiteral("capabilities 1\nconfig eth0 wired active\ndefault eth0\n"));
}

QT_WARNING_POP
