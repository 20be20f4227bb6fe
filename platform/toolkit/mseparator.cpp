// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mseparator.h"

// The orientation fixes the line's thickness at two pixels and lets its length expand with the
// layout around it.
MSeparator::MSeparator(QWidget *parent, Qt::Orientation orientation)
    : MWidget(parent)
    , m_orientation(orientation)
{
    setObjectName(QStringLiteral("mSeparator"));
    if (orientation == Qt::Horizontal) {
        setFixedHeight(2);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(2);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}
