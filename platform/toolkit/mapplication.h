// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MAPPLICATION_H
#define MAPPLICATION_H

#include <QApplication>

class MApplicationWindow;

class MApplication : public QApplication
{
    Q_OBJECT
public:
    MApplication(int &argc, char **argv);

    // The window that pages, banners and dialogs appear on by default: the
    // most recently activated (or, before any activation, created) one.
    static MApplicationWindow *activeWindow();
    static void setActiveWindow(MApplicationWindow *window);
};

#endif
