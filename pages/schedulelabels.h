// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SCHEDULELABELS_H
#define SCHEDULELABELS_H

#include <velsettings.h>

#include <QDateTime>
#include <QMap>

namespace Accounts {
class Account;
}

// Interval in minutes ("schedule/peak_schedule", "schedule/off_peak_schedule";
// -1 manual, 0 automatic) to the text that shows it.
QMap<int, QString> scheduleLabelTable();

// Whether `now` falls in the peak period on a peak day (record first, then
// the account's mail service). A period whose end is not after its start
// wraps over midnight.
bool isPeakTime(Accounts::Account *account, const VelUtils::Settings *settings, const QDateTime &now);

// The text of the interval stored under `key` (record, else account, else
// `defaultValue`): the table's, else "every N minutes/hours" for a positive
// interval, else empty.
QString scheduleLabel(const QString &key, int defaultValue, Accounts::Account *account,
                      const VelUtils::Settings *settings, const QMap<int, QString> &labels);

// What a page shows for the schedule now: the peak interval in the peak
// period, else the off-peak one; "manual" when the schedule is off.
QString currentScheduleLabel(Accounts::Account *account, const VelUtils::Settings *settings,
                             const QMap<int, QString> &labels, const QDateTime &now);

#endif
