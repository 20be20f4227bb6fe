// SPDX-License-Identifier: LGPL-2.1-or-later
#include "syncschedulewidget.h"

#include "advancedlistitem.h"
#include "groupheader.h"
#include "unfoldablewidgetpage.h"

#include <mbasiclistitem.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mseparator.h>
#include <mstylablewidget.h>

// Places a group header above one unfoldable section built with a switch, a drill-down arrow and
// the common style. No switch keys are set here, so the switch neither follows nor changes a
// setting by itself; the owner reaches it through section().
SyncScheduleWidget::SyncScheduleWidget(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent,
                                       const QString &title, const QString &subtitle)
    : MWidget(parent)
    , m_section(new UnfoldableWidgetPage(settings, account, nullptr, title, true, true, subtitle, true))
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new MLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    policy->setContentsMargins(0, 0, 0, 0);
    policy->setSpacing(0);

    auto *header = new GroupHeader(qtTrId("qtn_sync::name"));
    policy->addItem(header);

    // The section may grow in width, but its height stops at its size hint, so spare height on the
    // page does not stretch the row.
    m_section->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    policy->addItem(m_section);
}

void SyncScheduleWidget::setSubtitle(const QString &subtitle)
{
    // A row built without a subtitle shows a later one all the same.
    AdvancedListItem *item = m_section->titleItem();
    item->setSubtitle(subtitle);
    // isHidden() asks about the label itself; isVisible() would also be false while merely the
    // page around it is not shown. The style is set here because a section built with an empty
    // subtitle never gave the label one.
    if (!subtitle.isEmpty() && item->subtitleLabelWidget()->isHidden()) {
        item->setSubtitleStyleName(QStringLiteral("CommonSubTitleInverted"));
        item->subtitleLabelWidget()->setVisible(true);
    }
}
