// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef COLORPICKERBUTTON_H
#define COLORPICKERBUTTON_H

#include <mbutton.h>

class ColorPickerDialog;

// A colour swatch with a 1-pixel frame; a tap opens the colour dialog,
// the same one each time.
class ColorPickerButton : public MButton
{
    Q_OBJECT
public:
    explicit ColorPickerButton(const QList<QColor> &colors, QWidget *parent = nullptr);

    // The colour shown: the one set, until the user picks another (a
    // colour the picker does not offer stays until then).
    QColor selectedColor() const { return m_color; }
    void setSelectedColor(const QColor &color);
    ColorPickerDialog *dialog() const { return m_dialog; }

    QSize sizeHint() const override { return QSize(64, 64); }

public Q_SLOTS:
    void onClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorPickerDialog *m_dialog;
    QColor m_color;
};

#endif
