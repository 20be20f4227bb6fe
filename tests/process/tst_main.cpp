// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs the real executable: command line, exit statuses and what reaches
// standard error and syslog.
#include <sysloglistener.h>
#include <testaccounts.h>

#include <QtTest>

#include <csignal>

#include <unistd.h>

namespace {

// Starts the built plug-in as a child process and judges it from outside, by exit status, standard
// output, standard error and the lines that reach a syslog listener. The table-driven tests and
// the plain syslog test go through runPlugin(), which waits for the end and hands everything back
// in a Run. Two tests drive a QProcess themselves, one to signal the child while it is running,
// the other to wrap it in a virtual X server. Where syslog is watched, the listener has to exist
// before the child starts.
struct Run
{
    // Keeps -1 when the child did not start or did not finish in time; -2 means it was ended by a
    // signal. Real exit codes are not negative, so neither can match an expected status.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// `readOnlyFolder`: the plug-in runs in a mount namespace of its own where
// that folder is mounted read-only (root only: nothing else stops root).
Run runPlugin(const QStringList &arguments, const QMap<QString, QString> &extraEnv = {},
              const QStringList &removeEnv = {}, const QString &readOnlyFolder = QString())
{
    QProcess process;
    // The child inherits this process's environment, so whatever a case does not override or
    // remove reaches the plug-in as it is here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it)
        env.insert(it.key(), it.value());
    // Removal comes after insertion: a name given in both lists ends up unset.
    for (const QString &name : removeEnv)
        env.remove(name);
    process.setProcessEnvironment(env);
    if (readOnlyFolder.isEmpty()) {
        process.start(QStringLiteral(VELPLUGIN_BINARY), arguments);
    } else {
        // sh takes the first word after its script as $0 and the rest as "$@". For folder /tmp/a
        // and --create, $0 is /tmp/a and "$@" is the binary followed by --create. The exec makes
        // the plug-in's exit status the one seen here, and -m confines the mount to the child, so
        // nothing needs unmounting.
        process.start(QStringLiteral("unshare"),
                      QStringList {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                                   QStringLiteral("mount --bind -o ro \"$0\" \"$0\" && exec \"$@\""), readOnlyFolder,
                                   QStringLiteral(VELPLUGIN_BINARY)}
                          + arguments);
    }
    Run run;
    // On a timeout the child is killed and waited for, so that no process outlives the QProcess
    // object. The Run then goes back with empty output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // exitCode() means something only after a normal exit, hence the separate value for a crash.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class TestMain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void exceptions_data();
    void exceptions();
    void normalRunLogsNothingToSyslog();
    void healthyStartPrintsNoError();
    void noCoreDump();
};

void TestMain::initTestCase()
{
    TestAccounts::removeAll();
}

// Status 64 goes with a malformed command line, 65 with a well-formed id that has no account, 69
// with a missing display or an unusable accounts folder.
void TestMain::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("output"); // expected in stdout and stderr together
    QTest::addColumn<QString>("accounts"); // the accounts folder: the test's own, "missing" or "read-only"

