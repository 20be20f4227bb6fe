#include "mtheme.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace {
// Storage of the name; widgets publish it as their "styleName" Q_PROPERTY,
// which the style sheet's selectors read.
const char StyleNameProperty[] = "_mStyleName";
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
    // Property selectors are evaluated at polish time only.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QString MTheme::styleName(const QWidget *widget)
{
    return widget->property(StyleNameProperty).toString();
}
