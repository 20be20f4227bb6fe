// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MSEPARATOR_H
#define MSEPARATOR_H

#include "mwidget.h"

// A thin line between groups of controls.
class MSeparator : public MWidget
{
    Q_OBJECT
public:
    explicit MSeparator(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);
    Qt::Orientation orientation() const { return m_orientation; }

private:
    Qt::Orientation m_orientation;
};

#endif
