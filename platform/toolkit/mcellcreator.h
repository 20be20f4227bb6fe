// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MCELLCREATOR_H
#define MCELLCREATOR_H

#include "mwidgetrecycler.h"

#include <QModelIndex>
#include <QSizeF>

class MWidget;

// Makes and refreshes the cell widgets of a list from its model.
class MCellCreator
{
public:
    virtual ~MCellCreator() = default;
    virtual MWidget *createCell(const QModelIndex &index, MWidgetRecycler &recycler) const = 0;
    virtual void updateCell(const QModelIndex &index, MWidget *cell) const = 0;
    virtual QSizeF cellSize() const = 0;
};

// A cell creator whose cells are of class T: a recycled T is reused, else a
// new one made.
template <class T>
class MAbstractCellCreator : public MCellCreator
{
public:
    MWidget *createCell(const QModelIndex &index, MWidgetRecycler &recycler) const override
    {
        T *cell = qobject_cast<T *>(recycler.take(T::staticMetaObject.className()));
        if (!cell)
            cell = new T;
        updateCell(index, cell);
        return cell;
    }
    QSizeF cellSize() const override { return size; }

protected:
    QSizeF size;
};

#endif
