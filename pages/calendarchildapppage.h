// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CALENDARCHILDAPPPAGE_H
#define CALENDARCHILDAPPPAGE_H

#include "mansettingschildapppage.h"

class CalendarNotesWidPage;

// The calendar page: colour, name, completed tasks, default calendar.
class CalendarChildAppPage : public ManSettingsChildAppPage
{
    Q_OBJECT
public:
    CalendarChildAppPage(const VelUtils::Settings *settings, Accounts::Account *account);

    CalendarNotesWidPage *panel() const;
};

#endif
