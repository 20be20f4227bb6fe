// SPDX-License-Identifier: LGPL-2.1-or-later
#include "groupheader.h"

#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mseparator.h>

// Lays out a divider and a title in one horizontal row, built once in the constructor with no way
// to change the title later.
GroupHeader::GroupHeader(const QString &title, QWidget *parent)
    : MStylableWidget(parent)
{
    setStyleName(QStringLiteral("CommonGroupHeaderPanelInverted"));
    // The row spreads sideways, but its height is a minimum taken from the contents.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto *layout = new MLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Horizontal);
    policy->setContentsMargins(0, 0, 0, 0);
    policy->setSpacing(0);
    auto *line = new MSeparator;
    line->setStyleName(QStringLiteral("CommonGroupHeaderDividerInverted"));
    // The line expands while the label below is capped at its own size hint, so spare width goes
    // to the line and pushes the title to the right.
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    line->setContentsMargins(0, 0, 0, 0);
    policy->addItem(line, Qt::AlignVCenter);
    auto *label = new MLabel(title);
    label->setStyleName(QStringLiteral("CommonGroupHeaderInverted"));
    label->setAlignment(Qt::AlignRight);
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    label->setTextElide(false);
    label->setWordWrap(false);
    label->setContentsMargins(0, 0, 0, 0);
    policy->addItem(label, Qt::AlignVCenter);
}
