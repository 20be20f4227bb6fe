// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mwidgetaction.h"

// Only passes the parent on; QWidgetAction holds the widget.
MWidgetAction::MWidgetAction(QObject *parent)
    : QWidgetAction(parent)
{
}
