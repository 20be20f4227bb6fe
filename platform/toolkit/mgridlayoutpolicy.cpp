// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mgridlayoutpolicy.h"

#include <QGridLayout>
#include <QWidget>

// Records grid items and column stretches, and turns them into a real QGridLayout only when
// apply() is called with a host. The entry list is what the queries read, so they work without a
// grid, and each change to the records is reported through changed(). Lookups by widget return the
// first matching entry.
MGridLayoutPolicy::MGridLayoutPolicy(MLayout *layout)
    : MAbstractLayoutPolicy(layout)
{
    registerWithLayout();
}

void MGridLayoutPolicy::addItem(QWidget *widget, int row, int column, int rowSpan, int columnSpan,
                                Qt::Alignment alignment)
{
    if (!widget)
        return;
    adopt(widget);
    m_entries.append(Entry {widget, row, column, rowSpan, columnSpan, alignment});
    changed();
}

void MGridLayoutPolicy::setColumnStretchFactor(int column, int stretch)
{
    m_columnStretch.insert(column, stretch);
    changed();
}

QPair<int, int> MGridLayoutPolicy::itemPosition(QWidget *widget) const
{
    for (const Entry &entry : m_entries) {
        if (entry.widget == widget)
            return {entry.row, entry.column};
    }
    // Cells count from 0, so -1 cannot be mistaken for a real position.
    return {-1, -1};
}

Qt::Alignment MGridLayoutPolicy::alignmentOf(QWidget *widget) const
{
    for (const Entry &entry : m_entries) {
        if (entry.widget == widget)
            return entry.alignment;
    }
    return Qt::Alignment();
}

int MGridLayoutPolicy::count() const
{
    return m_entries.size();
}

QWidget *MGridLayoutPolicy::itemAt(int index) const
{
    // An index outside the list gives null instead of an assertion in at().
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).widget : nullptr;
}

void MGridLayoutPolicy::removeItem(QWidget *widget)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).widget == widget) {
            m_entries.removeAt(i);
            if (isActive())
                widget->hide(); // no longer arranged here
            changed();
            // Stops at once, as the removal has shifted the indexes.
            return;
        }
    }
}

void MGridLayoutPolicy::apply(QWidget *host)
{
    // Constructing the grid with the host installs it there, so the host must not have another
    // layout at this point.
    auto *grid = new QGridLayout(host);
    grid->setSpacing(m_spacing);
    for (const Entry &entry : qAsConst(m_entries))
        grid->addWidget(entry.widget, entry.row, entry.column, entry.rowSpan, entry.columnSpan, entry.alignment);
    for (auto it = m_columnStretch.cbegin(); it != m_columnStretch.cend(); ++it)
        grid->setColumnStretch(it.key(), it.value());
}
