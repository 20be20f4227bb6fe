// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef PANELPARTS_H
#define PANELPARTS_H

#include <QString>
#include <Qt>

class MLabel;
class MLinearLayoutPolicy;
class MSeparator;
class QWidget;

// The small pieces the panels are made of.

// A separator line (or spacer) of the given style.
MSeparator *panelSeparator(const QString &styleName);
// The label above a text field, wrapping, in the field-label style.
MLabel *fieldLabel(const QString &text, const QString &objectName, Qt::Alignment alignment = Qt::AlignLeft);
// A vertical list filling `host`: no margins, no spacing.
MLinearLayoutPolicy *verticalList(QWidget *host);
// Left or right, as the direction of `text` goes.
Qt::Alignment alignmentFor(const QString &text);

#endif
