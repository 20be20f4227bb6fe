// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ADDITIONALSYNCSETTINGSWIDPAGE_H
#define ADDITIONALSYNCSETTINGSWIDPAGE_H

#include "velwidgetpage.h"

class MComboBox;
class TitleWidget;

// How far back mail and calendar are synchronised. A choice the user makes
// is pending (-1: none) until the owning page takes it.
class AdditionalSyncSettingsWidPage : public VelWidgetPage
{
    Q_OBJECT
public:
    AdditionalSyncSettingsWidPage(const VelUtils::Settings *settings, Accounts::Account *account,
                                  QWidget *parent = nullptr);

    int pendingMailPastTime() const { return m_pendingMailPastTime; }
    int pendingCalendarPastTime() const { return m_pendingCalendarPastTime; }
    MComboBox *mailCombo() const { return m_mailCombo; }
    MComboBox *calendarCombo() const { return m_calendarCombo; }

public Q_SLOTS:
    void updateAppearance() override;
    void syncMailSelChanged(int index);
    void syncCalendarSelChanged(int index);

private:
    TitleWidget *m_header;
    MComboBox *m_mailCombo;
    MComboBox *m_calendarCombo;
    int m_pendingMailPastTime = -1;
    int m_pendingCalendarPastTime = -1;
};

#endif
