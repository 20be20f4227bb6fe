// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef LOCALCONTACTSSEED_H
#define LOCALCONTACTSSEED_H

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// Contacts "on the device" for the contacts tracker of the platform layer:
// one "addressbook TYPE" line each, in a file VEL_CONTACTS_TRACKER names for
// as long as the seed lives (also when a test returns early).
class LocalContactsSeed
{
public:
    explicit LocalContactsSeed(const QByteArray &lines)
    {
        QFile file(m_dir.filePath(QStringLiteral("contacts")));
        m_written = file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size();
        qputenv("VEL_CONTACTS_TRACKER", file.fileName().toLocal8Bit());
    }
    ~LocalContactsSeed() { qunsetenv("VEL_CONTACTS_TRACKER"); }
    LocalContactsSeed(const LocalContactsSeed &) = delete;
    LocalContactsSeed &operator=(const LocalContactsSeed &) = delete;

    bool isWritten() const { return m_written; }

private:
    QTemporaryDir m_dir;
    bool m_written = false;
};

#endif
