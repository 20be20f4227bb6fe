// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mstylablewidget.h"

// Only passes the parent on; style handling is inherited from MWidget.
MStylableWidget::MStylableWidget(QWidget *parent)
    : MWidget(parent)
{
}
