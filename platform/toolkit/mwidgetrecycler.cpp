// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mwidgetrecycler.h"

#include "mwidget.h"

// Stored cells have no parent, so whatever has not been taken again is deleted here. Cells are
// filed by class and the last one in comes out first.
MWidgetRecycler::~MWidgetRecycler()
{
    for (const auto &widgets : qAsConst(m_widgets)) {
        for (const QPointer<MWidget> &widget : widgets)
            delete widget.data();
    }
}

void MWidgetRecycler::recycle(MWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    // The key is the runtime class name, so take() needs exactly that name; a base class name does
    // not match.
    m_widgets[widget->metaObject()->className()].append(widget);
}

MWidget *MWidgetRecycler::take(const char *className)
{
    QList<QPointer<MWidget>> &widgets = m_widgets[className];
    while (!widgets.isEmpty()) {
        // Cells deleted elsewhere read as null and are discarded here.
        if (MWidget *widget = widgets.takeLast())
            return widget;
    }
    return nullptr;
}

int MWidgetRecycler::count() const
{
    int total = 0;
    for (const auto &widgets : m_widgets)
        total += widgets.size();
    return total;
}
