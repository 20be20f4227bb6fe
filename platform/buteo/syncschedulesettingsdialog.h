// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYNCSCHEDULESETTINGSDIALOG_H
#define SYNCSCHEDULESETTINGSDIALOG_H

#include "syncschedule.h"

#include <QWidget>

class MButton;
class QComboBox;
class QTimeEdit;

// The sync framework's schedule editor: the normal period on or off and its
// interval; the peak period on or off, its interval, hours and days. It
// reports every change and hands back the schedule as edited.
class SyncScheduleSettingsDialog : public QWidget
{
    Q_OBJECT
public:
    // `embedded`: placed inside a page, with no buttons of its own.
    SyncScheduleSettingsDialog(Buteo::SyncSchedule schedule, bool embedded, QWidget *parent = nullptr);

    Buteo::SyncSchedule schedule() const;

Q_SIGNALS:
    void syncScheduleSettingsChanged();

private:
    void onChanged();
    void updateEnabled();

    Buteo::SyncSchedule m_schedule; // what the controls do not hold
    MButton *m_scheduleSwitch;
    QComboBox *m_interval;
    MButton *m_rushSwitch;
    QComboBox *m_rushInterval;
    QTimeEdit *m_rushBegin;
    QTimeEdit *m_rushEnd;
    QList<MButton *> m_days; // Monday first
};

#endif
