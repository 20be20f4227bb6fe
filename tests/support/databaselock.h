// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef DATABASELOCK_H
#define DATABASELOCK_H

#include <QProcess>
#include <QTemporaryDir>

// Another program holding the accounts database locked (sqlite3 in an
// exclusive transaction), as a busy sync engine would.
class DatabaseLock
{
public:
    DatabaseLock() = default;
    ~DatabaseLock() { release(); }

    // True once the lock is held.
    bool hold();
    // Ends the transaction and the program; true when it ended.
    bool release();

private:
    QTemporaryDir m_dir;
    QProcess m_holder;
};

#endif
