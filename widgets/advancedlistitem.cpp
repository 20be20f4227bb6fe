// SPDX-License-Identifier: LGPL-2.1-or-later
#include "advancedlistitem.h"

#include <mlabel.h>

// Each setter passes the style name straight to the matching label of the base item, so title and
// subtitle can be styled independently.
AdvancedListItem::AdvancedListItem(ItemStyle style, QWidget *parent)
    : MBasicListItem(style, parent)
{
}

void AdvancedListItem::setTitleStyleName(const QString &styleName)
{
    titleLabelWidget()->setStyleName(styleName);
}

void AdvancedListItem::setSubtitleStyleName(const QString &styleName)
{
    subtitleLabelWidget()->setStyleName(styleName);
}
