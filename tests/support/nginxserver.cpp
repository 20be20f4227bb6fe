// SPDX-License-Identifier: LGPL-2.1-or-later
#include "nginxserver.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QtTest>

// Runs a private nginx in a temporary folder and reads back what it served. start() fills a
// configuration template, launches nginx and probes the port until a connection succeeds;
// requests() turns the access log in that folder into short strings. The destructor ends a process
// that still runs, giving it five seconds, before the folder is removed with the members.
NginxServer::~NginxServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
}

bool NginxServer::start(const QString &configTemplate, const QStringList &values, const QHostAddress &address,
                        quint16 port, QString *error)
{
    const QString nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin")});
    if (nginx.isEmpty()) {
        *error = QStringLiteral("nginx is not installed");
        return false;
    }
    QFile source(configTemplate);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(configTemplate);
        return false;
    }
    // Each arg() call fills the lowest-numbered marker still in the text, so the run folder takes
    // %1 and the values follow in list order. A value must not hold such a marker itself, or the
    // next call would fill it.
    QString text = QString::fromUtf8(source.readAll()).arg(m_dir.path());
    for (const QString &value : values)
        text = text.arg(value);
    QFile config(m_dir.filePath(QStringLiteral("nginx.conf")));
    if (!config.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1").arg(config.fileName());
        return false;
    }
    config.write(text.toUtf8());
    config.close();

    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(nginx, {QStringLiteral("-p"), m_dir.path(), QStringLiteral("-c"), config.fileName(),
                            QStringLiteral("-e"), m_dir.filePath(QStringLiteral("error.log"))});
    if (!m_process.waitForStarted()) {
        *error = QStringLiteral("nginx did not start");
        return false;
    }
    auto up = [&] {
        QTcpSocket probe;
        probe.connectToHost(address, port);
        return probe.waitForConnected(200);
    };
    // Fifty tries, each a probe of at most 200 ms and a pause of 100 ms, so about 15 seconds at
    // the longest.
    for (int i = 0; i < 50; ++i) {
        if (up())
            return true;
        QTest::qWait(100);
    }
    QFile log(m_dir.filePath(QStringLiteral("error.log")));
    log.open(QIODevice::ReadOnly);
    *error = QStringLiteral("nginx is not listening: ") + QString::fromUtf8(log.readAll());
    return false;
}

QByteArray NginxServer::accessLog() const
{
    QFile log(QDir(m_dir.path()).filePath(QStringLiteral("access.log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

QStringList NginxServer::requests() const
{
    // A log line with "POST /x?Cmd=Sync&User=u HTTP/1.1" 200 becomes "POST Sync 200"; lines that
    // do not match, such as the empty one after the last newline, are skipped.
    static const QRegularExpression line(QStringLiteral("\"(\\w+) ([^ ]*) HTTP/[0-9.]+\" (\\d+)"));
    static const QRegularExpression command(QStringLiteral("[?&]Cmd=(\\w+)"));
    QStringList seen;
    const QList<QByteArray> lines = accessLog().split('\n');
    for (const QByteArray &text : lines) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(text));
        if (!match.hasMatch())
            continue;
        const QRegularExpressionMatch cmd = command.match(match.captured(2));
        seen << QStringLiteral("%1 %2 %3").arg(match.captured(1), cmd.hasMatch() ? cmd.captured(1) : QStringLiteral("-"),
                                               match.captured(3));
    }
    return seen;
}
