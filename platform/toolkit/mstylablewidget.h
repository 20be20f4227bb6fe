// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MSTYLABLEWIDGET_H
#define MSTYLABLEWIDGET_H

#include "mwidget.h"

// A container whose look comes wholly from its style name.
class MStylableWidget : public MWidget
{
    Q_OBJECT
public:
    explicit MStylableWidget(QWidget *parent = nullptr);
};

#endif
