// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYNCBACKCOMBOMODEL_H
#define SYNCBACKCOMBOMODEL_H

#include <QAbstractListModel>
#include <QVector>

// The choices of a sync-back combo: a label and the past-time value stored
// in the settings record for it.
class SyncbackComboModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ValueRole = Qt::UserRole + 1 };

    explicit SyncbackComboModel(QObject *parent = nullptr);

    // Entries are all added before the model is shown.
    void addItem(int value, const QString &label);
    // The first row holding `value`, or -1.
    int indexOfValue(int value) const;
    int valueAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Entry
    {
        int value;
        QString label;
    };
    QVector<Entry> m_entries;
};

#endif
