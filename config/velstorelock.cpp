// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velstorelock.h"

#include "vellogging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

VelStoreLock::VelStoreLock(QObject *parent)
    : QObject(parent)
    , m_retry(new QTimer(this))
{
    m_retry->setInterval(RetryMs);
    connect(m_retry, &QTimer::timeout, this, [this] {
        if (tryLock()) {
            m_retry->stop();
            Q_EMIT acquired();
        } else if (QDateTime::currentMSecsSinceEpoch() >= m_deadline) {
            m_retry->stop();
            qCWarning(velConfig) << "VelStoreLock: another set-up held" << path() << "too long";
            Q_EMIT timedOut();
        }
    });
}

VelStoreLock::~VelStoreLock()
{
    release();
}

QString VelStoreLock::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/velplugin/store.lock");
}

bool VelStoreLock::tryLock()
{
    if (m_fd < 0) {
        QDir().mkpath(QFileInfo(path()).path());
        m_fd = ::open(QFile::encodeName(path()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            qCWarning(velConfig) << "VelStoreLock: cannot open" << path() << strerror(errno);
            return false;
        }
    }
    m_locked = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    return m_locked;
}

void VelStoreLock::acquire()
{
    m_deadline = QDateTime::currentMSecsSinceEpoch() + m_boundMs;
    // Tried at once, then again until it is free: flock() tells nobody when.
    if (tryLock())
        QTimer::singleShot(0, this, &VelStoreLock::acquired);
    else
        m_retry->start();
}

void VelStoreLock::release()
{
    m_retry->stop();
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
    m_locked = false;
}
