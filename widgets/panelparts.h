// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef PANELPARTS_H
#define PANELPARTS_H

#include <QString>
#include <Qt>

class MButton;
class MLabel;
class MLinearLayoutPolicy;
class MTextEdit;
class MSeparator;
class MStylableWidget;
class QWidget;

// The small pieces the panels are made of.

// A separator line (or spacer) of the given style.
MSeparator *panelSeparator(const QString &styleName);
// The label above a text field, wrapping, in the field-label style.
MLabel *fieldLabel(const QString &text, const QString &objectName, Qt::Alignment alignment = Qt::AlignLeft);
// A vertical list filling `host`: no margins, no spacing.
MLinearLayoutPolicy *verticalList(QWidget *host);
// The top of a settings panel: a vertical list filling `host`, `header`
// across the full width (its title may wrap) and the header divider under
// it. The rest of the panel goes into the list returned.
MLinearLayoutPolicy *panelWithHeader(QWidget *host, QWidget *header);
// A row of a panel: the label `text` (named `labelName`), then `toggle`
// (a switch or check box the caller made) at the row's end, named by the
// label. The label takes the room first and wraps, or with `elide` is cut
// short, its whole text then in its tool tip.
MStylableWidget *toggleRow(const QString &text, const QString &labelName, MButton *toggle, bool elide = false);
// An action of a page or panel, full width: in the accent when it is the
// page's one main action, else plain.
MButton *actionButton(const QString &label, const QString &objectName, bool main);
// A hint under a field that explains it: secondary text that wraps, named
// `objectName`; also the field's accessible description when `field` is given.
MLabel *helperLine(const QString &text, const QString &objectName, MTextEdit *field = nullptr);
// A "Show password" row under the password field `field`: a switch,
// named `objectName`, off at first and never remembered, that shows the
// typed text instead of dots while it is on.
MStylableWidget *showPasswordRow(MTextEdit *field, const QString &objectName);

#endif
