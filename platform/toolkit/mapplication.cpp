// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mapplication.h"

#include "mapplicationwindow.h"
#include "mtheme.h"

#include <QPointer>

namespace {
// Holds the one pointer behind activeWindow() and setActiveWindow(). As a QPointer it turns null
// when the window is destroyed, so callers must expect null.
QPointer<MApplicationWindow> &activeWindowPointer()
{
    static QPointer<MApplicationWindow> window;
    return window;
}
} // namespace

MApplication::MApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    MTheme::ensureLoaded();
}

MApplicationWindow *MApplication::activeWindow()
{
    return activeWindowPointer();
}

void MApplication::setActiveWindow(MApplicationWindow *window)
{
    activeWindowPointer() = window;
}
