// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mtheme.h"

#include <QApplication>
#include <QEvent>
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

QMargins mirrored(const QWidget *widget, const QMargins &margins)
{
    if (widget->layoutDirection() != Qt::RightToLeft)
        return margins;
    return QMargins(margins.right(), margins.top(), margins.left(), margins.bottom());
}

// Gives a widget with uneven insets its margins again when its direction
// changes (it joins a right-to-left window, the language changes).
class InsetKeeper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutDirectionChange) {
            auto *widget = static_cast<QWidget *>(watched);
            const QMargins margins = themeInsets(MTheme::styleName(widget));
            if (margins.left() >= 0)
                widget->setContentsMargins(mirrored(widget, margins));
        }
        return false;
    }
};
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
    if (insets.left() >= 0) {
        widget->setContentsMargins(mirrored(widget, insets));
        if (insets.left() != insets.right()) {
            static auto *keeper = new InsetKeeper(QCoreApplication::instance());
            widget->removeEventFilter(keeper);
            widget->installEventFilter(keeper);
        }
    }
    // Property selectors are evaluated at polish time only.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QMargins MTheme::insets(const QWidget *widget)
{
    const QMargins margins = themeInsets(styleName(widget));
    return margins.left() >= 0 ? mirrored(widget, margins) : QMargins();
}

QString MTheme::styleName(const QWidget *widget)
{
    return widget->property(StyleNameProperty).toString();
}
