// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mcombobox.h"

#include "mtheme.h"

#include <QPainter>
#include <QStyle>
#include <QPainterPath>

namespace {

// Paints a combo box as a two-line row, with the title above, the current choice below and a
// chevron at the end. Choosing, the popup and the model stay with QComboBox; the size hints and
// paintEvent() replace its look. Geometry is worked out for left to right and mirrored just before
// drawing.
const QColor Primary(0xf2, 0xf2, 0xf2);
const QColor Secondary(0xa6, 0xa6, 0xa6);
const QColor Disabled(0x6b, 0x6b, 0x6b);
const QColor Accent(0x0a, 0x84, 0xd6);
const int SideMargin = 16;
const int ArrowWidth = 24;

} // namespace

MComboBox::MComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // The row takes the width it is given, while its height stays at that of sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString MComboBox::styleName() const
{
    return MTheme::styleName(this);
}

void MComboBox::setStyleName(const QString &name)
{
    MTheme::setStyleName(this, name);
}

void MComboBox::setTitle(const QString &title)
{
    m_title = title;
    // The title is painted, not held in a label, so assistive tools learn it from here.
    setAccessibleName(title);
    updateGeometry();
    update();
}

QSize MComboBox::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Room for two lines of text, but at least 72: a line height of 20 gives 64 and so 72, one of
    // 30 gives 84.
    return QSize(240, std::max(72, 2 * metrics.height() + 24));
}

QSize MComboBox::minimumSizeHint() const
{
    return QSize(120, sizeHint().height());
}

// Drawn as a list row, not as a desktop combo box; mirrored in right to left.
void MComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Qt::LayoutDirection direction = layoutDirection();
    auto mirrored = [this, direction](const QRect &r) { return QStyle::visualRect(direction, rect(), r); };
    // A number or name in a text of the other direction ("3 days back" on
    // a right-to-left page) keeps its own order: isolated (FSI ... PDI).
    auto isolated = [](const QString &text) { return QChar(0x2068) + text + QChar(0x2069); };
    const QRect area = rect().adjusted(SideMargin, 8, -SideMargin, -8);
    // In a row 480 wide, the area is 448 and the text gets 448 - 24 - 8 = 416, which keeps long
    // text clear of the arrow.
    const QRect textArea = area.adjusted(0, 0, -ArrowWidth - 8, 0);

    QFont titleFont = font();
    painter.setFont(titleFont);
    painter.setPen(isEnabled() ? Primary : Disabled);
    const QFontMetrics titleMetrics(titleFont);
    const QRect titleRect(textArea.left(), textArea.top(), textArea.width(), textArea.height() / 2);
    // Shortened first and isolated afterwards, so the elision cannot cut off the closing mark.
    painter.drawText(mirrored(titleRect), Qt::AlignLeft | Qt::AlignVCenter,
                     isolated(titleMetrics.elidedText(m_title, Qt::ElideRight, titleRect.width())));

    QFont valueFont = font();
    valueFont.setPixelSize(15);
    painter.setFont(valueFont);
    painter.setPen(isEnabled() ? Accent.lighter(140) : Disabled);
    const QFontMetrics valueMetrics(valueFont);
    const QRect valueRect(textArea.left(), textArea.top() + textArea.height() / 2, textArea.width(),
                          textArea.height() / 2);
    // With nothing chosen the current text is empty and the lower half stays blank.
    painter.drawText(mirrored(valueRect), Qt::AlignLeft | Qt::AlignVCenter,
                     isolated(valueMetrics.elidedText(currentText(), Qt::ElideRight, valueRect.width())));

    // The drill-down arrow: a chevron pointing down, at the row's end.
    const QRect arrowRect = mirrored(QRect(area.right() - ArrowWidth, area.top(), ArrowWidth, area.height()));
    // The chevron is symmetric, so in right to left its position alone has to be mirrored.
    const QPointF centre(arrowRect.center().x() + 0.5, area.center().y());
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-6, -3));
    chevron.lineTo(centre + QPointF(0, 3));
    chevron.lineTo(centre + QPointF(6, -3));
    painter.setPen(QPen(isEnabled() ? Secondary : Disabled, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);

    if (hasFocus()) {
        painter.setPen(QPen(Accent, 1));
        // A one-pixel outline extends one pixel past the rectangle's width and height; without the
        // adjustment its right and bottom edges would be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
