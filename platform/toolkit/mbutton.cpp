#include "mbutton.h"

#include "mtheme.h"

#include <QStyle>
#include <QVariant>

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
    const QString type = property("_mViewType").toString();
    return type.isEmpty() ? defaultType : type;
}

void MButton::setViewType(const QString &type)
{
    setProperty("_mViewType", type);
    if (type == switchType && text().isEmpty())
        setMinimumWidth(72);
    style()->unpolish(this); // the theme keys on "viewType"
    style()->polish(this);
}
