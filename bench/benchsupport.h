// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

#include <QList>

#include <algorithm>

// The median of the measured values (0 for none).
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

#endif
