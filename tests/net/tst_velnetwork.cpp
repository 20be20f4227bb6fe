// SPDX-License-Identifier: LGPL-2.1-or-later
// The network session over the scripted bearer engine: the only engine this
// process loads, so that every state of the table can be made.
#include <velnetwork.h>

#include <logcapture.h>

#include <QtTest>

#include <algorithm>

// Drives VelUtils::Network over a bearer plugin whose state comes from a text script, and checks
// how it answers a request to go online. script() writes the file that initTestCase() named in the
// environment, and it runs before the Network that should find that state. The table pairs a
// scripted state with the answer, the moment of the answer and the log lines. The two other tests
// send two requests to one Network, to see what the first leaves behind for the second.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QNetworkConfigurationManager>

class TestVelNetwork : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void goOnline_data();
    void goOnline();
    void secondRequestWhileConnecting();
    void failedSessionIsDiscarded();

private:
    void script(const QString &text);
    QTemporaryDir m_dir;
};

void TestVelNetwork::initTestCase()
{
    // This replaces the whole search list, so Qt finds no other bearer plugins. It has to happen
    // before the first configuration manager exists, because that one loads the engines.
    QCoreApplication::setLibraryPaths({QStringLiteral(BEARER_PLUGINS)});
    qputenv("VEL_BEARER_SCRIPT", m_dir.filePath(QStringLiteral("script")).toLocal8Bit());
}

void TestVelNetwork::script(const QString &text)
{
    // A failure here returns from script() alone. The calling test is marked as failed but goes
    // on.
    QVERIFY(writeBearerScript(m_dir.filePath(QStringLiteral("script")), text));
}

void TestVelNetwork::goOnline_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("atOnce"); // answered inside goOnline()
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("logged");

    QTest::newRow("already online") << QStringLiteral("capabilities 1\nconfig eth0 wired active\ndefault eth0\n") << true
                                    << true << QStringList{QStringLiteral("Network: already online")};
    QTest::newRow("cannot start interfaces")
        << QStringLiteral("capabilities 0\nconfig wlan0 office discovered\ndefault wlan0\n") << true << false
        << QStringList{QStringLiteral("Network: CANNOT start/stop interfaces, giving up")};
    QTest::newRow("no valid configuration")
        << QStringLiteral("capabilities 1\nconfig wlan0 office discovered invalid\n") << true << false
        << QStringList{QStringLiteral("Network: default configuration is not valid, looking for any other..."),
                       QStringLiteral("\"wlan0\" \"office\" 0 invalid"),
                       QStringLiteral("Network: no valid configuration found, giving up")};
    QTest::newRow("startable configuration, default invalid")
        // Only defined (not discovered): the manager offers no default of its own.
        << QStringLiteral("capabilities 1\nconfig wlan0 office defined invalid\nconfig wlan1 home defined\nopen connect\n")
        << false << true
        << QStringList{QStringLiteral("Network: default configuration is not valid, looking for any other..."),
                       QStringLiteral("\"wlan1\" \"home\" 0 valid"),
                       QStringLiteral("Network: opening network session \"wlan1\" \"home\" 0"),
                       QStringLiteral("Network: online state changed to true")};
}

void TestVelNetwork::goOnline()
{
    QFETCH(QString, state);
    QFETCH(bool, atOnce);
    QFETCH(bool, online);
    QFETCH(QStringList, logged);

    script(state);
    VelUtils::Network network;
    // The manager learns the new state from the bearer thread: read it only
    // once it holds it (a configuration "active" in the script is online).
    QTRY_COMPARE(network.isOnline(), state.contains(QLatin1String(" active\n")));
    // Made after the wait above, so that a change signalled while the starting state settles is
    // not counted as an answer.
    QSignalSpy answers(&network, &VelUtils::Network::onlineStateChanged);
    int during = 0;
    QString log;
    {
        LogCapture capture;
        network.goOnline();
        // Read before the event loop runs again, so it counts just the answers given inside the
        // call: 1 for the rows marked atOnce, 0 for the startable one.
        during = answers.count();
        if (!atOnce) {
            QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty() && answers.last().first().toBool() == online, 5000);
            // The session's "opened" and the manager's own online signal come
            // in either order: both are logged once both have come.
            const auto allLogged = [&] {
                return std::all_of(logged.cbegin(), logged.cend(),
                                   [&](const QString &line) { return capture.text().contains(line); });
            };
            QTRY_VERIFY_WITH_TIMEOUT(allLogged(), 5000);
        }
        // Copied out because the capture ends with this block, while the checks below still need
        // the text.
        log = capture.text();
    }

    QCOMPARE(during, atOnce ? 1 : 0);
    // The comparison above returns when an atOnce row had no answer, so last() has an element to
    // give here.
    QCOMPARE(answers.last().first().toBool(), online);
    QCOMPARE(network.isOnline(), online);
    for (const QString &line : logged)
        QVERIFY2(log.contains(line), qPrintable(log));
}

void TestVelNetwork::secondRequestWhileConnecting()
{
    script(QStringLiteral("capabilities 1\nconfig wlan0 office discovered\ndefault wlan0\nopen hang\n"));
    VelUtils::Network network;
    QSignalSpy answers(&network, &VelUtils::Network::onlineStateChanged);
    network.goOnline();
    // Started after the first request, so the line looked for below can come from the second one
    // alone.
    LogCapture capture;
    network.goOnline();
    // Time for an answer to arrive through the event loop. The spy was connected before the first
    // request, so a count of 0 covers both.
    QTest::qWait(300);
    QCOMPARE(answers.count(), 0);
    QVERIFY(capture.text().contains(QStringLiteral("Network: online request is already in progress")));
}

void TestVelNetwork::failedSessionIsDiscarded()
{
    script(QStringLiteral("capabilities 1\nconfig wlan0 office discovered\ndefault wlan0\nopen fail\n"));
    VelUtils::Network network;
    QSignalSpy answers(&network, &VelUtils::Network::onlineStateChanged);
    network.goOnline();
    // wait() sees just the signals emitted from now on, so the failure has to come from the event
    // loop and not from inside goOnline().
    QVERIFY(answers.wait(5000));
    QCOMPARE(answers.last().first().toBool(), false);

    // The next request starts afresh, and this time the platform connects.
    script(QStringLiteral("capabilities 1\nconfig wlan0 office discovered\ndefault wlan0\nopen connect\n"));
    // The opening line has to belong to the second request: it shows that a session is opened
    // again after the failed one.
    LogCapture capture;
    network.goOnline();
    // The last answer is still the false of the first request, so this really waits for a new one.
    QTRY_VERIFY_WITH_TIMEOUT(answers.last().first().toBool(), 5000);
    QVERIFY(capture.text().contains(QStringLiteral("Network: opening network session")));
}

QT_WARNING_POP

QTEST_GUILESS_MAIN(TestVelNetwork)
#include "tst_velnetwork.moc"
