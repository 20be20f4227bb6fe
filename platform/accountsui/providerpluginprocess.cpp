// SPDX-License-Identifier: LGPL-2.1-or-later
#include "providerpluginprocess.h"

#include "abstractaccountsetupcontext.h"
#include "mapplication.h"
#include "mapplicationpage.h"
#include "mapplicationwindow.h"
#include "mscenemanager.h"

#include <Accounts/Account>
#include <Accounts/Manager>
#include <Accounts/Provider>

#include <QAction>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusError>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace AccountsUI {

namespace {

// Turns a command line into a running account set-up window and an exit status. The constructor
// parses the arguments, makes an application if there is none and opens the account; a failure is
// recorded in m_startupStatus instead of being thrown. exec() then calls start(), which asks the
// plug-in's virtual methods for the context and first page, and runs the event loop until quit()
// or the screenshot timer ends it. Both start() and exec() look at m_startupStatus first, so -1
// has to survive the whole constructor for a page to be shown.
ProviderPluginProcess *s_instance = nullptr;
// Kept outside the object because the constructor may already print the help, before a caller
// could reach a member.
QString s_extraHelp;

// Time for the first page to be laid out and painted before a screenshot.
constexpr int ScreenshotDelayMs = 700;

// Flushes after each line so that a script reading through a pipe gets it at once, not when the
// buffer fills. The text is passed as an argument and not as the format, so percent signs in it
// are printed as they are.
void printLine(FILE *stream, const QString &text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

} // namespace

void ProviderPluginProcess::setExtraHelp(const QString &text)
{
    s_extraHelp = text;
}

ProviderPluginProcess::ProviderPluginProcess(int &argc, char **argv, QObject *parent)
    : QObject(parent)
{
    Q_ASSERT_X(!s_instance, "ProviderPluginProcess", "one process object per process");
    s_instance = this;

    // The folder and a trailing "plugin" (6 characters) are dropped: "/usr/bin/mailplugin" gives
    // the provider "mail". A name without that ending is used whole, and an empty argv gives an
    // empty name.
    const QString program = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
    m_providerName = program.endsWith(QLatin1String("plugin")) ? program.chopped(6) : program;
    // Help and usage errors need neither a display nor the accounts database.
    parseCommandLine(argc, argv);
    // Zero counts too: it means --help was printed, and there is as little left to do as after a
    // usage error.
    if (m_startupStatus >= 0)
        return;
    // An application made by the caller is used as it is; m_ownApplication then stays null and the
    // destructor leaves the caller's object alone.
    if (!QCoreApplication::instance()) {
        // Asked before MApplication is made, because Qt aborts the process when its platform
        // plug-in cannot connect to a display. This way the caller gets a message and exit status
        // 69.
        if (!hasDisplay()) {
            fail(ExitUnavailable, QStringLiteral("%1plugin: no display to show the pages on (set DISPLAY, or "
                                                 "QT_QPA_PLATFORM=offscreen together with --screenshot)")
                                      .arg(m_providerName));
            return;
        }
        m_ownApplication = new MApplication(argc, argv);
    }
    openAccount(m_create, m_editId);
}

// Judges by environment variables alone, without connecting. The platform is matched by prefix, so
// "wayland-egl" is treated like "wayland".
bool ProviderPluginProcess::hasDisplay()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.startsWith(QLatin1String("wayland")))
        return qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    // With no platform named, either kind of display is enough.
    if (platform.isEmpty())
        return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (platform.startsWith(QLatin1String("xcb")))
        return qEnvironmentVariableIsSet("DISPLAY");
    return true; // offscreen, minimal, vnc, eglfs, ...
}

ProviderPluginProcess::~ProviderPluginProcess()
{
    // Pages refer to the context, the context to the account, the account to
    // the manager: tear down in that order, and all before the application.
    delete m_window;
    // The context was given this object as its parent, but QObject deletes children only after
    // this destructor body, when the manager would already be gone. Deleting it here keeps the
    // order and also takes it off the parent's list.
    delete m_context;
    qDeleteAll(m_lastPageActions);
    // The account belongs to the manager.
    delete m_manager;
    // Null, and so a no-op, when the application was the caller's.
    delete m_ownApplication;
    // Cleared last, so that pages and the context can still reach instance() from their own
    // destructors.
    s_instance = nullptr;
}

