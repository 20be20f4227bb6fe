#include "syncschedulewidget.h"

#include "advancedlistitem.h"
#include "unfoldablewidgetpage.h"

#include <mbasiclistitem.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mseparator.h>
#include <mstylablewidget.h>

SyncScheduleWidget::SyncScheduleWidget(VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent,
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

    auto *header = new MStylableWidget;
    header->setStyleName(QStringLiteral("CommonGroupHeaderPanelInverted"));
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto *headerLayout = new MLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    auto *headerPolicy = new MLinearLayoutPolicy(headerLayout, Qt::Horizontal);
    headerPolicy->setContentsMargins(0, 0, 0, 0);
    headerPolicy->setSpacing(0);
    auto *divider = new MSeparator;
    divider->setStyleName(QStringLiteral("CommonGroupHeaderDividerInverted"));
    divider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    divider->setContentsMargins(0, 0, 0, 0);
    headerPolicy->addItem(divider, Qt::AlignVCenter);
    auto *label = new MLabel(qtTrId("qtn_sync::name"));
    label->setStyleName(QStringLiteral("CommonGroupHeaderInverted"));
    label->setAlignment(Qt::AlignRight);
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    label->setTextElide(false);
    label->setWordWrap(false);
    label->setContentsMargins(0, 0, 0, 0);
    headerPolicy->addItem(label, Qt::AlignVCenter);
    policy->addItem(header);

    m_section->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    policy->addItem(m_section);
}

void SyncScheduleWidget::setSubtitle(const QString &subtitle)
{
    // A row built without a subtitle shows a later one all the same.
    AdvancedListItem *item = m_section->titleItem();
    item->setSubtitle(subtitle);
    if (!subtitle.isEmpty() && item->subtitleLabelWidget()->isHidden()) {
        item->setSubtitleStyleName(QStringLiteral("CommonSubTitleInverted"));
        item->subtitleLabelWidget()->setVisible(true);
    }
}
