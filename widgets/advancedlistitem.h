// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ADVANCEDLISTITEM_H
#define ADVANCEDLISTITEM_H

#include <mbasiclistitem.h>

// A list item whose title and subtitle labels take style names of their own.
class AdvancedListItem : public MBasicListItem
{
    Q_OBJECT
public:
    explicit AdvancedListItem(ItemStyle style = SingleTitle, QWidget *parent = nullptr);

    void setTitleStyleName(const QString &styleName);
    void setSubtitleStyleName(const QString &styleName);
};

#endif