// Null before the process object is made and after it is destroyed.
ProviderPluginProcess *ProviderPluginProcess::instance()
{
    return s_instance;
}

// Leaves its result in m_create, m_editId, m_screenshotFile and m_lastPageActions, or sets
// m_startupStatus and returns early. It runs before any application exists, so the arguments are
// converted from argv here and not taken from QCoreApplication.
void ProviderPluginProcess::parseCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Rebuilt from the provider name, so messages say "mailplugin" even if the executable is
    // called just "mail".
    const QString program = m_providerName + QStringLiteral("plugin");

    QCommandLineParser parser;
    const QCommandLineOption create(QStringLiteral("create"), QString());
    const QCommandLineOption edit(QStringLiteral("edit"), QString(), QStringLiteral("ACCOUNT_ID"));
    const QCommandLineOption lastPage(QStringLiteral("last-page-action"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QString());
    parser.addOptions({create, edit, lastPage, screenshot, help});

    const QString usageHint = QStringLiteral("\nTry '%1 --help'.").arg(program);
    // parse() reports errors by its return value, where process() would print its own message and
    // exit the process.
    if (!parser.parse(arguments)) {
        fail(ExitUsage, QStringLiteral("%1: %2").arg(program, parser.errorText()) + usageHint);
        return;
    }
    // Checked ahead of the remaining rules, so --help works without --create or --edit. An unknown
    // option has already been refused above.
    if (parser.isSet(help)) {
        printLine(stdout, QStringLiteral(
                              "Usage: %1 --create [--last-page-action TEXT]... [--screenshot FILE]\n"
                              "       %1 --edit ACCOUNT_ID [--screenshot FILE]\n"
                              "\n"
                              "Sets up an account of provider \"%2\" in the accounts database.\n"
                              "\n"
                              "  --create                  create a new account (written only when its setup\n"
                              "                            is finished)\n"
                              "  --edit ACCOUNT_ID         edit the existing account with this id\n"
                              "  --last-page-action TEXT   offer TEXT on the page that ends a new account's\n"
                              "                            setup (may be repeated)\n"
                              "  --screenshot FILE         save a picture of the first page to FILE (PNG) and\n"
                              "                            exit\n"
                              "  -h, --help                show this help\n"
                              "\n"
                              "The accounts database is the one libaccounts-glib finds through ACCOUNTS,\n"
                              "AG_PROVIDERS, AG_SERVICES and AG_SERVICE_TYPES; it needs a D-Bus session bus.\n"
                              "\n"
                              "Exit status: 0 done, 64 usage error, 65 unknown account, 69 database, bus or\n"
                              "display unavailable, 70 no page to show, 75 ended with changes the\n"
                              "accounts database did not take.")
                                  .arg(program, m_providerName)
                              + (s_extraHelp.isEmpty() ? QString() : QStringLiteral("\n\n") + s_extraHelp));
        // Any value but -1 stops the start-up; 0 makes exec() return success without showing a
        // window.
        m_startupStatus = 0;
        return;
    }
    if (!parser.positionalArguments().isEmpty()) {
        fail(ExitUsage,
             QStringLiteral("%1: unexpected argument '%2'").arg(program, parser.positionalArguments().constFirst())
                 + usageHint);
        return;
    }
    // Equal flags mean both were given or neither was, and both cases are refused.
    if (parser.isSet(create) == parser.isSet(edit)) {
        fail(ExitUsage, QStringLiteral("%1: give exactly one of --create and --edit ACCOUNT_ID").arg(program)
                            + usageHint);
        return;
    }
    // value() would quietly take the last of several, so a repeated option is refused. Only
    // --last-page-action is meant to collect values.
    if (parser.values(edit).size() > 1 || parser.values(screenshot).size() > 1) {
        fail(ExitUsage, QStringLiteral("%1: --edit and --screenshot may be given once").arg(program) + usageHint);
        return;
    }
    for (const QString &text : parser.values(lastPage)) {
        // Made without a parent, so the destructor has to delete these actions itself.
        auto *action = new QAction(text, nullptr);
        action->setObjectName(QStringLiteral("lastPageAction"));
        m_lastPageActions.append(action);
    }
    m_screenshotFile = parser.value(screenshot);
    m_create = parser.isSet(create);
    m_editId = parser.value(edit);
    bool numeric = false;
    // toUInt() gives 0 for text that is not a number, for negative numbers and for values too
    // large for an unsigned int, so "abc", "-3" and "4294967296" are refused along with "0", while
    // "12" passes. The call stands on the left of the || so that numeric is set before it is read.
    if (!m_create && (m_editId.toUInt(&numeric) == 0 || !numeric))
        fail(ExitUsage, QStringLiteral("%1: '%2' is not an account id (a positive whole number)").arg(program, m_editId));
}

