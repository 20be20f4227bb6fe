// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MLIST_H
#define MLIST_H

#include "mwidget.h"
#include "mwidgetrecycler.h"

#include <QList>
#include <QPointer>

class MCellCreator;
class MListItem;
class QAbstractItemModel;
class QItemSelectionModel;
class QVBoxLayout;

// The filter box of a list; off unless enabled.
class MListFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    bool m_enabled = false;
};

// A list of cells, one per row of an item model, made by a cell creator.
// Clicking a cell emits itemClicked() and, with single selection, selects it.
class MList : public MWidget
{
    Q_OBJECT
public:
    enum SelectionMode { NoSelection, SingleSelection, MultiSelection };
    enum ListIndexDisplayMode { Hide, Show, Auto, Floating };
    enum ListOptimizationFlag { DontCallCreateCellDuringUpdate = 0x1 };

    explicit MList(QWidget *parent = nullptr);
    ~MList() override;

    QAbstractItemModel *itemModel() const { return m_model; }
    // Does not take ownership: give the model the list as parent to tie them.
    void setItemModel(QAbstractItemModel *model);
    const MCellCreator *cellCreator() const { return m_creator; }
    // Takes ownership; the previous creator is deleted.
    void setCellCreator(MCellCreator *creator);

    SelectionMode selectionMode() const { return m_selectionMode; }
    // Rows of a list one chooses from keep room for the mark of the choice.
    void setSelectionMode(SelectionMode mode);
    QItemSelectionModel *selectionModel() const { return m_selection; }

    bool showGroups() const { return m_showGroups; }
    void setShowGroups(bool show) { m_showGroups = show; }
    ListIndexDisplayMode indexDisplayMode() const { return m_indexMode; }
    void setIndexDisplayMode(ListIndexDisplayMode mode) { m_indexMode = mode; }
    bool isOptimizationFlagSet(ListOptimizationFlag flag) const { return m_optimization & flag; }
    void setOptimizationFlag(ListOptimizationFlag flag, bool enabled = true);
    MListFilter *filtering() const { return m_filter; }

    // The cell shown for `row`, or null.
    MWidget *cellAt(int row) const;
    int cellCount() const { return m_cells.size(); }

Q_SIGNALS:
    void itemClicked(const QModelIndex &index);

private:
    void rebuild();
    void refresh(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void onCellClicked(MWidget *cell);
    void showSelection();

    QAbstractItemModel *m_model = nullptr;
    MCellCreator *m_creator = nullptr;
    QItemSelectionModel *m_selection = nullptr;
    QVBoxLayout *m_layout;
    QList<QPointer<MWidget>> m_cells;
    MWidgetRecycler m_recycler;
    MListFilter *m_filter;
    SelectionMode m_selectionMode = NoSelection;
    ListIndexDisplayMode m_indexMode = Hide;
    int m_optimization = DontCallCreateCellDuringUpdate;
    bool m_showGroups = false;
};

#endif
