// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mtheme.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMargins>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace {
// Storage of the name; widgets publish it as their "styleName" Q_PROPERTY,
// which the style sheet's selectors read.
const char StyleNameProperty[] = "_mStyleName";

// The theme's insets for the styles whose contents keep off the screen edge
// (the style sheet's padding does not reach a plain widget's layout).
QMargins themeInsets(const QString &styleName)
{
    static const QHash<QString, QMargins> insets {
        {QStringLiteral("CommonPanelInverted"), QMargins(16, 4, 16, 4)},
        {QStringLiteral("CommonLargePanelInverted"), QMargins(16, 8, 16, 8)},
        {QStringLiteral("CommonSingleInputFieldLabeledInverted"), QMargins(16, 4, 16, 4)},
        {QStringLiteral("CommonSingleInputFieldInverted"), QMargins(8, 4, 16, 4)},
        {QStringLiteral("CommonLeftSwitchInverted"), QMargins(10, 0, 0, 0)},
        {QStringLiteral("CommonBasicListItemInverted"), QMargins(16, 4, 8, 4)},
    };
    return insets.value(styleName, QMargins(-1, -1, -1, -1));
}
}

// The theme lives in a static library: its resource must be registered by hand,
// from the global namespace.
static void initThemeResource()
{
    Q_INIT_RESOURCE(theme);
}

void MTheme::ensureLoaded()
{
    initThemeResource();
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || app->property("mThemeLoaded").toBool())
        return;
    QFile sheet(QStringLiteral(":/mtheme/inverted.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        app->setStyleSheet(app->styleSheet() + QString::fromUtf8(sheet.readAll()));
    app->setProperty("mThemeLoaded", true);
}

void MTheme::setStyleName(QWidget *widget, const QString &styleName)
{
    widget->setProperty(StyleNameProperty, styleName);
    const QMargins insets = themeInsets(styleName);
    if (insets.left() >= 0)
        widget->setContentsMargins(insets);
    // Property selectors are evaluated at polish time only.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QString MTheme::styleName(const QWidget *widget)
{
    return widget->property(StyleNameProperty).toString();
}