// Checks run from the outside in: bus, folder and file, provider, then account, so the first
// message names the real cause. Each failure sets the start-up status and returns; whatever was
// made by then is freed by the destructor.
void ProviderPluginProcess::openAccount(bool create, const QString &id)
{
    const QString program = m_providerName + QStringLiteral("plugin");
    const Accounts::AccountId accountId = create ? 0 : id.toUInt();
    // libaccounts answers every call with "DB is locked" when it has no bus.
    if (!QDBusConnection::sessionBus().isConnected()) {
        fail(ExitUnavailable, QStringLiteral("%1: no D-Bus session bus, which the accounts database needs (%2)")
                                  .arg(program, QDBusConnection::sessionBus().lastError().message()));
        return;
    }
    // A folder the database cannot be made or written in is said as such,
    // before the library fails on it with misleading complaints. Only the
    // folder and the file's permissions are asked: opening the file here
    // would drop the locks the library's connection takes on it.
    const QString folder = accountsFolder();
    const QString database = folder + QStringLiteral("/accounts.db");
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray databaseName = QFile::encodeName(database);
    // Stays empty when nothing is wrong. Each strerror() belongs to the access() call that failed
    // last in its own condition, so no other system call may come between them.
    QString problem;
    if (::access(folderName.constData(), F_OK) != 0)
        problem = QStringLiteral("%1 does not exist").arg(folder);
    else if (::access(folderName.constData(), W_OK | X_OK) != 0)
        problem = QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    else if (::access(databaseName.constData(), F_OK) == 0 && ::access(databaseName.constData(), R_OK | W_OK) != 0)
        problem = QStringLiteral("%1: %2").arg(database, QString::fromLocal8Bit(std::strerror(errno)));
    if (!problem.isEmpty()) {
        fail(ExitUnavailable,
             QStringLiteral("%1: the accounts database cannot be opened or written (%2)").arg(program, problem));
        return;
    }
    // The process's one manager, which every layer reaches through the
    // account: a second one would open the database file again, and closing
    // it drops every lock the process holds on the file.
    m_manager = new Accounts::Manager;
    // Tested before an account is made or looked up, since both depend on the provider being known
    // to the manager.
    if (!m_manager->provider(m_providerName).isValid()) {
        fail(ExitUnavailable,
             QStringLiteral("%1: provider '%2' is not installed (no %2.provider in AG_PROVIDERS or the accounts "
                            "data folders)")
                 .arg(program, m_providerName));
        return;
    }
    if (create) {
        m_setupType = CreateNew;
        // Exists only in memory for now; closing the window before the context stores it leaves
        // the database unchanged.
        m_account = m_manager->createAccount(m_providerName);
    } else {
        m_setupType = EditExisting;
        m_account = m_manager->account(accountId);
        if (!m_account) {
            fail(ExitUnknownAccount, QStringLiteral("%1: there is no account with id %2").arg(program, id));
            return;
        }
        // An id can be valid and still belong to another plug-in, whose settings this one would
        // misread. It gets the same status, 65, as an id that does not exist.
        if (m_account->providerName() != m_providerName) {
            fail(ExitUnknownAccount, QStringLiteral("%1: account %2 belongs to provider '%3', not '%4'")
                                         .arg(program, id, m_account->providerName(), m_providerName));
            return;
        }
    }
    // Only a new account can still be null here, as the edit branch has returned in that case.
    if (!m_account)
        fail(ExitUnavailable, QStringLiteral("%1: the accounts database refused a new account: %2")
                                  .arg(program, m_manager->lastError().message()));
}

QString ProviderPluginProcess::accountsFolder()
{
    // Where libaccounts-glib keeps accounts.db.
    const QString configured = qEnvironmentVariable("ACCOUNTS");
    // A variable that is set but empty counts as not set.
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/libaccounts-glib");
}

