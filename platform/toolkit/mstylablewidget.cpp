#include "mstylablewidget.h"

MStylableWidget::MStylableWidget(QWidget *parent)
    : MWidget(parent)
{
}
