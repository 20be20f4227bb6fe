// SPDX-License-Identifier: LGPL-2.1-or-later
#include "unfoldablewidgetpage.h"

#include "advancedlistitem.h"

#include <storedvalues.h>

#include <mbutton.h>
#include <mgridlayoutpolicy.h>
#include <mimagewidget.h>
#include <mlabel.h>
#include <mlayout.h>

// Lays out one grid row, with an optional switch in column 0, the title item beside it and an
// optional arrow in column 2. A page that calls setSwitchKeys() has its switch stand for one or
// more boolean settings: a toggle sends the new state for all of them in a single changed()
// signal, and updateAppearance() reads them back. Without keys the switch is left to the owner.
// The record is not written here; changes leave only through the signal.
UnfoldableWidgetPage::UnfoldableWidgetPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent,
                                           const QString &title, bool activationSwitch, bool drillDown,
                                           const QString &subtitle, bool commonStyle)
    : VelWidgetPage(settings, account, parent)
    , m_title(title)
    , m_subtitle(subtitle)
    , m_titleItem(new AdvancedListItem(subtitle.isEmpty() ? MBasicListItem::SingleTitle
                                                          : MBasicListItem::TitleWithSubtitle))
    , m_layout(new MLayout(this))
    , m_policy(new MGridLayoutPolicy(m_layout))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_policy->setContentsMargins(0, 0, 0, 0);
    m_policy->setSpacing(0);

    m_titleItem->setObjectName(QStringLiteral("titleLabel"));
    m_titleItem->setTitle(title);
    // The commonStyle flag counts only for a row without a subtitle; a row with one takes the
    // common list style either way.
    if (subtitle.isEmpty()) {
        if (commonStyle) {
            m_titleItem->setStyleName(QStringLiteral("CommonBasicListItemInverted"));
            m_titleItem->setTitleStyleName(QStringLiteral("CommonSingleTitleInverted"));
        } else {
            m_titleItem->setTitleStyleName(QStringLiteral("VelSingleTitleInverted"));
        }
    } else {
        m_titleItem->setStyleName(QStringLiteral("CommonBasicListItemInverted"));
        m_titleItem->setSubtitle(subtitle);
        m_titleItem->setSubtitleStyleName(QStringLiteral("CommonSubTitleInverted"));
    }
    // The title's column gets all the stretch: with a switch the title is in column 1 and the
    // factors are 0 and 1, without one it moves to column 0 and they are 1 and 0.
    m_policy->addItem(m_titleItem, 0, activationSwitch ? 1 : 0, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_policy->setColumnStretchFactor(1, activationSwitch ? 1 : 0);
    m_policy->setColumnStretchFactor(0, activationSwitch ? 0 : 1);

    if (activationSwitch) {
        m_activationSwitch = new MButton;
        m_activationSwitch->setViewType(MButton::switchType);
        m_activationSwitch->setCheckable(true);
        m_activationSwitch->setStyleName(QStringLiteral("CommonLeftSwitchInverted"));
        m_activationSwitch->setObjectName(QStringLiteral("_activationSwitch"));
        m_activationSwitch->setAccessibleName(title); // read with its row's title
        m_policy->addItem(m_activationSwitch, 0, 0, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (drillDown) {
        auto *arrow = new MImageWidget(QStringLiteral("icon-m-common-drilldown-arrow-inverse"));
        arrow->setStyleName(QStringLiteral("CommonDrillDownIcon"));
        arrow->setObjectName(QStringLiteral("wgDetailedAccountListItemDrillDownIcon"));
        m_policy->addItem(arrow, 0, 2, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void UnfoldableWidgetPage::setSwitchKeys(const QStringList &keys)
{
    // Only a page built with activationSwitch set to true has a switch to connect. Call this once
    // per page: a second call would add a second connection, and each toggle would then send
    // changed() twice.
    VEL_ASSERT(m_activationSwitch);
    m_switchKeys = keys;
    connect(m_activationSwitch, &MButton::toggled, this, [this](bool checked) {
        // The keys are gathered first and sent together, so a listener never sees some of them
        // switched and others not yet.
        VelUtils::SettingsChanges changes;
        for (const QString &key : m_switchKeys)
            changes.set(key, checked);
        Q_EMIT changed(changes);
    });
    // Shows the stored state at once. From a subclass's constructor this reaches that subclass's
    // override, so whatever the override uses must be set before.
    updateAppearance();
}

void UnfoldableWidgetPage::updateAppearance()
{
    VelWidgetPage::updateAppearance();
    // With no keys there is nothing to read, and a state the owner gave the switch is kept.
    if (m_switchKeys.isEmpty())
        return;
    const VelUtils::StoredValues shown = values();
    // The switch is on if at least one key is: with two keys stored as true and false it shows on,
    // and switching it off then sends false for both.
    bool on = false;
    for (const QString &key : m_switchKeys)
        on = on || shown.flag(key);
    // Without the blocker, setChecked() could send toggled and the page would report a change
    // nobody made. With keys stored as true and false, a refresh from off to on would send true
    // for both and so turn the second one on.
    const QSignalBlocker quiet(m_activationSwitch); // showing is not switching
    m_activationSwitch->setChecked(on);
}
