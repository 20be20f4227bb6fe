// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef GROUPHEADER_H
#define GROUPHEADER_H

#include <mstylablewidget.h>

// The header of a group of rows on a longer page: a divider line, then the
// group's title at the right.
class GroupHeader : public MStylableWidget
{
    Q_OBJECT
public:
    explicit GroupHeader(const QString &title, QWidget *parent = nullptr);
};

#endif
