// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mbutton.h"

#include "mtheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVariant>

namespace {

// Extends the push button with a view type that selects its look. The type lives in a dynamic
// property, and drawnByHand() decides from it and the text whether the size hints and paintEvent()
// use the fixed switch and check box shapes or leave the work to QPushButton. These colours serve
// the hand-drawn shapes only.
const QColor Accent(0x0a, 0x84, 0xd6);
const QColor Track(0x4a, 0x4a, 0x4a);
const QColor Knob(0xf2, 0xf2, 0xf2);
const QColor Disabled(0x6b, 0x6b, 0x6b);
const QSize SwitchSize(64, 48); // the touch target; the track is drawn inside
const QSize CheckBoxSize(48, 48);

} // namespace

const QString MButton::defaultType = QStringLiteral("default");
const QString MButton::switchType = QStringLiteral("switch");
const QString MButton::checkboxType = QStringLiteral("checkbox");

MButton::MButton(QWidget *parent)
    : QPushButton(parent)
{
}

MButton::MButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

QString MButton::styleName() const
{
    return MTheme::styleName(this);
}

void MButton::setStyleName(const QString &name)
{
    MTheme::setStyleName(this, name);
}

QString MButton::viewType() const
{
    // A property that was never set reads as an empty string, which counts as the default type.
    const QString type = property("_mViewType").toString();
    return type.isEmpty() ? defaultType : type;
}

void MButton::setViewType(const QString &type)
{
    setProperty("_mViewType", type);
    // Repolishing must follow the property change: a style sheet does not re-evaluate its property
    // selectors by itself.
    style()->unpolish(this); // the theme keys on "viewType"
    style()->polish(this);
    // The size hint depends on the type, so the layout has to ask again.
    updateGeometry();
}

bool MButton::drawnByHand() const
{
    const QString type = viewType();
    return text().isEmpty() && (type == switchType || type == checkboxType);
}

QSize MButton::sizeHint() const
{
    if (!drawnByHand())
        return QPushButton::sizeHint();
    // Margins come on top of the touch target, because painting centres the shape in
    // contentsRect(). With 8 pixels left and right a switch asks for 64 + 16 = 80 in width.
    const QMargins margins = contentsMargins();
    return (viewType() == switchType ? SwitchSize : CheckBoxSize)
        + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize MButton::minimumSizeHint() const
{
    return drawnByHand() ? sizeHint() : QPushButton::minimumSizeHint();
}

void MButton::paintEvent(QPaintEvent *event)
{
    if (!drawnByHand()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const QColor accent = isEnabled() ? Accent : Disabled;
    if (viewType() == switchType) {
        // A track 52 x 28 with a knob of 22 at its left (off) or right (on) end.
        const QRectF track(QPointF(0, 0), QSizeF(52, 28));
        const QRect area = contentsRect();
        // Centres the track: in a 64 x 48 area it starts at (6, 10).
        const QRectF placed = track.translated(QPointF(area.left(), area.top())
                                               + QPointF(area.width() - track.width(), area.height() - track.height()) / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(on ? accent : Track);
        painter.drawRoundedRect(placed, 14, 14);
        // Leaves a gap of 3 at either end. With the track from 6 to 58, the knob starts at 9 when
        // off and at 58 - 25 = 33 when on, ending at 55.
        const qreal x = on ? placed.right() - 25 : placed.left() + 3;
        painter.setBrush(isEnabled() ? Knob : Disabled.lighter(150));
        painter.drawEllipse(QRectF(x, placed.top() + 3, 22, 22));
    } else {
        const QRect area = contentsRect();
        const QRectF box(QPointF(area.left() + (area.width() - 24) / 2.0, area.top() + (area.height() - 24) / 2.0),
                         QSizeF(24, 24));
        painter.setPen(QPen(on ? accent : (isEnabled() ? Knob : Disabled), 2));
        painter.setBrush(on ? accent : Qt::transparent);
        painter.drawRoundedRect(box, 4, 4);
        if (on) {
            QPainterPath tick;
            // Within the 24 x 24 box the tick runs from (5, 12) down to (10, 18) and up to (19,
            // 6).
            tick.moveTo(box.left() + 5, box.center().y());
            tick.lineTo(box.left() + 10, box.bottom() - 6);
            tick.lineTo(box.right() - 5, box.top() + 6);
            painter.setPen(QPen(Knob, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(Accent, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline extends one pixel past the rectangle's size, so it is shrunk to stay
        // inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
