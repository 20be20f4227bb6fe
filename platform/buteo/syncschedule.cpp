// SPDX-License-Identifier: LGPL-2.1-or-later
#include "syncschedule.h"

#include <algorithm>

namespace Buteo {

// Holds the settings of a sync schedule, with a separate interval for rush hours, and lets them be
// compared and printed. The rush times are stored as given, with no check of their order.
void SyncSchedule::setRushTime(const QTime &begin, const QTime &end)
{
    m_rushBegin = begin;
    m_rushEnd = end;
}

void SyncSchedule::setRushDays(const DaySet &days)
{
    m_rushDays.clear();
    // Days outside 1 to 7 are dropped silently: {0, 3, 8} leaves {3}.
    for (int day : days) {
        if (day >= 1 && day <= 7)
            m_rushDays.insert(day);
    }
}

// Compares settings that are switched off too, so two disabled schedules with different intervals
// are unequal.
bool SyncSchedule::operator==(const SyncSchedule &other) const
{
    return m_scheduleEnabled == other.m_scheduleEnabled && m_interval == other.m_interval
        && m_rushEnabled == other.m_rushEnabled && m_rushInterval == other.m_rushInterval
        && m_rushBegin == other.m_rushBegin && m_rushEnd == other.m_rushEnd && m_rushDays == other.m_rushDays;
}

QDebug operator<<(QDebug debug, const SyncSchedule &schedule)
{
    QList<int> days = schedule.rushDays().values();
    // A set has no fixed order; sorting gives equal schedules the same text.
    std::sort(days.begin(), days.end());
    // Restores the caller's spacing, which nospace() changes.
    const QDebugStateSaver saver(debug);
    debug.nospace() << "SyncSchedule(scheduleEnabled " << schedule.scheduleEnabled() << ", interval "
                    << schedule.interval() << ", rushEnabled " << schedule.rushEnabled() << ", rushInterval "
                    << schedule.rushInterval() << ", rush " << schedule.rushBegin() << "-" << schedule.rushEnd()
                    << ", days " << days << ")";
    return debug;
}

} // namespace Buteo