    // The help rows run without a display, so they also show that help is answered before one is
    // needed.
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << false << 0
                          << QByteArray("Usage: velplugin --create") << QString();
    QTest::newRow("help names the check") << QStringList{QStringLiteral("--help")} << false << 0
                                          << QByteArray("see 'velplugin --check --help'") << QString();
    QTest::newRow("nothing") << QStringList{} << true << 64 << QByteArray("give exactly one of --create and --edit") << QString();
    QTest::newRow("both") << QStringList{QStringLiteral("--create"), QStringLiteral("--edit"), QStringLiteral("1")}
                          << true << 64 << QByteArray("give exactly one of") << QString();
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << true << 64
                                    << QByteArray("Unknown option 'bogus'") << QString();
    QTest::newRow("stray argument") << QStringList{QStringLiteral("--create"), QStringLiteral("x")} << true << 64
                                    << QByteArray("unexpected argument 'x'") << QString();
    QTest::newRow("edit without id") << QStringList{QStringLiteral("--edit")} << true << 64
                                     << QByteArray("Missing value after '--edit'") << QString();
    QTest::newRow("id not a number") << QStringList{QStringLiteral("--edit"), QStringLiteral("abc")} << true << 64
                                     << QByteArray("'abc' is not an account id") << QString();
    QTest::newRow("unknown account") << QStringList{QStringLiteral("--edit"), QStringLiteral("99999")} << true << 65
                                     << QByteArray("there is no account with id 99999") << QString();
    QTest::newRow("no display") << QStringList{QStringLiteral("--create")} << false << 69
                                << QByteArray("no display to show the pages on") << QString();
    QTest::newRow("accounts folder missing")
        << QStringList{QStringLiteral("--create")} << true << 69
        << QByteArray("the accounts database cannot be opened or written (/nonexistent/accounts does not exist)")
        << QStringLiteral("missing");
    // The expected text stops at the opening bracket, leaving the reason given for a read-only
    // folder open.
    QTest::newRow("accounts folder read-only")
        << QStringList{QStringLiteral("--create")} << true << 69
        << QByteArray("the accounts database cannot be opened or written (") << QStringLiteral("read-only");
}

void TestMain::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, status);
    QFETCH(QByteArray, output);
    QFETCH(QString, accounts);

    QMap<QString, QString> env;
    QStringList remove;
    QString readOnly;
    if (accounts == QLatin1String("missing")) {
        env.insert(QStringLiteral("ACCOUNTS"), QStringLiteral("/nonexistent/accounts"));
    } else if (accounts == QLatin1String("read-only")) {
        // Skips this row only; the other rows still run for an ordinary user.
        if (geteuid() != 0)
            QSKIP("a read-only mount needs root");
        // The folder is made read-only in place, so the child's inherited ACCOUNTS still points to
        // it. The variable must be set: with an empty path runPlugin() would mount nothing.
        readOnly = qEnvironmentVariable("ACCOUNTS");
    }
    // Without a display all three variables must go, since a desktop session would otherwise pass
    // its own on to the child.
    if (display)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        remove << QStringLiteral("QT_QPA_PLATFORM") << QStringLiteral("DISPLAY") << QStringLiteral("WAYLAND_DISPLAY");
    const Run run = runPlugin(arguments, env, remove, readOnly);
    QVERIFY2(run.status == status, run.err.constData());
    // Both streams are joined, so a row need not say which one carries its text.
    QVERIFY2((run.out + run.err).contains(output), (run.out + run.err).constData());
    // These words belong to Qt's own message when no platform can be loaded. The plug-in has to
    // notice the missing display itself, before Qt gives up.
    QVERIFY2(!run.err.contains("Qt platform plugin"), run.err.constData());
    if (!accounts.isEmpty()) {
        // Said once, as what it is: nothing about the provider, no library complaints.
        QVERIFY2(!run.err.contains("is not installed") && !run.err.contains("CRITICAL"), run.err.constData());
    }
}

void TestMain::exceptions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("syslog");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("expected");

    // The texts are exact: without syslog there is no space after "caught:", with syslog there is
    // one. The first two end in a newline because they are looked up in raw standard error; the
    // syslog ones are compared with the end of a single line.
    QTest::newRow("standard, no syslog") << QStringLiteral("std") << false << 1
                                         << QByteArray("[Error] No logger available. Exception was caught:injected failure\n");
    QTest::newRow("other, no syslog") << QStringLiteral("other") << false << 2
                                      << QByteArray("[Error] No logger available. Exception of unknown type was caught\n");
    QTest::newRow("standard, syslog") << QStringLiteral("std") << true << 1
                                      << QByteArray("[Error] Exception was caught: injected failure");
    QTest::newRow("other, syslog") << QStringLiteral("other") << true << 2
                                   << QByteArray("[Error] Exception of unknown type was caught");
}

void TestMain::exceptions()
{
    QFETCH(QString, kind);
    QFETCH(bool, syslog);
    QFETCH(int, status);
    QFETCH(QByteArray, expected);

    // Stays null in the rows without syslog, which return before it is used.
    std::unique_ptr<SyslogListener> listener;
    if (syslog) {
        listener = std::make_unique<SyslogListener>();
        if (!listener->isListening())
            QSKIP(listener->error().constData());
    } else if (QFileInfo::exists(QStringLiteral("/dev/log"))) {
        QSKIP("this machine has a syslog socket: the logger is always ready");
    }

    // The library is preloaded into the child only, and the variable passes the row's kind along
    // with it.
    const Run run = runPlugin({QStringLiteral("--create")},
                              {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                               {QStringLiteral("LD_PRELOAD"), QStringLiteral(FAULT_LIBRARY)},
                               {QStringLiteral("VEL_TEST_THROW"), kind}});
    QVERIFY2(run.status == status, run.err.constData());
    if (!syslog) {
        QVERIFY2(!run.err.contains("Logger is not ready"), run.err.constData());
        QVERIFY2(run.err.contains(expected), run.err.constData());
        return;
    }
    QVERIFY2(!run.err.contains("Logger is not ready"), run.err.constData());
    QVERIFY2(!run.err.contains("No logger available"), run.err.constData());
    listener->linesContaining(" velplugin[", 1);
    // Asks for two lines although one is right, so that a surplus line would show in the count.
    const QByteArrayList lines = listener->linesContaining(" velplugin[", 2, 300);
    QCOMPARE(lines.size(), 1); // one error line, nothing else
    const QByteArray line = lines.first();
    // The syslog priority is facility times 8 plus severity: 23 * 8 + 3 = 187.
    QVERIFY2(line.startsWith("<187>"), line.constData()); // local7 | error
    QVERIFY2(line.contains(" velplugin["), line.constData());
    QVERIFY2(line.endsWith(expected), line.constData());
}

