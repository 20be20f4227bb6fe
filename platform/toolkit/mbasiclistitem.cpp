// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mbasiclistitem.h"

#include "mlabel.h"

#include <QVBoxLayout>

// Stacks a title over a subtitle, both cut with an ellipsis when too long, and passes the text
// accessors straight to these two labels. Both labels exist in either style, so neither pointer is
// null.
MBasicListItem::MBasicListItem(ItemStyle style, QWidget *parent)
    : MListItem(parent)
    , m_style(style)
    , m_title(new MLabel(this))
    , m_subtitle(new MLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title->setObjectName(QStringLiteral("mBasicListItemTitle"));
    m_title->setTextElide(true);
    m_subtitle->setObjectName(QStringLiteral("mBasicListItemSubtitle"));
    m_subtitle->setTextElide(true);
    // In the SingleTitle style the hidden label takes no room in the layout, yet setSubtitle()
    // still fills it.
    m_subtitle->setVisible(style == TitleWithSubtitle);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
}

QString MBasicListItem::title() const
{
    return m_title->text();
}

void MBasicListItem::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString MBasicListItem::subtitle() const
{
    return m_subtitle->text();
}

void MBasicListItem::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
}
