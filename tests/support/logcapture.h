// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every message logged while it lives (one at a time).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    QStringList lines() const { return m_lines; }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message);
    QStringList m_lines;
    QtMessageHandler m_previous;
};

// Writes the scripted bearer engine's state and waits until the network
// configuration manager has read it.
bool writeBearerScript(const QString &path, const QString &text);

// Makes the scripted bearer engine in `pluginDir` the only one (the plug-in
// folders of QT_PLUGIN_PATH stay found), reading `scriptPath`, and reports
// a wired network that is up.
bool useScriptedBearerOnline(const QString &pluginDir, const QString &scriptPath);

#endif
