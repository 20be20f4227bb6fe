// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mwidget.h"

#include "mtheme.h"

MWidget::MWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground); // let the theme paint backgrounds
}

QString MWidget::styleName() const
{
    return MTheme::styleName(this);
}

void MWidget::setStyleName(const QString &name)
{
    MTheme::setStyleName(this, name);
}
