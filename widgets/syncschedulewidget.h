// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYNCSCHEDULEWIDGET_H
#define SYNCSCHEDULEWIDGET_H

#include <velsettings.h>

#include <mwidget.h>

namespace Accounts {
class Account;
}
class UnfoldableWidgetPage;

// The schedule's row on a longer page: a "Sync" group header above a
// section with an on/off switch, a drill-down arrow and a summary. The
// owning page drives the switch and the summary.
class SyncScheduleWidget : public MWidget
{
    Q_OBJECT
public:
    SyncScheduleWidget(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent,
                       const QString &title, const QString &subtitle);

    void setSubtitle(const QString &subtitle);
    UnfoldableWidgetPage *section() const { return m_section; }

private:
    UnfoldableWidgetPage *m_section;
};

#endif
