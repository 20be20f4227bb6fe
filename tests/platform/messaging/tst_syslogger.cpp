// SPDX-License-Identifier: LGPL-2.1-or-later
#include <qmaillog.h>
#include <sysloglistener.h>

#include <QtTest>

#include <syslog.h>
#include <unistd.h>

// Checks SysLogger against a real socket: without one it must report that it is not ready, and
// with SyslogListener in place a message must arrive with the right priority, process id, level
// prefix and text. Both tests depend on the machine, so each skips itself when its condition can't
// be met.
class TestSysLogger : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notReadyWithoutSocket();
    void levels_data();
    void levels();
};

void TestSysLogger::notReadyWithoutSocket()
{
    if (QFileInfo::exists(QStringLiteral("/dev/log")))
        QSKIP("this machine has a syslog socket");
    SysLogger<LvlLogPrefix> logger(QStringLiteral("tst_syslogger"), LOG_PID, LOG_LOCAL7);
    QVERIFY(!logger.isReady());
}

void TestSysLogger::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("minLevel");
    QTest::addColumn<int>("priority"); // -1: filtered out
    QTest::addColumn<QByteArray>("prefix");

    QTest::newRow("debug") << int(LlDbg) << int(LlDbg) << LOG_DEBUG << QByteArray("[Debug] ");
    QTest::newRow("info") << int(LlInfo) << int(LlDbg) << LOG_INFO << QByteArray("[Info] ");
    QTest::newRow("warning") << int(LlWarning) << int(LlDbg) << LOG_WARNING << QByteArray("[Warning] ");
    QTest::newRow("error") << int(LlError) << int(LlDbg) << LOG_ERR << QByteArray("[Error] ");
    QTest::newRow("critical") << int(LlCritical) << int(LlDbg) << LOG_CRIT << QByteArray("[Critical] ");
    // The minimum level is above the message's own, so nothing may be sent.
    QTest::newRow("debug below info") << int(LlDbg) << int(LlInfo) << -1 << QByteArray();
}

void TestSysLogger::levels()
{
    QFETCH(int, level);
    QFETCH(int, minLevel);
    QFETCH(int, priority);
    QFETCH(QByteArray, prefix);

    SyslogListener listener;
    if (!listener.isListening())
        QSKIP(listener.error().constData());
    // Built after the listener, because the logger needs a socket to be ready and is checked right
    // after construction.
    SysLogger<LvlLogPrefix> logger(QStringLiteral("tst_syslogger"), LOG_PID, LOG_LOCAL7, LogLevel(minLevel));
    QVERIFY(logger.isReady());

    struct Call
    {
        // log() takes a va_list, which has to come from a function with variable arguments.
        static void log(ILogger &logger, LogLevel level, const char *fmt, ...)
        {
            va_list args;
            va_start(args, fmt);
            logger.log(level, fmt, args);
            va_end(args);
        }
    };
    Call::log(logger, LogLevel(level), "value %d of %s", 42, "test");

    // Other processes (signond of parallel tests) may log meanwhile: keep ours.
    const QByteArrayList lines = listener.linesContaining("tst_syslogger[", 1, priority < 0 ? 300 : 3000);
    // For a filtered level, silence is the expected result, and there is no line to take apart.
    if (priority < 0) {
        QVERIFY2(lines.isEmpty(), lines.value(0).constData());
        return;
    }
    QCOMPARE(lines.size(), 1);
    const QByteArray line = lines.first();
    // Syslog puts facility and severity in one number: LOG_LOCAL7 is 184 and LOG_DEBUG is 7, so a
    // debug line starts with <191>.
    const QByteArray head = "<" + QByteArray::number(LOG_LOCAL7 | priority) + ">";
    QVERIFY2(line.startsWith(head), line.constData());
    // LOG_PID asks for the process id in brackets after the name.
    QVERIFY2(line.contains("tst_syslogger[" + QByteArray::number(::getpid()) + "]: "), line.constData());
    // endsWith() also proves that nothing, such as a line break, follows the text.
    QVERIFY2(line.endsWith(prefix + "value 42 of test"), line.constData());
}

QTEST_GUILESS_MAIN(TestSysLogger)
#include "tst_syslogger.moc"
