// SPDX-License-Identifier: LGPL-2.1-or-later
#include "schedulelabels.h"

#include <storedvalues.h>

#include <Accounts/Account>

#include <mlocale.h>

using namespace VelUtils;

namespace {

// Turns stored schedule values into the text a page shows for the sync interval.
// currentScheduleLabel() leads: with the schedule off it returns the manual text, otherwise
// isPeakTime() decides which of two interval keys scheduleLabel() reads and words. Values come
// through StoredValues from the settings record and the account, both of which may be absent. The
// label map is handed in by the caller, and no state is kept here between calls.
int readInt(const QString &key, int fallback, Accounts::Account *account, const Settings *settings)
{
    return StoredValues(settings, account).number(key, fallback);
}

bool readBool(const QString &key, Accounts::Account *account, const Settings *settings)
{
    return StoredValues(settings, account).flag(key);
}

} // namespace

QMap<int, QString> scheduleLabelTable()
{
    const MLocale locale;
    auto text = [&locale](const char *id, int count = -1) {
        const QString label = qtTrId(id, count); // with a count, its plural form
        return locale.toLocalizedNumbers(label);
    };
    return {{0, text("qtn_sync_sch_setinterval_auto")},
            {10, text("qtn_sync_sch_setinterval_mins", 10)},
            {20, text("qtn_sync_sch_setinterval_mins", 20)},
            {30, text("qtn_sync_sch_setinterval_mins", 30)},
            {60, text("qtn_sync_sch_setinterval_hour")},
            {120, text("qtn_sync_sch_setinterval_hours", 2)},
            {240, text("qtn_sync_sch_setinterval_hours", 4)},
            {720, text("qtn_sync_sch_setinterval_twiceaday")},
            {1440, text("qtn_comm_time_daily")},
            {-1, text("qtn_sync_sch_manual")}};
}

bool isPeakTime(Accounts::Account *account, const Settings *settings, const QDateTime &now)
{
    int start = -1;
    int end = -1;
    // Start and end are taken as a pair: a record holding just one of them is passed over for the
    // account, so the two ends never come from different sources.
    if (settings && settings->contains(Key::PeakEnd) && settings->contains(Key::PeakStart)) {
        start = settings->value(Key::PeakStart).toInt();
        end = settings->value(Key::PeakEnd).toInt();
    } else if (account) {
        start = readInt(Key::PeakStart, 0, account, nullptr);
        end = readInt(Key::PeakEnd, 0, account, nullptr);
    }
    const int days = readInt(Key::PeakDays, 0, account, settings);
    const QTime time = now.time();
    const int t = time.hour() * 60 + time.minute();
    // Both ends count as inside. A period from 1320 (22:00) to 360 (06:00) wraps, so 1380 and 60
    // are inside and 720 is not; equal ends cover the whole day.
    const bool inside = start < end ? (start <= t && t <= end) : (t >= start || t <= end);
    // Bit 0 is Monday, so 31 means Monday to Friday. The day tested is that of `now`, also for the
    // part of a wrapped period after midnight.
    const bool today = days & (1 << (now.date().dayOfWeek() - 1));
    return inside && today;
}

QString scheduleLabel(const QString &key, int defaultValue, Accounts::Account *account, const Settings *settings,
                      const QMap<int, QString> &labels)
{
    const int minutes = readInt(key, defaultValue, account, settings);
    if (labels.contains(minutes) || minutes <= 0)
        return labels.value(minutes);
    // An interval the table lacks (the editor offers 5 and 15 minutes, say)
    // is told in minutes or hours all the same.
    const bool hours = minutes % 60 == 0;
    return MLocale().toLocalizedNumbers(hours ? qtTrId("qtn_sync_sch_setinterval_hours", minutes / 60)
                                              : qtTrId("qtn_sync_sch_setinterval_mins", minutes));
}

QString currentScheduleLabel(Accounts::Account *account, const Settings *settings, const QMap<int, QString> &labels,
                             const QDateTime &now)
{
    if (!readBool(Key::ScheduleEnabled, account, settings))
        return labels.value(-1);
    return isPeakTime(account, settings, now) ? scheduleLabel(Key::PeakSchedule, 20, account, settings, labels)
                                              : scheduleLabel(Key::OffPeakSchedule, -1, account, settings, labels);
}
