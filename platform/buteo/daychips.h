// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef DAYCHIPS_H
#define DAYCHIPS_H

#include <QList>
#include <QWidget>

class QAbstractButton;
class QGridLayout;

// The week's days as chips of equal width: one row when their names fit
// side by side, else as many even rows as they need (4 and 3 for long
// names, as Arabic's are). A chosen chip shows a check mark before its name,
// not only another colour; the rows leave room for it.
class DayChips : public QWidget
{
    Q_OBJECT
public:
    explicit DayChips(QWidget *parent = nullptr);

    // Takes ownership of `chip` (checkable, named `name`); chips follow each
    // other in the reading direction.
    void addChip(QAbstractButton *chip, const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int columnsFor(int width) const;
    void arrange(int columns);

    QGridLayout *m_grid;
    QList<QAbstractButton *> m_chips;
    QStringList m_names;
    int m_columns = 0;
};

#endif
