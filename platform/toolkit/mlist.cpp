// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mlist.h"

#include "mcellcreator.h"
#include "mlistitem.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QVBoxLayout>

// Keeps a column of cell widgets in step with an item model. Structural model changes lead to
// rebuild(), which recycles the present cells and asks the creator for new ones; changed data only
// leads to refresh(), which updates cells in place. A click goes through onCellClicked() to the
// selection model, whose change signal brings showSelection() to mark the rows. Positions in
// m_cells serve as row numbers throughout.
MList::MList(QWidget *parent)
    : MWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_filter(new MListFilter(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

MList::~MList()
{
    delete m_creator;
}

void MList::setItemModel(QAbstractItemModel *model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    // A selection model is bound to the model it was built on, so it is replaced along with it.
    // Deleting it also drops its connection to this list, and the old selection is gone.
    delete m_selection;
    m_model = model;
    m_selection = model ? new QItemSelectionModel(model, this) : nullptr;
    // However the selection changes (a tap, the page choosing the stored
    // row), the rows show it.
    if (m_selection)
        connect(m_selection, &QItemSelectionModel::selectionChanged, this, &MList::showSelection);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &MList::rebuild);
        connect(model, &QAbstractItemModel::rowsInserted, this, &MList::rebuild);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &MList::rebuild);
        connect(model, &QAbstractItemModel::rowsMoved, this, &MList::rebuild);
        connect(model, &QAbstractItemModel::layoutChanged, this, &MList::rebuild);
        connect(model, &QAbstractItemModel::dataChanged, this, &MList::refresh);
    }
    rebuild();
}

void MList::setCellCreator(MCellCreator *creator)
{
    if (creator == m_creator)
        return;
    delete m_creator;
    m_creator = creator;
    rebuild();
}

void MList::setOptimizationFlag(ListOptimizationFlag flag, bool enabled)
{
    if (enabled)
        m_optimization |= flag;
    else
        m_optimization &= ~flag;
}

MWidget *MList::cellAt(int row) const
{
    return row >= 0 && row < m_cells.size() ? m_cells.at(row).data() : nullptr;
}

void MList::rebuild()
{
    for (const QPointer<MWidget> &cell : qAsConst(m_cells)) {
        if (!cell)
            continue;
        // The cell leaves the layout and loses its click connection before it is recycled; a
        // reused cell would otherwise report each click once per use. Null entries are cells
        // destroyed elsewhere.
        m_layout->removeWidget(cell);
        disconnect(cell, nullptr, this, nullptr);
        m_recycler.recycle(cell);
    }
    // Cleared before the early return, so a list without a model or creator ends up empty.
    m_cells.clear();
    if (!m_model || !m_creator)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        MWidget *cell = m_creator->createCell(m_model->index(row, 0), m_recycler);
        if (!cell)
            continue;
        // Changing a widget's parent hides it, hence the show() below.
        cell->setParent(this);
        m_layout->addWidget(cell);
        cell->show();
        m_cells.append(cell);
        if (auto *item = qobject_cast<MListItem *>(cell)) {
            // A recycled cell may still carry the look of its previous row, so both states are set
            // here even when they are off.
            item->setMarksChoice(m_selectionMode != NoSelection);
            item->setSelected(m_selection && m_selection->isRowSelected(row, QModelIndex()));
            connect(item, &MListItem::clicked, this, [this, cell] { onCellClicked(cell); });
        }
    }
}

void MList::refresh(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!m_creator)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        if (MWidget *cell = cellAt(row))
            m_creator->updateCell(m_model->index(row, 0), cell);
    }
}

void MList::onCellClicked(MWidget *cell)
{
    // The row is looked up at the time of the click; the connection holds the cell, not a number.
    const int row = m_cells.indexOf(cell);
    if (row < 0 || !m_model)
        return;
    const QModelIndex index = m_model->index(row, 0);
    if (m_selectionMode != NoSelection && m_selection) {
        // Selection comes before the signal, so receivers of itemClicked() already see the new
        // choice. In a multiple selection, a second click on a row takes it out again.
        m_selection->select(index, m_selectionMode == SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                      : QItemSelectionModel::Toggle);
    }
    Q_EMIT itemClicked(index);
}

void MList::setSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    // Only the marks change with the mode; rows already selected stay so in the selection model.
    showSelection();
}

void MList::showSelection()
{
    for (int i = 0; i < m_cells.size(); ++i) {
        if (auto *item = qobject_cast<MListItem *>(m_cells.at(i).data())) {
            item->setMarksChoice(m_selectionMode != NoSelection);
            item->setSelected(m_selection && m_selection->isRowSelected(i, QModelIndex()));
        }
    }
}
