// SPDX-License-Identifier: LGPL-2.1-or-later
#include "colorpickerdialog.h"

#include <colorpickerwidget.h>

#include <mbutton.h>

ColorPickerDialog::ColorPickerDialog(const QList<QColor> &colors, QWidget *parent)
    : MDialog(qtTrId("qtn_caln::select_color"), M::CancelButton, parent)
    , m_picker(new ColorPickerWidget(colors))
{
    setObjectName(QStringLiteral("colorPickerDialog"));
    setCentralWidget(m_picker);
    connect(m_picker, &ColorPickerWidget::colorPicked, this, &MDialog::accept);
    // Leaving without a choice keeps the colour as it was.
    button(M::CancelButton)->setObjectName(QStringLiteral("colorPickerCancel"));
}
