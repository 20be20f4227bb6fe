// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef UNFOLDABLEWIDGETPAGE_H
#define UNFOLDABLEWIDGETPAGE_H

#include "velwidgetpage.h"

class AdvancedListItem;
class MButton;
class MGridLayoutPolicy;
class MLayout;

// A section row of a longer page: its title, an optional on/off switch in
// front and an optional drill-down arrow behind.
class UnfoldableWidgetPage : public VelWidgetPage
{
    Q_OBJECT
public:
    UnfoldableWidgetPage(VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent,
                         const QString &title, bool activationSwitch, bool drillDown,
                         const QString &subtitle = QString(), bool commonStyle = true);

    AdvancedListItem *titleItem() const { return m_titleItem; }
    MButton *activationSwitch() const { return m_activationSwitch; }
    MGridLayoutPolicy *policy() const { return m_policy; }

private:
    QString m_title;
    QString m_subtitle;
    AdvancedListItem *m_titleItem;
    MButton *m_activationSwitch = nullptr;
    MLayout *m_layout;
    MGridLayoutPolicy *m_policy;
};

#endif
