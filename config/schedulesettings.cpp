// SPDX-License-Identifier: LGPL-2.1-or-later
#include "schedulesettings.h"

#include "storedvalues.h"
#include "velassert.h"
#include "vellogging.h"

#include <Accounts/Account>

namespace VelUtils {

namespace {

// Each lookup tries the record, then the account, then the fallback; a null record or account is
// simply passed over.
QVariant read(const QString &key, const QVariant &fallback, Accounts::Account *account, const Settings *settings)
{
    return StoredValues(settings, account).value(key, fallback);
}

// Minutes since midnight, the form the record keeps: 08:30 gives 510. An invalid time gives the
// fallback.
int minutes(const QTime &time, int fallback)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : fallback;
}

// The reverse of minutes(). QTime wraps at midnight, so 1440 gives 00:00, not an invalid time.
QTime timeOfDay(int minutes)
{
    return QTime(0, 0).addSecs(minutes * 60);
}

} // namespace

Buteo::SyncSchedule scheduleFromSettings(Accounts::Account *account, const Settings *settings)
{
    Buteo::SyncSchedule schedule;
    const int start = read(Key::PeakStart, Default::PeakStart, account, settings).toInt();
    const int end = read(Key::PeakEnd, Default::PeakEnd, account, settings).toInt();
    schedule.setRushTime(timeOfDay(start), timeOfDay(end));

    // Bit 0 stands for day 1 and bit 6 for day 7: 31 has bits 0 to 4 set and gives days 1 to 5.
    const int days = read(Key::PeakDays, Default::PeakDays, account, settings).toInt();
    Buteo::SyncSchedule::DaySet daySet;
    for (int bit = 0; bit < 7; ++bit) {
        if (days & (1 << bit))
            daySet.insert(bit + 1);
    }
    schedule.setRushDays(daySet);

    const bool enabled = read(Key::ScheduleEnabled, Default::ScheduleEnabled, account, settings).toBool();
    const int offPeak = read(Key::OffPeakSchedule, Default::OffPeakSchedule, account, settings).toInt();
    const int peak = read(Key::PeakSchedule, Default::PeakSchedule, account, settings).toInt();
    // A period is on unless its interval is -1; 0 is "automatic".
    schedule.setScheduleEnabled(enabled && offPeak >= 0);
    // The sign is tested before the cast because -1 as unsigned would be 4294967295. The interval
    // is set even when the schedule is disabled, so a stored 30 still shows as 30 for a period
    // that is off.
    schedule.setInterval(offPeak >= 0 ? unsigned(offPeak) : OffPeriodInterval);
    schedule.setRushEnabled(enabled && peak >= 0);
    schedule.setRushInterval(peak >= 0 ? unsigned(peak) : OffRushInterval);

    qCDebug(velConfig) << Q_FUNC_INFO << " rushEnabled() = " << schedule.rushEnabled()
                       << " rushBegin() = " << schedule.rushBegin() << " rushEnd() = " << schedule.rushEnd()
                       << " rushInterval() = " << schedule.rushInterval()
                       << " schedEnabled() = " << schedule.scheduleEnabled() << " interval() = " << schedule.interval();
    return schedule;
}

void scheduleToSettings(const Buteo::SyncSchedule &schedule, Settings *settings, const Buteo::SyncSchedule *startedFrom)
{
    VEL_ASSERT_X(settings, Q_FUNC_INFO, "settings");
    Settings &record = *settings;
    // The fallbacks are 08:00 (8 * 60) and 16:00 (16 * 60), used when the schedule has no valid
    // time.
    record[Key::PeakStart] = minutes(schedule.rushBegin(), 480);
    record[Key::PeakEnd] = minutes(schedule.rushEnd(), 960);
    int days = 0;
    // Inverse of the loop in scheduleFromSettings(): days 1 and 7 give 1 + 64 = 65.
    for (int day : schedule.rushDays())
        days |= 1 << (day - 1);
    record[Key::PeakDays] = days;

    // While the whole schedule stays off, a period that was off already
    // keeps its stored interval; otherwise a period that is off has none.
    const bool on = schedule.scheduleEnabled() || schedule.rushEnabled();
    // One enabled flag serves both periods. With peak on and off-peak off, an off-peak interval
    // left at 30 would read back as on, so it must become NoSchedule. With both off the flag alone
    // keeps them off, and the 30 can stay, unless this edit is what switched off-peak off.
    if (schedule.scheduleEnabled())
        record[Key::OffPeakSchedule] = int(schedule.interval());
    else if (on || !startedFrom || startedFrom->scheduleEnabled())
        record[Key::OffPeakSchedule] = Default::NoSchedule;
    if (schedule.rushEnabled())
        record[Key::PeakSchedule] = int(schedule.rushInterval());
    else if (on || !startedFrom || startedFrom->rushEnabled())
        record[Key::PeakSchedule] = Default::NoSchedule;
    // True as soon as one period is on; the intervals then tell which.
    record[Key::ScheduleEnabled] = on;
}

} // namespace VelUtils
