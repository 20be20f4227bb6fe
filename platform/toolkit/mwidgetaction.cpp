#include "mwidgetaction.h"

MWidgetAction::MWidgetAction(QObject *parent)
    : QWidgetAction(parent)
{
}
