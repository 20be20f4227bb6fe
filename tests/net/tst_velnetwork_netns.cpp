// SPDX-License-Identifier: LGPL-2.1-or-later
// The network session over the real interfaces of a private network
// namespace (run-in-netns.sh), where the test adds, raises and lowers them.
#include <velnetwork.h>

#include <logcapture.h>

#include <QtTest>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QNetworkConfigurationManager>

namespace {

// Splits at every single space, so an argument cannot itself contain one: "link set veth0 up"
// becomes four arguments. Blocks until the command ends, and returns false also when it cannot be
// started.
bool ip(const QString &arguments)
{
    return QProcess::execute(QStringLiteral("ip"), arguments.split(QLatin1Char(' '))) == 0;
}

// Waits until the manager has seen the interfaces as they are now.
bool settle(bool expectOnline)
{
    QNetworkConfigurationManager manager;
    // Each round waits up to 2 s for the scan and then pauses 100 ms, so 50 rounds take about 105
    // s at worst.
    for (int i = 0; i < 50; ++i) {
        // A new spy per round, connected before the scan is requested, counts only completions
        // from this round on. A timeout is not an error: the state is checked anyway and the next
        // round tries again.
        QSignalSpy done(&manager, &QNetworkConfigurationManager::updateCompleted);
        manager.updateConfigurations();
        done.wait(2000);
        if (manager.isOnline() == expectOnline)
            return true;
        QTest::qWait(100);
    }
    return false;
}

} // namespace

class TestVelNetworkNetns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test runs the slots in the order declared, and these depend on it: no interface at first,
    // then a pair is created, lowered, and raised again.
    void noInterfaces();
    void interfaceUp();
    void interfaceDownSessionFails();
    void comingOnlineIsAnnounced();
};

void TestVelNetworkNetns::initTestCase()
{
    // Being set is enough, even to an empty value. Skipping in initTestCase() skips every test of
    // the class.
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("no private network namespace can be made here (needs root)");
}

void TestVelNetworkNetns::noInterfaces()
{
    QVERIFY(settle(false));
    VelUtils::Network network;
    QSignalSpy answers(&network, &VelUtils::Network::onlineStateChanged);
    LogCapture capture;
    network.goOnline();
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.first().first().toBool(), false);
    QVERIFY2(capture.text().contains(QStringLiteral("Network: no valid configuration found, giving up")),
             qPrintable(capture.text()));
}

void TestVelNetworkNetns::interfaceUp()
{
    // A veth pair is a virtual cable, and an end has carrier only while both ends are up, so veth1
    // is raised as well.
    QVERIFY(ip(QStringLiteral("link add veth0 type veth peer name veth1")));
    QVERIFY(ip(QStringLiteral("link set veth1 up")));
    QVERIFY(ip(QStringLiteral("link set veth0 up")));
    QVERIFY(settle(true));
    VelUtils::Network network;
    QSignalSpy answers(&network, &VelUtils::Network::onlineStateChanged);
    network.goOnline();
    QCOMPARE(answers.count(), 1); // inside the call
    QCOMPARE(answers.first().first().toBool(), true);
}

void TestVelNetworkNetns::interfaceDownSessionFails()
{
    // The pair is lowered but not deleted. The interface still exists, so the request gets as far
    // as opening a session, unlike in noInterfaces().
    QVERIFY(ip(QStringLiteral("link set veth0 down")));
    QVERIFY(ip(QStringLiteral("link set veth1 down")));
    QVERIFY(settle(false));
    VelUtils::Network network;
    QSignalSpy answers(&network, &VelUtils::Network::onlineStateChanged);
    LogCapture capture;
    network.goOnline();
    // The count is checked first because wait() would miss an answer already given inside
    // goOnline().
    QVERIFY(answers.count() > 0 || answers.wait(5000));
    QCOMPARE(answers.last().first().toBool(), false);
    const QString log = capture.text();
    QVERIFY2(log.contains(QStringLiteral("Network: opening network session")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("onNetworkSessionClosed")), qPrintable(log));
}

void TestVelNetworkNetns::comingOnlineIsAnnounced()
{
    // Created while both links are still down, and goOnline() is not called: the announcement has
    // to come from the change of the interfaces alone.
    VelUtils::Network network;
    QSignalSpy answers(&network, &VelUtils::Network::onlineStateChanged);
    QVERIFY(ip(QStringLiteral("link set veth1 up")));
    QVERIFY(ip(QStringLiteral("link set veth0 up")));
    QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty() && answers.last().first().toBool(), 10000);
    QVERIFY(network.isOnline());
}

QT_WARNING_POP

QTEST_GUILESS_MAIN(TestVelNetworkNetns)
#include "tst_velnetwork_netns.moc"
