// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef BUTEO_SYNCSCHEDULE_H
#define BUTEO_SYNCSCHEDULE_H

#include <QDebug>
#include <QSet>
#include <QTime>

namespace Buteo {

// When the sync framework synchronises an account: every `interval()`
// minutes in the normal period, and every `rushInterval()` minutes in the
// rush (peak) period, between `rushBegin()` and `rushEnd()` on `rushDays()`.
// Each period can be switched off on its own.
class SyncSchedule
{
public:
    using DaySet = QSet<int>; // 1 = Monday … 7 = Sunday

    bool scheduleEnabled() const { return m_scheduleEnabled; }
    void setScheduleEnabled(bool enabled) { m_scheduleEnabled = enabled; }
    unsigned interval() const { return m_interval; } // minutes
    void setInterval(unsigned minutes) { m_interval = minutes; }

    bool rushEnabled() const { return m_rushEnabled; }
    void setRushEnabled(bool enabled) { m_rushEnabled = enabled; }
    unsigned rushInterval() const { return m_rushInterval; } // minutes
    void setRushInterval(unsigned minutes) { m_rushInterval = minutes; }
    QTime rushBegin() const { return m_rushBegin; }
    QTime rushEnd() const { return m_rushEnd; }
    void setRushTime(const QTime &begin, const QTime &end);
    DaySet rushDays() const { return m_rushDays; }
    void setRushDays(const DaySet &days);

    bool operator==(const SyncSchedule &other) const;
    bool operator!=(const SyncSchedule &other) const { return !(*this == other); }

private:
    bool m_scheduleEnabled = false;
    unsigned m_interval = 0;
    bool m_rushEnabled = false;
    unsigned m_rushInterval = 0;
    QTime m_rushBegin;
    QTime m_rushEnd;
    DaySet m_rushDays;
};

QDebug operator<<(QDebug debug, const SyncSchedule &schedule);

} // namespace Buteo

#endif
