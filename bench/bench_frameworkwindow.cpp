// SPDX-License-Identifier: LGPL-2.1-or-later
// The framework's start-up baseline: the bare window, after the work the
// account framework does for any provider plug-in before its first page
// (the session bus, the accounts manager and a new account of the
// provider). What a plug-in adds beyond this is its own.
#include "baselinewindow.h"

#include <Accounts/Account>
#include <Accounts/Manager>

#include <QApplication>
#include <QDBusConnection>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!QDBusConnection::sessionBus().isConnected())
        return 69;
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(QStringLiteral("vel"));
    if (!account)
        return 69;
    QWidget window;
    showBaselineWindow(window);
    return app.exec();
}
