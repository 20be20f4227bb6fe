// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MTHEME_H
#define MTHEME_H

#include <QMargins>

class QWidget;
class QString;

// The dark ("Inverted") theme: one style sheet keyed on the style names that
// widgets carry in their "styleName" property.
namespace MTheme {

// Installs the theme on the application once.
void ensureLoaded();
// Sets the style name of any widget and redraws it with the theme's rules.
void setStyleName(QWidget *widget, const QString &styleName);
QString styleName(const QWidget *widget);
// The theme's contents margins for `widget`'s style, its start and end
// mirrored in right to left; null margins for a style without insets.
QMargins insets(const QWidget *widget);

} // namespace MTheme

#endif
