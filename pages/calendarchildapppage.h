// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CALENDARCHILDAPPPAGE_H
#define CALENDARCHILDAPPPAGE_H

#include "mansettingschildapppage.h"

class CalendarNotesWidPage;

// The calendar page of an existing account: colour, name, completed tasks, default calendar.
class CalendarChildAppPage : public ManSettingsChildAppPage
{
    Q_OBJECT
public:
    CalendarChildAppPage(VelUtils::Settings *settings, Accounts::Account *account);

    CalendarNotesWidPage *panel() const { return m_panel; }

public Q_SLOTS:
    void onSaveClicked();

private:
    CalendarNotesWidPage *m_panel;
};

#endif
