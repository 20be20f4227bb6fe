// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mlistitem.h"

#include "mlistitemaccessible.h"
#include "mtheme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

// Turns mouse releases and key presses on a row into clicked(), and shows the row's selected state
// through the theme and a check mark. The row does not select itself: its owner calls
// setSelected() and setMarksChoice(), and the latter reserves room for the mark through
// keepMarkRoom().
constexpr int MarkWidth = 32;
constexpr int EndMargin = 16; // the mark's distance from the row's end

} // namespace

MListItem::MListItem(QWidget *parent)
    : MWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    MListItemAccessible::install();
}

void MListItem::setSelected(bool selected)
{
    // Repolishing is costly, and a list sets this on every row whenever its selection changes.
    if (selected == m_selected)
        return;
    m_selected = selected;
    style()->unpolish(this); // the theme keys on "selected"
    style()->polish(this);
    update();
}

void MListItem::setMarksChoice(bool marks)
{
    if (marks == m_marksChoice)
        return;
    m_marksChoice = marks;
    keepMarkRoom();
}

// Starts from the theme's insets each time, so repeated calls do not add up: a right inset of 16
// becomes 48, and goes back to 16 when the mark is turned off.
void MListItem::keepMarkRoom()
{
    // The theme's insets, and the mark's room on top at the row's end.
    QMargins margins = MTheme::insets(this);
    if (m_marksChoice && layoutDirection() == Qt::RightToLeft)
        margins.setLeft(margins.left() + MarkWidth);
    else if (m_marksChoice)
        margins.setRight(margins.right() + MarkWidth);
    setContentsMargins(margins);
}

void MListItem::changeEvent(QEvent *event)
{
    MWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange && m_marksChoice)
        keepMarkRoom();
}

void MListItem::paintEvent(QPaintEvent *event)
{
    MWidget::paintEvent(event);
    if (!m_marksChoice || !m_selected)
        return;
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    // In a row 360 wide the mark's box starts at 312 and ends 16 short of the edge; right to left
    // it starts at 16.
    const int x = layoutDirection() == Qt::RightToLeft ? EndMargin : width() - EndMargin - MarkWidth;
    painter.drawText(QRect(x, 0, MarkWidth, height()), Qt::AlignCenter, QStringLiteral("\u2713"));
}

void MListItem::mouseReleaseEvent(QMouseEvent *event)
{
    MWidget::mouseReleaseEvent(event);
    // Releasing outside the row lets the user cancel a press.
    if (rect().contains(event->pos()))
        Q_EMIT clicked();
}

void MListItem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        // Returning without the base class leaves the event accepted, so the key does not go on to
        // the parent widget.
        Q_EMIT clicked();
        return;
    }
    MWidget::keyPressEvent(event);
}
