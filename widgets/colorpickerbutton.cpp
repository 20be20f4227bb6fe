// SPDX-License-Identifier: LGPL-2.1-or-later
#include "colorpickerbutton.h"

#include "colorpickerdialog.h"

#include <colorpickerwidget.h>

#include <QPainter>

// Paints the current colour as a button and lets a dialog change it. m_color is what is painted
// and returned; setSelectedColor() passes a new value on to the dialog's picker too, and a pick
// there comes back through colorPicked, which copies it into m_color and repaints.
ColorPickerButton::ColorPickerButton(const QList<QColor> &colors, QWidget *parent)
    : MButton(parent)
    , m_dialog(new ColorPickerDialog(colors, this))
{
    setAccessibleName(qtTrId("qtn_caln::select_color"));
    setContentsMargins(8, 8, 8, 8);
    connect(this, &MButton::clicked, this, &ColorPickerButton::onClicked);
    connect(m_dialog->picker(), &ColorPickerWidget::colorPicked, this, [this] {
        m_color = m_dialog->picker()->selectedColor();
        update();
    });
}

void ColorPickerButton::setSelectedColor(const QColor &color)
{
    m_color = color;
    m_dialog->picker()->setSelectedColor(color);
    update();
}

void ColorPickerButton::onClicked()
{
    m_dialog->appear(MDialog::KeepWhenDone);
}

void ColorPickerButton::paintEvent(QPaintEvent *)
{
    // Inside the margins a frame in the theme's light grey, and the chosen
    // colour inset by one pixel.
    QPainter painter(this);
    const QRect frame = contentsRect();
    painter.fillRect(frame, QColor(0xa6, 0xa6, 0xa6));
    const QColor color = selectedColor();
    // At 64 by 64 pixels with margins of 8, the frame is 48 pixels square and the colour 46; an
    // invalid colour is drawn dark grey.
    painter.fillRect(frame.adjusted(1, 1, -1, -1), color.isValid() ? color : QColor(0x1c, 0x1c, 0x1c));
}
