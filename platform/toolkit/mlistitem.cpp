// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mlistitem.h"

#include "mlistitemaccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

// Turns a mouse release inside the row, or Return, Enter or Space, into clicked(), and restyles
// the row when its selected state changes.
MListItem::MListItem(QWidget *parent)
    : MWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    MListItemAccessible::install();
}

void MListItem::setSelected(bool selected)
{
    // MList calls this for its rows after a selecting click, so unchanged ones skip the restyling.
    if (selected == m_selected)
        return;
    m_selected = selected;
    style()->unpolish(this); // the theme keys on "selected"
    style()->polish(this);
    update();
}

void MListItem::mouseReleaseEvent(QMouseEvent *event)
{
    MWidget::mouseReleaseEvent(event);
    // Dragging off the row before releasing cancels the click.
    if (rect().contains(event->pos()))
        Q_EMIT clicked();
}

void MListItem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT clicked();
        return;
    }
    MWidget::keyPressEvent(event);
}
