// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MBASICLISTITEM_H
#define MBASICLISTITEM_H

#include "mlistitem.h"

class MLabel;
class QVBoxLayout;

// A list row with a title and, in the subtitle style, a subtitle under it.
class MBasicListItem : public MListItem
{
    Q_OBJECT
public:
    enum ItemStyle { SingleTitle, TitleWithSubtitle };

    explicit MBasicListItem(ItemStyle style = SingleTitle, QWidget *parent = nullptr);

    ItemStyle itemStyle() const { return m_style; }
    QString title() const;
    void setTitle(const QString &title);
    QString subtitle() const;
    void setSubtitle(const QString &subtitle);
    MLabel *titleLabelWidget() const { return m_title; }
    MLabel *subtitleLabelWidget() const { return m_subtitle; }

private:
    ItemStyle m_style;
    MLabel *m_title;
    MLabel *m_subtitle;
};

#endif
