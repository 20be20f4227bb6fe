// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef PROVIDERPLUGINPROCESS_H
#define PROVIDERPLUGINPROCESS_H

#include "accountsui.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class MApplication;
class MApplicationPage;
class MApplicationWindow;
class QAction;
namespace Accounts {
class Account;
class Manager;
} // namespace Accounts

namespace AccountsUI {

class AbstractAccountSetupContext;

// The process of a provider plug-in. It reads the command line, opens the
// accounts database and the account (a new one of the provider, written only
// when the context stores it, or an existing one by id), asks the plug-in for
// a setup context and the first page, and runs the event loop in a window.
//
// The provider is named by the executable: "<provider>plugin".
//
// One per process: pages reach it through instance() to end the process.
class ProviderPluginProcess : public QObject
{
    Q_OBJECT
public:
    // Exit statuses of start-up failures (sysexits.h values).
    enum ExitStatus {
        ExitUsage = 64,
        ExitUnknownAccount = 65,
        ExitUnavailable = 69,
        ExitNoPage = 70,
        // The process ended with changes the accounts database did not take.
        ExitNotStored = 75,
    };

    ProviderPluginProcess(int &argc, char **argv, QObject *parent = nullptr);
    ~ProviderPluginProcess() override;

    static ProviderPluginProcess *instance();
    // The folder of the accounts database.
    static QString accountsFolder();

    // Lines of the plug-in's own, shown at the end of --help; set before the
    // process object is made (it parses the command line).
    static void setExtraHelp(const QString &text);

    // Runs the process: start() and the event loop. Returns the exit status.
    int exec();
    // Makes the setup context and shows the first page. False when there is
    // nothing to run: a start-up failure, no page, or quit() already called.
    bool start();

    AbstractAccountSetupContext *setupContext() const { return m_context; }
    QList<QAction *> lastPageActions() const { return m_lastPageActions; }
    Accounts::Manager *accountManager() const { return m_manager; }
    Accounts::Account *account() const { return m_account; }
    SetupType setupType() const { return m_setupType; }
    QString providerName() const { return m_providerName; }
    MApplicationWindow *window() const { return m_window; }
    bool isQuitting() const { return m_quitting; }
    // Set while the user's changes are not in the accounts database because
    // a store failed: if the process ends anyway (its window closed), its
    // exit status is ExitNotStored, not 0.
    void setChangesUnstored(bool unstored) { m_changesUnstored = unstored; }
    bool changesUnstored() const { return m_changesUnstored; }
    // -1 while the process can run, otherwise the exit status of a start-up
    // failure or of --help.
    int startupStatus() const { return m_startupStatus; }

    // The context the plug-in supplies for the account; owned by the process.
    virtual AbstractAccountSetupContext *accountSetupContext(Accounts::Account *account, SetupType type,
                                                             QObject *parent);
    // The first page; the process shows it and owns it afterwards.
    virtual MApplicationPage *mainPage();

public Q_SLOTS:
    void quit();

Q_SIGNALS:
    void quitting();

private:
    void parseCommandLine(int argc, char **argv);
    void openAccount(bool create, const QString &id);
    void fail(int status, const QString &message);
    static bool hasDisplay();
    void scheduleScreenshot();

    MApplication *m_ownApplication = nullptr;
    Accounts::Manager *m_manager = nullptr;
    Accounts::Account *m_account = nullptr;
    AbstractAccountSetupContext *m_context = nullptr;
    MApplicationWindow *m_window = nullptr;
    QList<QAction *> m_lastPageActions;
    SetupType m_setupType = CreateNew;
    QString m_providerName;
    QString m_screenshotFile;
    QString m_editId;
    bool m_create = false;
    int m_startupStatus = -1;
    bool m_quitting = false;
    bool m_started = false;
    bool m_running = false; // in exec()
    bool m_changesUnstored = false;
};

} // namespace AccountsUI

#endif
