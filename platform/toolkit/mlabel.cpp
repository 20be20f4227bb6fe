// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mlabel.h"

#include "mtheme.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <QStyle>
#include <QStyleOption>

// Extends QLabel with alignment that follows the layout direction, breaks inside long words and
// elision. The requested alignment stays in m_alignment, and applyAlignment() hands QLabel a
// resolved copy at construction, on each setAlignment() and when the direction changes.
// breaksAnywhere() decides who measures and paints: when it is true, heightForWidth() and
// paintEvent() both go through layOut(), so measured and drawn lines agree. Otherwise QLabel does
// the work, except that paintEvent() draws elided single-line text itself.
MLabel::MLabel(QWidget *parent)
    : QLabel(parent)
{
    init();
}

MLabel::MLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    init();
}

void MLabel::init()
{
    // A style sheet's padding gives the label a frame, and QLabel then
    // indents its text by half an "x" on top of the padding: labels would
    // start a few pixels right of the fields and rows they belong to.
    setIndent(0);
    applyAlignment();
}

void MLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    applyAlignment();
}

void MLabel::applyAlignment()
{
    // Starts from the requested value, not from QLabel's alignment(): that one already carries
    // AlignAbsolute and would no longer flip. In a right-to-left layout AlignLeft becomes
    // AlignRight | AlignAbsolute; a centred text passes through unchanged.
    Qt::Alignment shown = m_alignment;
    // A wrapped text would otherwise take its side from its own first
    // letters, not from the page.
    if (!(shown & Qt::AlignAbsolute) && (shown & (Qt::AlignLeft | Qt::AlignRight)))
        shown = QStyle::visualAlignment(layoutDirection(), shown) | Qt::AlignAbsolute;
    QLabel::setAlignment(shown);
}

void MLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        applyAlignment();
    QLabel::changeEvent(event);
}

QString MLabel::styleName() const
{
    return MTheme::styleName(this);
}

void MLabel::setStyleName(const QString &name)
{
    MTheme::setStyleName(this, name);
}

void MLabel::setTextElide(bool elide)
{
    m_elide = elide;
    // minimumSizeHint() depends on this flag, so the parent layout has to ask again; a repaint
    // alone would keep the old minimum width.
    updateGeometry();
    update();
}

void MLabel::setWordWrapMode(QTextOption::WrapMode mode)
{
    m_wrapMode = mode;
    updateGeometry();
    update();
}

bool MLabel::breaksAnywhere() const
{
    // Rich text is left out because layOut() lays out the plain string of text() and would show
    // its tags.
    return wordWrap() && textFormat() != Qt::RichText
        && (m_wrapMode == QTextOption::WrapAnywhere || m_wrapMode == QTextOption::WrapAtWordBoundaryOrAnywhere);
}

qreal MLabel::layOut(QTextLayout &layout, qreal width) const
{
    QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(m_wrapMode);
    layout.setText(text());
    layout.setFont(font());
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    // A line's height is known only once its width is set and it has been filled, so each line is
    // placed at the sum of the heights before it. createLine() returns an invalid line when the
    // text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

bool MLabel::hasHeightForWidth() const
{
    return breaksAnywhere() || QLabel::hasHeightForWidth();
}

int MLabel::heightForWidth(int width) const
{
    if (!breaksAnywhere())
        return QLabel::heightForWidth(width);
    // The frame is taken as differences between the two rectangles, so it holds for widths other
    // than the current one. With 12 pixels of padding on each side, a width of 150 leaves 126 for
    // the text.
    const QMargins frame(contentsRect().left(), contentsRect().top(), rect().right() - contentsRect().right(),
                         rect().bottom() - contentsRect().bottom());
    QTextLayout layout;
    const qreal height = layOut(layout, width - frame.left() - frame.right());
    // Rounded up so that a fractional height does not cut the last line: 37.2 becomes 38.
    return int(std::ceil(height)) + frame.top() + frame.bottom();
}

QSize MLabel::minimumSizeHint() const
{
    if (breaksAnywhere())
        return QSize(fontMetrics().averageCharWidth() * 4, QLabel::minimumSizeHint().height());
    if (!m_elide)
        return QLabel::minimumSizeHint();
    // Room for two ellipses is enough, since paintEvent() shortens the text to whatever width the
    // label gets.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) * 2, QLabel::minimumSizeHint().height());
}

void MLabel::paintEvent(QPaintEvent *event)
{
    if (breaksAnywhere()) {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        // QLabel::paintEvent() is bypassed here, so the style sheet's background and border must
        // be drawn first.
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        const QRect area = contentsRect();
        QTextLayout layout;
        const qreal height = layOut(layout, area.width());
        qreal top = area.top();
        // QTextLayout knows nothing of vertical alignment. Text 60 high in an area of 100 starts
        // 20 down when centred, 40 down at the bottom.
        if (alignment() & Qt::AlignVCenter)
            top += (area.height() - height) / 2;
        else if (alignment() & Qt::AlignBottom)
            top += area.height() - height;
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        layout.draw(&painter, QPointF(area.left(), top));
        return;
    }
    if (!m_elide || textFormat() == Qt::RichText || wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}
