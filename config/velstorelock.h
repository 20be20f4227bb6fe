// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELSTORELOCK_H
#define VELSTORELOCK_H

#include <QObject>

class QTimer;

// One set-up stores at a time: an exclusive lock on a file beside the marks
// of stores under way (flock(2), so that it goes with the process however it
// ends), held from the last duplicate check to the end of the write. Taken
// without blocking the window: acquire() ends with acquired(), with
// unavailable() at once when the lock file cannot be opened (said with its
// path), or with timedOut() when another set-up held it past the bound.
class VelStoreLock : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultBoundMs = 90000; // another store's SSO bound, and then some
    static constexpr int RetryMs = 25;

    explicit VelStoreLock(QObject *parent = nullptr);
    ~VelStoreLock() override;

    static QString path();
    void setBoundMs(int ms) { m_boundMs = ms; }
    bool isHeld() const { return m_locked; }

    void acquire();
    void release();

Q_SIGNALS:
    void acquired();
    void unavailable(const QString &problem);
    void timedOut();

private:
    enum class Attempt { Locked, Busy, Unavailable };
    Attempt tryLock();

    QTimer *m_retry;
    int m_fd = -1;
    bool m_locked = false;
    int m_boundMs = DefaultBoundMs;
    qint64 m_deadline = 0;
    QString m_problem;
};

#endif
