// SPDX-License-Identifier: LGPL-2.1-or-later
#include "colorpickerwidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>

namespace {

// Shows a list of colours as a grid of swatches, of which at most one is selected. A colour's
// index in the list is also its swatch's id in the button group, and this links the two in both
// directions: selectedColor() goes from id to colour, setSelectedColor() from colour to id. Clicks
// lead to colorPicked, while a selection made in code does not.
const int Columns = 6;

// One swatch: the colour, ringed when selected.
class Swatch : public QAbstractButton
{
public:
    Swatch(const QColor &color, QWidget *parent)
        : QAbstractButton(parent)
        , m_color(color)
    {
        setCheckable(true);
        setAccessibleName(color.name().toUpper());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return QSize(56, 56); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int side = std::min(width(), height()) - 8;
        const QRectF square(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
        if (isChecked()) {
            painter.setPen(QPen(QColor(0xf2, 0xf2, 0xf2), 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(square.adjusted(-2, -2, 2, 2), 8, 8);
        }
        // Keeps the darkest colours visible on the black page (4.4:1).
        painter.setPen(QPen(QColor(0x7a, 0x7a, 0x7a), 2));
        painter.setBrush(m_color);
        painter.drawRoundedRect(square.adjusted(3, 3, -3, -3), 6, 6);
    }

private:
    QColor m_color;
};

} // namespace

ColorPickerWidget::ColorPickerWidget(const QList<QColor> &colors, QWidget *parent)
    : QWidget(parent)
    , m_colors(colors)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("colorPicker"));
    auto *grid = new QGridLayout(this);
    grid->setSpacing(4);
    grid->setContentsMargins(8, 8, 8, 8);
    for (int i = 0; i < colors.size(); ++i) {
        auto *swatch = new Swatch(colors.at(i), this);
        swatch->setObjectName(QStringLiteral("colorSwatch%1").arg(i));
        // The explicit id is what the lookups rely on; without it the group would assign negative
        // ids of its own.
        m_group->addButton(swatch, i);
        // Fills row by row: with six columns, index 8 goes to row 1, column 2.
        grid->addWidget(swatch, i / Columns, i % Columns);
    }
    // buttonClicked comes from user clicks and not from setChecked(), so setSelectedColor() is not
    // reported back. Clicking the swatch already selected is reported again.
    connect(m_group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &ColorPickerWidget::colorPicked);
}

QColor ColorPickerWidget::selectedColor() const
{
    // The id is -1 when no swatch is checked, and the result is then an invalid colour.
    const int id = m_group->checkedId();
    return id < 0 ? QColor() : m_colors.at(id);
}

void ColorPickerWidget::setSelectedColor(const QColor &color)
{
    // The match is exact, alpha included. If a colour is listed twice, its first swatch is
    // selected.
    const int index = m_colors.indexOf(color);
    if (index < 0) {
        // Exclusive groups keep one button checked: clear it by hand.
        m_group->setExclusive(false);
        if (QAbstractButton *checked = m_group->checkedButton())
            checked->setChecked(false);
        m_group->setExclusive(true);
        return;
    }
    // The group is exclusive, so checking this swatch unchecks the previous one.
    m_group->button(index)->setChecked(true);
}
