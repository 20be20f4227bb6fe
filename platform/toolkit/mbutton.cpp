#include "mbutton.h"

#include "mtheme.h"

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
