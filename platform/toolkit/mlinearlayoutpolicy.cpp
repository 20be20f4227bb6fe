// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mlinearlayoutpolicy.h"

#include <QBoxLayout>
#include <QWidget>

// Arranges widgets and stretches in one row or column, kept as a single ordered list of entries.
// Edits change the list and call changed(), which rebuilds the Qt layout through apply() only
// while this policy is active; otherwise they take effect on activation. A null widget marks a
// stretch, so indexes count stretches too.
MLinearLayoutPolicy::MLinearLayoutPolicy(MLayout *layout, Qt::Orientation orientation)
    : MAbstractLayoutPolicy(layout)
    , m_orientation(orientation)
{
    registerWithLayout();
}

void MLinearLayoutPolicy::addItem(QWidget *widget, Qt::Alignment alignment)
{
    insertItem(m_entries.size(), widget, alignment);
}

void MLinearLayoutPolicy::insertItem(int index, QWidget *widget, Qt::Alignment alignment)
{
    if (!widget)
        return;
    adopt(widget);
    // Out-of-range positions are clamped: with 3 entries, 9 inserts at 3 and -1 at 0.
    m_entries.insert(qBound(0, index, int(m_entries.size())), Entry {widget, alignment, 0});
    changed();
}

void MLinearLayoutPolicy::addStretch(int stretch)
{
    m_entries.append(Entry {nullptr, Qt::Alignment(), stretch});
    changed();
}

void MLinearLayoutPolicy::setStretchFactor(QWidget *widget, int stretch)
{
    for (Entry &entry : m_entries) {
        if (entry.widget == widget)
            entry.stretch = stretch;
    }
    changed();
}

int MLinearLayoutPolicy::count() const
{
    return m_entries.size();
}

QWidget *MLinearLayoutPolicy::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).widget : nullptr;
}

int MLinearLayoutPolicy::indexOf(QWidget *widget) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).widget == widget)
            return i;
    }
    return -1;
}

void MLinearLayoutPolicy::removeItem(QWidget *widget)
{
    const int index = indexOf(widget);
    if (index < 0)
        return;
    m_entries.removeAt(index);
    // Under an inactive policy the widget is left as it is, since the active one may be showing
    // it.
    if (isActive())
        MLayout::hideArranged(widget); // no longer arranged here
    changed();
}

void MLinearLayoutPolicy::apply(QWidget *host)
{
    // Passing the host installs the box as its layout, which works because MLayout::invalidate()
    // has deleted the former one.
    auto *box = new QBoxLayout(m_orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                               host);
    box->setSpacing(m_spacing);
    for (const Entry &entry : qAsConst(m_entries)) {
        if (entry.widget)
            box->addWidget(entry.widget, entry.stretch, entry.alignment);
        else
            box->addStretch(entry.stretch);
    }
}
