// SPDX-License-Identifier: LGPL-2.1-or-later
#include "qrcodewidget.h"

#include <QPainter>

#include <qrencode.h>

namespace {
// The quiet zone the standard asks for around the code, in modules.
const int QuietModules = 4;
} // namespace

// Turns a text into a square grid of modules with libqrencode and paints it centred, at a whole
// number of pixels per module. setText() fills m_side and m_modules, and paintEvent() only reads
// them.
QrCodeWidget::QrCodeWidget(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

bool QrCodeWidget::setText(const QString &text)
{
    // Cleared first, so after a failed encoding paintEvent() finds no side and draws nothing, not
    // the previous code.
    m_side = 0;
    m_modules.clear();
    if (!text.isEmpty()) {
        QRcode *code = QRcode_encodeString(text.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
        if (!code) {
            update();
            return false;
        }
        m_side = code->width;
        m_modules.resize(m_side * m_side);
        // Only the lowest bit of each byte says whether a module is dark; the other bits carry the
        // library's own marks.
        for (int i = 0; i < m_side * m_side; ++i)
            m_modules[i] = code->data[i] & 1;
        QRcode_free(code);
    }
    setVisible(m_side > 0);
    updateGeometry();
    update();
    return true;
}

QSize QrCodeWidget::sizeHint() const
{
    return QSize(220, 220);
}

void QrCodeWidget::paintEvent(QPaintEvent *)
{
    if (m_side == 0)
        return;
    QPainter painter(this);
    // A 21-module code in a 220 pixel square gives 29 modules in total, 7 pixels each, so 203
    // pixels drawn from an offset of 8.
    const int total = m_side + 2 * QuietModules;
    const int edge = qMin(width(), height());
    // Whole pixels per module: a blurred edge is harder to read.
    const int module = qMax(1, edge / total);
    const int size = module * total;
    const QPoint origin((width() - size) / 2, (height() - size) / 2);
    painter.fillRect(QRect(origin, QSize(size, size)), Qt::white);
    for (int y = 0; y < m_side; ++y) {
        for (int x = 0; x < m_side; ++x) {
            if (isDark(x, y))
                painter.fillRect(origin.x() + (x + QuietModules) * module, origin.y() + (y + QuietModules) * module,
                                 module, module, Qt::black);
        }
    }
}
