#include "mlabel.h"

#include "mtheme.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

MLabel::MLabel(QWidget *parent)
    : QLabel(parent)
{
}

MLabel::MLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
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
    updateGeometry();
    update();
}

QSize MLabel::minimumSizeHint() const
{
    if (!m_elide)
        return QLabel::minimumSizeHint();
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) * 2, QLabel::minimumSizeHint().height());
}

void MLabel::paintEvent(QPaintEvent *event)
{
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
