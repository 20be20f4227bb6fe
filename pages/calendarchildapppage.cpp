// SPDX-License-Identifier: LGPL-2.1-or-later
#include "calendarchildapppage.h"

#include <calendarnoteswidpage.h>

using namespace VelUtils;

// Shows the calendar panel in a page whose saving and re-reading the base class handles.
CalendarChildAppPage::CalendarChildAppPage(const Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_asnc::calendar"))
{
    setContentsMargins(0, 0, 0, 0);
    // True caps the panel's height at its size hint.
    setPanel(new CalendarNotesWidPage(settings, account), true);
}

// Valid only for the constructor's panel type.
CalendarNotesWidPage *CalendarChildAppPage::panel() const
{
    return static_cast<CalendarNotesWidPage *>(ManSettingsChildAppPage::panel());
}
