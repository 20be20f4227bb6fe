// SPDX-License-Identifier: LGPL-2.1-or-later
#include "databaselock.h"

#include <QFileInfo>
#include <QTest>

bool DatabaseLock::hold()
{
    // sqlite3 touches a file once the transaction has the lock: waited for,
    // not guessed.
    const QString locked = m_dir.filePath(QStringLiteral("locked"));
    m_holder.start(QStringLiteral("sqlite3"), {qEnvironmentVariable("ACCOUNTS") + QStringLiteral("/accounts.db")});
    if (!m_holder.waitForStarted())
        return false;
    m_holder.write(QStringLiteral("BEGIN EXCLUSIVE;\n.shell touch '%1'\n").arg(locked).toUtf8());
    return QTest::qWaitFor([&] { return QFileInfo::exists(locked); }, 20000);
}

bool DatabaseLock::release()
{
    if (m_holder.state() == QProcess::NotRunning)
        return true;
    m_holder.write("COMMIT;\n.quit\n");
    return m_holder.waitForFinished(20000);
}
