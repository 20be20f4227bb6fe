#include "panelparts.h"

#include <mlabel.h>
#include <mlocale.h>
#include <mseparator.h>

MSeparator *panelSeparator(const QString &styleName)
{
    auto *line = new MSeparator;
    line->setStyleName(styleName);
    return line;
}

MLabel *fieldLabel(const QString &text, const QString &objectName, Qt::Alignment alignment)
{
    auto *label = new MLabel(text);
    label->setStyleName(QStringLiteral("CommonFieldLabelInverted"));
    label->setObjectName(objectName);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

Qt::Alignment alignmentFor(const QString &text)
{
    return MLocale::directionForText(text) == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
}