// What the user typed never reaches the disk in a core dump: the process
// crashes where the kernel would write one, and none is written.
void TestMain::noCoreDump()
{
    // The folder starts out empty, so any file found in it later came from the child.
    QTemporaryDir dir;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ACCOUNTSUI_ANNOUNCE_PAGES"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path()); // where a core ("core", as this machine names them) would go
    // The raised limit survives exec, so a core size limit of zero cannot be what keeps the folder
    // empty. The exec also keeps the process id, so the signal below hits the plug-in and not the
    // shell.
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -c unlimited && exec \"$0\" --create"),
                                         QStringLiteral(VELPLUGIN_BINARY)});
    QVERIFY(process.waitForStarted());
    QByteArray out;
    // The expression is evaluated again on each try and every read empties the buffer, so the
    // pieces are collected in out; "page: " may arrive split over two reads.
    QTRY_VERIFY2_WITH_TIMEOUT((out += process.readAllStandardOutput()).contains("page: "),
                              (out + process.readAllStandardError()).constData(), 30000); // the first page shows
    ::kill(pid_t(process.processId()), SIGSEGV);
    QVERIFY(process.waitForFinished(30000));
    // Proves that the signal really ended the process. After a normal exit an empty folder would
    // say nothing about core dumps.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestMain::normalRunLogsNothingToSyslog()
{
    SyslogListener listener;
    if (!listener.isListening())
        QSKIP(listener.error().constData());
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("first.png"));
    const Run run = runPlugin({QStringLiteral("--create"), QStringLiteral("--screenshot"), shot},
                              {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}});
    QVERIFY2(run.status == 0, run.err.constData());
    // The start and stop messages appear on standard error in the same run that must leave syslog
    // empty.
    QVERIFY2(run.err.contains("int main(int, char**) plugin started"), run.err.constData());
    QVERIFY2(run.err.contains("int main(int, char**) plugin stopped"), run.err.constData());
    QVERIFY2(run.out.contains("screenshot of the first page saved to"), run.out.constData());
    // A missing or unreadable picture loads as a null image, whose width is 0.
    QVERIFY(QImage(shot).width() > 0);
    const QByteArrayList lines = listener.linesContaining(" velplugin[", 1, 300);
    // value(0) yields an empty array for an empty list, where first() would not be allowed.
    QVERIFY2(lines.isEmpty(), lines.value(0).constData());
}

// With or without a syslog socket, a start that goes well says nothing
// alarming: no error and no Qt warning on standard error. On a real X server:
// the offscreen platform warns about size hints it cannot pass on.
void TestMain::healthyStartPrintsNoError()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        QSKIP("needs xvfb-run");
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("first.png"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Puts the message type first on each line, for instance "warning: text", which the
    // startsWith() checks below depend on.
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type}: %{message}"));
    process.setProcessEnvironment(env);
    // With -a xvfb-run picks a free display number, so a server already running does not get in
    // the way; -s hands the screen size to the X server.
    process.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                         QStringLiteral(VELPLUGIN_BINARY), QStringLiteral("--create"), QStringLiteral("--screenshot"),
                         shot});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray err = process.readAllStandardError();
    // xvfb-run passes on the exit status of the command it ran, so this is the plug-in's own.
    QVERIFY2(process.exitCode() == 0, err.constData());
    QVERIFY(QImage(shot).width() > 0);
    for (const QByteArray &line : err.split('\n')) {
        QVERIFY2(!line.contains("[Error]"), line.constData());
        QVERIFY2(!line.startsWith("warning:") && !line.startsWith("critical:") && !line.startsWith("fatal:"),
                 line.constData());
    }
}

// Creates a QCoreApplication, so the tests themselves need no display, while the retrying wait in
// noCoreDump() still has events processed.
QTEST_GUILESS_MAIN(TestMain)
#include "tst_main.moc"
