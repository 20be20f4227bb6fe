// SPDX-License-Identifier: LGPL-2.1-or-later
#include "hordeserver.h"

#include "testdata.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Drives a Horde server for tests with the scripts and settings kept in the horde test data, whose
// paths hordeFile() builds. available() looks for the installed files and names the first one
// absent, start() hands the script, the users file and the nginx values to BackendServer::start(),
// and administer() runs one PHP command per device action.
QString hordeFile(const QString &name)
{
    return TestData::path(QStringLiteral("horde/") + name);
}

} // namespace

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
    // Configured, migrated and seeded, php-fpm opens its socket.
    const QString socket = QStringLiteral("php-fpm.sock");
    // The socket name serves twice: bare, as the ready file awaited in the run folder, and as a
    // full path for nginx, where it becomes %4 after the run folder (%1) and the two TLS files
    // (%2, %3).
    return BackendServer::start(hordeFile(QStringLiteral("start-horde.sh")), {hordeFile(QStringLiteral("users.json"))},
                                socket, TestData::path(QStringLiteral("nginx-horde.conf")),
                                {TestData::tls(QStringLiteral("hosts.pem")), TestData::tls(QStringLiteral("hosts.key")),
                                 QDir(runFolder()).filePath(socket)},
                                error);
}

bool HordeServer::administer(const QString &action, const QString &deviceId, QString *error)
{
    QProcess php;
    php.setProcessChannelMode(QProcess::MergedChannels);
    php.start(QStringLiteral("php"), {QStringLiteral("-d"), QStringLiteral("error_reporting=E_ERROR"),
                                      hordeFile(QStringLiteral("admin.php")), action, deviceId});
    if (!php.waitForFinished(30000) || php.exitStatus() != QProcess::NormalExit || php.exitCode() != 0) {
        *error = QStringLiteral("admin.php %1 failed: %2").arg(action, QString::fromUtf8(php.readAll()));
        return false;
    }
    return true;
}