// Only records the status and prints the message; it does not end the process, so the caller has
// to return by itself.
void ProviderPluginProcess::fail(int status, const QString &message)
{
    m_startupStatus = status;
    printLine(stderr, message);
}

// The default for plug-ins with no context of their own. start() calls it once and passes this
// object as the parent.
AbstractAccountSetupContext *ProviderPluginProcess::accountSetupContext(Accounts::Account *account, SetupType type,
                                                                        QObject *parent)
{
    return new AbstractAccountSetupContext(account, type, parent);
}

// A plug-in that does not override this ends in start() with ExitNoPage.
MApplicationPage *ProviderPluginProcess::mainPage()
{
    return nullptr;
}

// The plug-in's virtual methods are called here and not in the constructor, where a call would not
// reach the overrides of a derived class.
bool ProviderPluginProcess::start()
{
    // m_started stays set even if no page is supplied, so a second call can never make a second
    // context or window.
    if (m_startupStatus >= 0 || m_quitting || m_started)
        return false;
    m_started = true;
    // Set before mainPage() is called, so that the plug-in can build its page around
    // setupContext().
    m_context = accountSetupContext(m_account, m_setupType, this);
    MApplicationPage *page = mainPage();
    // The plug-in may have called quit() from either method. The page has no owner yet, so it is
    // deleted here; a null page does no harm.
    if (m_quitting) {
        delete page;
        return false;
    }
    if (!page) {
        fail(ExitNoPage, QStringLiteral("%1plugin: the plug-in supplied no page to show").arg(m_providerName));
        return false;
    }
    if (!m_window) {
        m_window = new MApplicationWindow;
        // For scripts that drive the window (a demo, an image's smoke test):
        // each page that comes to the front, as "page: CLASS TITLE".
        if (qEnvironmentVariableIsSet("ACCOUNTSUI_ANNOUNCE_PAGES")) {
            // Connected before the first appear(), so that the first page can be announced as
            // well. The cast passes over scene windows that are not pages.
            connect(m_window->sceneManager(), &MSceneManager::currentPageChanged, this, [](MSceneWindow *shown) {
                if (auto *current = qobject_cast<MApplicationPage *>(shown))
                    printLine(stdout, QStringLiteral("page: %1 %2")
                                          .arg(QLatin1String(current->metaObject()->className()), current->title()));
            });
        }
    }
    page->appear(m_window);
    m_window->show();
    if (!m_screenshotFile.isEmpty())
        scheduleScreenshot();
    return true;
}

int ProviderPluginProcess::exec()
{
    // A false start() without a start-up status, for example after an early quit(), counts as
    // success and gives 0.
    if (!start())
        return m_startupStatus >= 0 ? m_startupStatus : 0;
    m_running = true;
    const int status = QCoreApplication::exec();
    m_running = false;
    // Only a normal end is turned into ExitNotStored: status 0 with unstored changes gives 75,
    // while a 69 from a failed screenshot stays 69.
    return status == 0 && m_changesUnstored ? ExitNotStored : status;
}

void ProviderPluginProcess::quit()
{
    // Set before the signal, so that receivers already see isQuitting() as true. If the loop has
    // not begun yet, this flag is what keeps start() from showing a window.
    m_quitting = true;
    Q_EMIT quitting();
    // Only the process's own loop: exit() outside it would also end every
    // event loop started later in this thread.
    if (m_running)
        QCoreApplication::exit(0);
}

void ProviderPluginProcess::scheduleScreenshot()
{
    // The delay counts only once the event loop runs. With this object as the context, the timer's
    // function is not called after the process object is destroyed.
    QTimer::singleShot(ScreenshotDelayMs, this, [this] {
        if (m_window && m_window->grab().save(m_screenshotFile)) {
            printLine(stdout, QStringLiteral("%1plugin: screenshot of the first page saved to %2")
                                  .arg(m_providerName, QFileInfo(m_screenshotFile).absoluteFilePath()));
        } else {
            printLine(stderr, QStringLiteral("%1plugin: could not save a screenshot to %2")
                                  .arg(m_providerName, m_screenshotFile));
            m_startupStatus = ExitUnavailable;
            // Leaves the loop directly because quit() would end it with 0. The quitting() signal
            // is therefore not sent on this path.
            QCoreApplication::exit(ExitUnavailable);
            return;
        }
        quit();
    });
}

} // namespace AccountsUI
