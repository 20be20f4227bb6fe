// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MLINEARLAYOUTPOLICY_H
#define MLINEARLAYOUTPOLICY_H

#include "mlayout.h"

#include <Qt>

// Items in a row or a column, with stretches between them.
class MLinearLayoutPolicy : public MAbstractLayoutPolicy
{
public:
    MLinearLayoutPolicy(MLayout *layout, Qt::Orientation orientation);

    Qt::Orientation orientation() const { return m_orientation; }
    void addItem(QWidget *widget, Qt::Alignment alignment = Qt::Alignment());
    void insertItem(int index, QWidget *widget, Qt::Alignment alignment = Qt::Alignment());
    void addStretch(int stretch = 1);
    void setStretchFactor(QWidget *widget, int stretch);

    int count() const override;
    QWidget *itemAt(int index) const override;
    void removeItem(QWidget *widget) override;
    // Position among items and stretches, -1 when absent.
    int indexOf(QWidget *widget) const;

protected:
    void apply(QWidget *host) override;

private:
    struct Entry
    {
        QWidget *widget; // null: a stretch
        Qt::Alignment alignment;
        int stretch;
    };
    Qt::Orientation m_orientation;
    QList<Entry> m_entries;
};

#endif
