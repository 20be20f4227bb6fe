// SPDX-License-Identifier: LGPL-2.1-or-later
#include "hordeserver.h"

#include "testdata.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString hordeScript(const QString &name)
{
    return TestData::path(QStringLiteral("horde/") + name);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

HordeServer::~HordeServer()
{
    if (m_php.state() != QProcess::NotRunning) {
        m_php.terminate();
        m_php.waitForFinished(5000);
    }
}

bool HordeServer::available(QString *why)
{
    for (const char *path : {"/usr/share/horde/rpc.php", "/usr/share/php/Horde/ActiveSync.php", "/usr/sbin/php-fpm8.2"}) {
        if (!QFileInfo::exists(QLatin1String(path))) {
            *why = QStringLiteral("%1 is not installed (php-horde, php-horde-activesync, php-fpm)").arg(QLatin1String(path));
            return false;
        }
    }
    return true;
}

bool HordeServer::start(QString *error)
{
    const QString socket = m_dir.filePath(QStringLiteral("php-fpm.sock"));
    m_php.setProcessChannelMode(QProcess::MergedChannels);
    m_php.start(hordeScript(QStringLiteral("start-horde.sh")),
                {m_dir.path(), hordeScript(QStringLiteral("users.json"))});
    // Configured, migrated and seeded, php-fpm opens its socket.
    const QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(socket)) {
        if (m_php.state() == QProcess::NotRunning || deadline.hasExpired()) {
            *error = QStringLiteral("Horde did not start: %1 %2")
                         .arg(QString::fromUtf8(m_php.readAll()),
                              QString::fromUtf8(readFile(m_dir.filePath(QStringLiteral("setup.log"))).right(4000)));
            return false;
        }
        m_php.waitForFinished(50);
    }
    return m_nginx.start(TestData::path(QStringLiteral("nginx-horde.conf")),
                         {TestData::tls(QStringLiteral("hosts.pem")), TestData::tls(QStringLiteral("hosts.key")), socket},
                         QHostAddress(QStringLiteral("127.0.0.4")), 443, error);
}

bool HordeServer::administer(const QString &action, const QString &deviceId, QString *error)
{
    QProcess php;
    php.setProcessChannelMode(QProcess::MergedChannels);
    php.start(QStringLiteral("php"), {QStringLiteral("-d"), QStringLiteral("error_reporting=E_ERROR"),
                                      hordeScript(QStringLiteral("admin.php")), action, deviceId});
    if (!php.waitForFinished(30000) || php.exitStatus() != QProcess::NormalExit || php.exitCode() != 0) {
        *error = QStringLiteral("admin.php %1 failed: %2").arg(action, QString::fromUtf8(php.readAll()));
        return false;
    }
    return true;
}

QStringList HordeServer::requests() const
{
    // nginx's combined format: "METHOD /path?query HTTP/1.1" STATUS
    static const QRegularExpression line(QStringLiteral("\"(\\w+) ([^ ]*) HTTP/[0-9.]+\" (\\d+)"));
    static const QRegularExpression command(QStringLiteral("[?&]Cmd=(\\w+)"));
    QStringList seen;
    const QList<QByteArray> lines = m_nginx.accessLog().split('\n');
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

QByteArray HordeServer::activeSyncLog() const
{
    return readFile(m_dir.filePath(QStringLiteral("activesync.log")));
}
