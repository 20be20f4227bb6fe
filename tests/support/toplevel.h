// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef TOPLEVEL_H
#define TOPLEVEL_H

#include <QApplication>
#include <QDir>
#include <QWidget>

// The visible top-level window (a dialog, a message box) of that object
// name, or null.
template <typename T = QWidget>
T *visibleTopLevel(const QString &objectName)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            return qobject_cast<T *>(widget);
    }
    return nullptr;
}

// Saves a picture of `widget` as build/screenshots/NAME.png, once the
// layouts asked for are done (a page just shown still hides the scroll bar
// it no longer needs).
inline bool saveScreenshot(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return widget->grab().save(QStringLiteral(SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
}

#endif
