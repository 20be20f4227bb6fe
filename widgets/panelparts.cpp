// SPDX-License-Identifier: LGPL-2.1-or-later
#include "panelparts.h"

#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mlocale.h>
#include <mseparator.h>

MSeparator *panelSeparator(const QString &styleName)
{
    auto *line = new MSeparator;
    line->setStyleName(styleName);
    return line;
}

MLinearLayoutPolicy *verticalList(QWidget *host)
{
    auto *layout = new MLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    policy->setContentsMargins(0, 0, 0, 0);
    policy->setSpacing(0);
    return policy;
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
