// SPDX-License-Identifier: LGPL-2.1-or-later
#include "titlewidget.h"

#include <mbutton.h>
#include <mimagewidget.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>

TitleWidget::TitleWidget(bool withSwitch, const QString &subtitle, QWidget *parent)
    : MStylableWidget(parent)
    , m_layout(new MLayout(this))
    , m_mainPolicy(new MLinearLayoutPolicy(m_layout, Qt::Vertical))
{
    setStyleName(QStringLiteral("CommonLargePanelInverted"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_mainPolicy->setSpacing(0);

    auto *row = new MWidget;
    auto *rowLayout = new MLayout(row);
    auto *rowPolicy = new MLinearLayoutPolicy(rowLayout, Qt::Horizontal);
    rowPolicy->setSpacing(16); // the texts clear of the icon

    auto *icon = new MImageWidget(QStringLiteral("icon-m-service-vel"));
    icon->setStyleName(QStringLiteral("CommonMainIcon"));
    icon->setObjectName(QStringLiteral("velIcon"));
    rowPolicy->addItem(icon, Qt::AlignCenter);

    auto *column = new MWidget;
    auto *columnLayout = new MLayout(column);
    auto *columnPolicy = m_columnPolicy = new MLinearLayoutPolicy(columnLayout, Qt::Vertical);
    auto *title = new MLabel(qtTrId("qtn_asnc::title"));
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setWordWrap(true); // a long translation takes a second line
    // Title, subtitle and any text under them start at one edge, beside the icon.
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleName(subtitle.isEmpty() ? QStringLiteral("CommonHeaderInverted")
                                           : QStringLiteral("CommonTitleInverted"));
    // The full width, not an alignment: a wrapped title gets the height its
    // lines need only when the layout knows its width.
    columnPolicy->addItem(title);
    if (!subtitle.isEmpty()) {
        m_subtitle = new MLabel(subtitle);
        m_subtitle->setStyleName(QStringLiteral("CommonSubTitleInverted"));
        m_subtitle->setObjectName(QStringLiteral("mSubtitleLabel"));
        m_subtitle->setTextElide(false);
        m_subtitle->setWordWrap(true);
        m_subtitle->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere); // a long address breaks anywhere
        m_subtitle->setTextFormat(Qt::PlainText);
        m_subtitle->setAlignment(Qt::AlignLeft);
        columnPolicy->addItem(m_subtitle);
    }
    rowPolicy->addItem(column);
    rowPolicy->setStretchFactor(column, 1);

    if (withSwitch) {
        m_switch = new MButton;
        m_switch->setCheckable(true);
        m_switch->setViewType(MButton::switchType);
        m_switch->setStyleName(QStringLiteral("CommonRightSwitchInverted"));
        m_switch->setObjectName(QStringLiteral("accountSwitch"));
        m_switch->setAccessibleName(title->text()); // the whole account, on or off
        rowPolicy->addItem(m_switch, Qt::AlignVCenter);
    }
    m_mainPolicy->addItem(row);
}

void TitleWidget::setSubtitle(const QString &subtitle)
{
    if (m_subtitle)
        m_subtitle->setText(subtitle);
}

void TitleWidget::setContentWidget(QWidget *widget)
{
    if (m_content)
        m_columnPolicy->removeItem(m_content);
    m_content = widget;
    if (widget)
        m_columnPolicy->addItem(widget);
}
