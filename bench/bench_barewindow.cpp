// SPDX-License-Identifier: LGPL-2.1-or-later
// The start-up baseline: a bare Qt Widgets window with a few labels and a
// button, the least a first page could be.
#include "baselinewindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    showBaselineWindow(window);
    return app.exec();
}
