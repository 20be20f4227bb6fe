// SPDX-License-Identifier: LGPL-2.1-or-later
#include "calendarchildapppage.h"

#include <calendarnoteswidpage.h>

using namespace VelUtils;

// Shows an account's calendar options and, on Save, writes them straight into the record, changed
// or not, without reporting keys as setIfChanged() would.
CalendarChildAppPage::CalendarChildAppPage(Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_asnc::calendar"))
    , m_panel(new CalendarNotesWidPage(settings, account))
{
    setContentsMargins(0, 0, 0, 0);
    setPanel(m_panel, true);
    addSaveAndCancel(this, &CalendarChildAppPage::onSaveClicked);
}

void CalendarChildAppPage::onSaveClicked()
{
    // An emptied name field keeps the stored name.
    if (!m_panel->calendarName().isEmpty())
        (*settings)[Key::CalendarName] = m_panel->calendarName();
    (*settings)[Key::CalendarColor] = calendarColorText(m_panel->selectedColor());
    (*settings)[Key::SyncCompletedTasks] = m_panel->syncCompletedTasks();
    (*settings)[Key::CalendarDefault] = m_panel->defaultCalendar();
    // Cancel emits this signal too, so it does not tell a receiver that values were saved.
    Q_EMIT backButtonClicked();
}
