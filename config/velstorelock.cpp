// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velstorelock.h"

#include "vellogging.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Takes an exclusive file lock by polling from the event loop. acquire() tries once and, when the
// lock is busy, starts a timer that repeats tryLock() every RetryMs until it succeeds, fails to
// open the file or passes m_deadline. The open descriptor in m_fd is shared by these tries, and
// release() stops the timer and closes it.
VelStoreLock::VelStoreLock(QObject *parent)
    : QObject(parent)
    , m_retry(new QTimer(this))
{
    m_retry->setInterval(RetryMs);
    connect(m_retry, &QTimer::timeout, this, [this] {
        const Attempt attempt = tryLock();
        if (attempt == Attempt::Locked) {
            m_retry->stop();
            Q_EMIT acquired();
        } else if (attempt == Attempt::Unavailable) {
            m_retry->stop();
            // The deadline is looked at only after a busy try, so a lock that comes free at the
            // last tick still counts.
            Q_EMIT unavailable(m_problem);
        } else if (QDateTime::currentMSecsSinceEpoch() >= m_deadline) {
            m_retry->stop();
            qCWarning(velConfig) << "VelStoreLock: another set-up still holds" << path();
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

VelStoreLock::Attempt VelStoreLock::tryLock()
{
    if (m_fd < 0) {
        const QString folder = QFileInfo(path()).path();
        QDir().mkpath(folder);
        // O_CLOEXEC matters here: an flock() belongs to the open file, so a program started
        // meanwhile would otherwise inherit the descriptor and could keep the lock held.
        m_fd = ::open(QFile::encodeName(path()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            // Said once, not at every retry: it does not mend itself.
            m_problem = QStringLiteral("%1: %2").arg(path(), QString::fromLocal8Bit(strerror(errno)));
            qCWarning(velConfig) << "VelStoreLock: cannot open" << m_problem;
            return Attempt::Unavailable;
        }
    }
    m_locked = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    return m_locked ? Attempt::Locked : Attempt::Busy;
}

void VelStoreLock::acquire()
{
    m_deadline = QDateTime::currentMSecsSinceEpoch() + m_boundMs;
    // Tried at once, then again until it is free: flock() tells nobody when.
    switch (tryLock()) {
    case Attempt::Locked:
        // Emitted from the event loop, so that a caller never gets the signal while still inside
        // acquire().
        QTimer::singleShot(0, this, &VelStoreLock::acquired);
        break;
    case Attempt::Unavailable:
        QTimer::singleShot(0, this, [this] { Q_EMIT unavailable(m_problem); });
        break;
    case Attempt::Busy:
        m_retry->start();
        break;
    }
}

void VelStoreLock::release()
{
    m_retry->stop();
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        // Makes a second release() harmless and has the next tryLock() open the file again.
        m_fd = -1;
    }
    m_locked = false;
}
