// SPDX-License-Identifier: LGPL-2.1-or-later
#include "syncbackcombomodel.h"

#include <velassert.h>

// A flat list of value and label pairs, where a row number is the position in m_entries and
// lookups go either way.
SyncbackComboModel::SyncbackComboModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// Sends no row insertion signals, so a view already attached would not learn of the new row.
void SyncbackComboModel::addItem(int value, const QString &label)
{
    m_entries.append({value, label});
}

int SyncbackComboModel::indexOfValue(int value) const
{
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).value == value)
            return row;
    }
    return -1;
}

// A row out of range, such as -1, gives an invalid index and so 0, which looks the same as a
// stored 0.
int SyncbackComboModel::valueAt(int row) const
{
    return data(index(row, 0), ValueRole).toInt();
}

int SyncbackComboModel::rowCount(const QModelIndex &parent) const
{
    // Entries have no children.
    return parent.isValid() ? 0 : m_entries.size();
}

QVariant SyncbackComboModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_entries.size())
        return QVariant();
    VEL_ASSERT_X(index.column() == 0, "velwidgetpages", "index.column() == 0");
    if (role == Qt::DisplayRole)
        return m_entries.at(index.row()).label;
    if (role == ValueRole)
        return m_entries.at(index.row()).value;
    return QVariant();
}
