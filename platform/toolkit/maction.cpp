// SPDX-License-Identifier: LGPL-2.1-or-later
#include "maction.h"

// Adds no behaviour to QAction: both constructors only forward their arguments.
MAction::MAction(QObject *parent)
    : QAction(parent)
{
}

MAction::MAction(const QString &text, QObject *parent)
    : QAction(text, parent)
{
}
