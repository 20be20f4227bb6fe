// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mimagewidget.h"

#include <QPainter>
#include <QPainterPath>

// Draws one of a few built-in icons with QPainter, chosen by comparing the id. The id determines
// both the preferred size and the drawing, so setImage() asks for a new layout as well as a
// repaint. A new icon needs a place in isKnownImage() for its size and a branch in paintEvent()
// for its shape.
MImageWidget::MImageWidget(const QString &imageId, QWidget *parent)
    : MWidget(parent)
    , m_id(imageId)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MImageWidget::setImage(const QString &imageId)
{
    m_id = imageId;
    updateGeometry();
    update();
}

bool MImageWidget::isKnownImage(const QString &imageId)
{
    return imageId == QLatin1String("icon-m-service-vel")
        || imageId == QLatin1String("icon-m-common-drilldown-arrow-inverse")
        || imageId == QLatin1String("icon-error");
}

QSize MImageWidget::sizeHint() const
{
    if (m_id == QLatin1String("icon-m-service-vel"))
        return QSize(64, 64);
    if (isKnownImage(m_id))
        return QSize(32, 32);
    // With the fixed size policy, an unknown or empty id takes up no room in a layout.
    return QSize(0, 0);
}

void MImageWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps thick outlines inside the widget: at 64 by 64 the drawing area is 60 by 60.
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (m_id == QLatin1String("icon-m-service-vel")) {
        // A mail envelope on the service's blue tile.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0a, 0x84, 0xd6));
        p.drawRoundedRect(r, r.width() * 0.2, r.height() * 0.2);
        // Of a 60 by 60 tile this cuts 12 at each side and 18 at top and bottom, leaving an
        // envelope of 36 by 24.
        const QRectF envelope = r.adjusted(r.width() * 0.2, r.height() * 0.3, -r.width() * 0.2, -r.height() * 0.3);
        p.setPen(QPen(Qt::white, qMax(2.0, r.width() / 20)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(envelope);
        p.drawLine(envelope.topLeft(), envelope.center());
        p.drawLine(envelope.topRight(), envelope.center());
    } else if (m_id == QLatin1String("icon-m-common-drilldown-arrow-inverse")) {
        p.setPen(QPen(QColor(0xbb, 0xbb, 0xbb), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = r.center();
        // In a 32 by 32 widget r is 28 high, so s is 7 and the arrow is 14 high and 7 wide.
        const qreal s = r.height() / 4;
        // Points the way the page goes on: left in right to left.
        const qreal d = layoutDirection() == Qt::RightToLeft ? -1 : 1;
        // The tip lies at +d * s / 2 and both ends at -d * s / 2, so the sign of d alone turns the
        // arrow round.
        p.drawPolyline(QPolygonF({QPointF(c.x() - d * s / 2, c.y() - s), QPointF(c.x() + d * s / 2, c.y()),
                                  QPointF(c.x() - d * s / 2, c.y() + s)}));
    } else if (m_id == QLatin1String("icon-error")) {
        QPainterPath triangle;
        triangle.moveTo(r.center().x(), r.top());
        triangle.lineTo(r.bottomRight());
        triangle.lineTo(r.bottomLeft());
        triangle.closeSubpath();
        p.fillPath(triangle, QColor(0xff, 0x8a, 0x3d));
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.35),
                   QPointF(r.center().x(), r.top() + r.height() * 0.65));
        // The round cap turns this single point into the dot of the exclamation mark, below the
        // stroke that ends at 65% of the height.
        p.drawPoint(QPointF(r.center().x(), r.top() + r.height() * 0.82));
    }
}
