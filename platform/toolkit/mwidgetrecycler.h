// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MWIDGETRECYCLER_H
#define MWIDGETRECYCLER_H

#include <QHash>
#include <QList>
#include <QPointer>

class MWidget;

// Keeps cells a list no longer shows, by class, for the cell creator to reuse.
class MWidgetRecycler
{
public:
    MWidgetRecycler() = default;
    ~MWidgetRecycler();
    MWidgetRecycler(const MWidgetRecycler &) = delete;
    MWidgetRecycler &operator=(const MWidgetRecycler &) = delete;

    // Takes ownership until the cell is taken again.
    void recycle(MWidget *widget);
    // A kept cell of that class, or null.
    MWidget *take(const char *className);
    int count() const;

private:
    QHash<QByteArray, QList<QPointer<MWidget>>> m_widgets;
};

#endif
