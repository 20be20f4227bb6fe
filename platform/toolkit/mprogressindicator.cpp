// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mprogressindicator.h"

#include "mlistitemaccessible.h"

#include <QPainter>
#include <QTimer>

// A 40 ms timer advances one angle, and paintEvent turns that angle into a sliding block or a
// rotating arc, depending on the type string fixed at construction. setUnknownDuration, showEvent
// and hideEvent together keep the timer running just while the duration is unknown and the widget
// is visible.
const QString MProgressIndicator::spinnerType = QStringLiteral("spinner");
const QString MProgressIndicator::barType = QStringLiteral("bar");

MProgressIndicator::MProgressIndicator(QWidget *parent, const QString &viewType)
    : MWidget(parent)
    , m_type(viewType)
    , m_timer(new QTimer(this))
{
    MListItemAccessible::install();
    m_timer->setInterval(40);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 12) % 360;
        update();
    });
}

void MProgressIndicator::setUnknownDuration(bool unknown)
{
    m_unknown = unknown;
    if (unknown && isVisible())
        m_timer->start();
    else if (!unknown)
        m_timer->stop();
}

bool MProgressIndicator::isAnimating() const
{
    return m_timer->isActive();
}

QSize MProgressIndicator::sizeHint() const
{
    return m_type == barType ? QSize(200, 6) : QSize(64, 64);
}

void MProgressIndicator::showEvent(QShowEvent *event)
{
    MWidget::showEvent(event);
    if (m_unknown)
        m_timer->start();
}

void MProgressIndicator::hideEvent(QHideEvent *event)
{
    MWidget::hideEvent(event);
    m_timer->stop();
}

void MProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent(0x0a, 0x84, 0xd6);
    if (m_type == barType) {
        p.fillRect(rect(), QColor(0x26, 0x26, 0x26));
        const int w = width() / 4;
        // The block slides from just off the left edge to just off the right. At width 200, w is
        // 50: angle 0 gives x = -50 and angle 180 gives 75.
        p.fillRect(QRect((m_angle * (width() + w) / 360) - w, 0, w, height()), accent);
        return;
    }
    const int side = qMin(width(), height()) - 8;
    const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 5));
    p.drawEllipse(square);
    p.setPen(QPen(accent, 5, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs in sixteenths of a degree, anticlockwise, so the minus sign makes a growing
    // angle turn clockwise.
    p.drawArc(square, -m_angle * 16, 100 * 16);
}
