// SPDX-License-Identifier: LGPL-2.1-or-later
#include "daychips.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Lays out checkable chips in a grid whose column count follows the widget's width. Adding a chip
// and resizing both ask columnsFor() how many columns to use and hand the number to arrange(),
// which refills the grid only if that number or the number of chips has changed.
const QString Mark = QStringLiteral("\u2713");

} // namespace

DayChips::DayChips(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(4);
}

void DayChips::addChip(QAbstractButton *chip, const QString &name)
{
    chip->setCheckable(true);
    auto mark = [chip, name](bool chosen) { chip->setText(chosen ? Mark + name : name); };
    connect(chip, &QAbstractButton::toggled, chip, mark);
    // Called once by hand, since toggled() does not fire for the state the chip already has.
    mark(chip->isChecked());
    // The columns share the width; a chip's own width only decides how
    // many of them fit in a row.
    QSizePolicy policy = chip->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    chip->setSizePolicy(policy);
    m_chips << chip;
    m_names << name;
    arrange(columnsFor(width()));
}

int DayChips::columnsFor(int width) const
{
    int widest = 0;
    for (int i = 0; i < m_chips.size(); ++i) {
        // As wide as the chip is when chosen, whichever it is now.
        QAbstractButton *chip = m_chips.at(i);
        QStyleOptionButton option;
        option.initFrom(chip);
        option.text = Mark + m_names.at(i);
        const QSize text = chip->fontMetrics().size(Qt::TextShowMnemonic, option.text);
        widest = qMax(widest, chip->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, chip).width());
    }
    const int count = int(m_chips.size());
    if (count == 0 || widest == 0)
        return 1;
    // Adding one gap to both sides accounts for n chips having only n - 1 gaps between them: chips
    // 56 wide with gaps of 4 in a width of 300 give 304 / 60, so 5 fit. Even a width too small for
    // one chip gives 1.
    const int fit = qBound(1, (width + m_grid->spacing()) / (widest + m_grid->spacing()), count);
    // Even rows: 7 that fit 5 a row go 4 and 3, not 5 and 2.
    const int rows = (count + fit - 1) / fit;
    // Both divisions round up: 7 chips at 5 a row need 11 / 5 = 2 rows, and 8 / 2 = 4 columns.
    return (count + rows - 1) / rows;
}

void DayChips::arrange(int columns)
{
    if (columns == m_columns && m_grid->count() == m_chips.size())
        return;
    for (QAbstractButton *chip : qAsConst(m_chips))
        m_grid->removeWidget(chip);
    // A grid layout keeps the stretch of columns that have become empty, and these would go on
    // taking a share of the width.
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnStretch(column, 0);
    for (int i = 0; i < m_chips.size(); ++i)
        m_grid->addWidget(m_chips.at(i), i / columns, i % columns);
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnStretch(column, 1);
    m_columns = columns;
}

void DayChips::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(columnsFor(event->size().width()));
}
