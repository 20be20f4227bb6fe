// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef COLORPICKERWIDGET_H
#define COLORPICKERWIDGET_H

#include <QColor>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

// The platform's colour picker: the offered colours as a grid of swatches,
// one of them selected; a tap selects a colour and reports colorPicked().
class ColorPickerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPickerWidget(const QList<QColor> &colors, QWidget *parent = nullptr);

    QColor selectedColor() const;
    // A colour that is not offered selects nothing.
    void setSelectedColor(const QColor &color);
    QList<QColor> colors() const { return m_colors; }

Q_SIGNALS:
    void colorPicked();

private:
    QList<QColor> m_colors;
    QButtonGroup *m_group;
};

#endif
