// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MGRIDLAYOUTPOLICY_H
#define MGRIDLAYOUTPOLICY_H

#include "mlayout.h"

#include <QMap>
#include <QPair>
#include <Qt>

// Items in the cells of a grid.
class MGridLayoutPolicy : public MAbstractLayoutPolicy
{
public:
    explicit MGridLayoutPolicy(MLayout *layout);

    void addItem(QWidget *widget, int row, int column, int rowSpan = 1, int columnSpan = 1,
                 Qt::Alignment alignment = Qt::Alignment());
    // The factor is kept per column, and a later call for the same column replaces it.
    void setColumnStretchFactor(int column, int stretch);
    // The cell of `widget` as (row, column), or (-1, -1).
    QPair<int, int> itemPosition(QWidget *widget) const;
    // Empty for an unknown widget, but also for an item added without an alignment, which fills
    // its cell.
    Qt::Alignment alignmentOf(QWidget *widget) const;

    int count() const override;
    QWidget *itemAt(int index) const override;
    void removeItem(QWidget *widget) override;

protected:
    void apply(QWidget *host) override;

private:
    // The arguments of one addItem() call, kept so that apply() can repeat the placement.
    struct Entry
    {
        QWidget *widget;
        int row, column, rowSpan, columnSpan;
        Qt::Alignment alignment;
    };
    // In the order of adding, which is also the index order of itemAt().
    QList<Entry> m_entries;
    QMap<int, int> m_columnStretch;
};

#endif
