// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef COLORPICKERDIALOG_H
#define COLORPICKERDIALOG_H

#include <mdialog.h>

class ColorPickerWidget;

// The calendar colour dialog: the platform's colour picker; picking a
// colour closes it with acceptance.
class ColorPickerDialog : public MDialog
{
    Q_OBJECT
public:
    explicit ColorPickerDialog(const QList<QColor> &colors, QWidget *parent = nullptr);

    ColorPickerWidget *picker() const { return m_picker; }

private:
    ColorPickerWidget *m_picker;
};

#endif
