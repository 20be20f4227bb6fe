// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SCHEDULESETTINGS_H
#define SCHEDULESETTINGS_H

#include "velsettings.h"

#include <syncschedule.h>

namespace Accounts {
class Account;
}

namespace VelUtils {

// Intervals an editor shows for a period that is off (it needs a valid one).
constexpr unsigned OffPeriodInterval = 60;
constexpr unsigned OffRushInterval = 20;

// The account's schedule: each of the six "schedule/" keys from the record
// when it holds it, else from the account's mail service, else its default. A period that is off carries a
// valid interval: the stored one when there is one, else the defaults above.
Buteo::SyncSchedule scheduleFromSettings(Accounts::Account *account, const Settings *settings);

// Writes `schedule` into the record's schedule keys, a period that is off as
// interval -1. `startedFrom`, the schedule an editor began with: while the
// schedule stays wholly off, a period off in both keeps its stored interval
// (a disabled schedule shows both periods off, and editing, say, its days
// must not wipe the intervals that switching it on again returns to).
void scheduleToSettings(const Buteo::SyncSchedule &schedule, Settings *settings,
                        const Buteo::SyncSchedule *startedFrom = nullptr);

} // namespace VelUtils

#endif
