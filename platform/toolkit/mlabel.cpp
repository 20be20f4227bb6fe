#include "mlabel.h"

#include "mtheme.h"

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
