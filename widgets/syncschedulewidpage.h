// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYNCSCHEDULEWIDPAGE_H
#define SYNCSCHEDULEWIDPAGE_H

#include "velwidgetpage.h"

#include <syncschedule.h>

class MLinearLayoutPolicy;
class SyncScheduleSettingsDialog;

// The schedule page's panel: the sync framework's schedule editor, started
// from the record's (or else the account's) schedule, every change reported
// at once (changed()) for the owner to put into the record.
class SyncScheduleWidPage : public VelWidgetPage
{
    Q_OBJECT
public:
    SyncScheduleWidPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent = nullptr);

    SyncScheduleSettingsDialog *editor() const { return m_editor; }

public Q_SLOTS:
    // A fresh editor from the record's current values.
    void updateAppearance() override;
    void syncScheduleSettingsChanged();

private:
    void buildEditor();

    SyncScheduleSettingsDialog *m_editor = nullptr;
    MLinearLayoutPolicy *m_policy;
    Buteo::SyncSchedule m_startedFrom; // what the editor was built with
};

#endif
