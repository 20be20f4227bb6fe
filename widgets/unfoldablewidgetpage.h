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
    UnfoldableWidgetPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent,
                         const QString &title, bool activationSwitch, bool drillDown,
                         const QString &subtitle = QString(), bool commonStyle = true);

    // The switch shows whether any of `keys` is on; switching reports them
    // all as the switch is (changed()).
    void setSwitchKeys(const QStringList &keys);
    QStringList switchKeys() const { return m_switchKeys; }

    AdvancedListItem *titleItem() const { return m_titleItem; }
    MButton *activationSwitch() const { return m_activationSwitch; }
    MGridLayoutPolicy *policy() const { return m_policy; }

public Q_SLOTS:
    void updateAppearance() override;

private:
    QStringList m_switchKeys;
    QString m_title;
    QString m_subtitle;
    AdvancedListItem *m_titleItem;
    MButton *m_activationSwitch = nullptr;
    MLayout *m_layout;
    MGridLayoutPolicy *m_policy;
};

#endif
