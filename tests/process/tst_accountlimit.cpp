// SPDX-License-Identifier: LGPL-2.1-or-later
// With the provider's account limit reached, the creation page shows why for
// a few seconds and the process then ends by itself, with status 0.
#include <testaccounts.h>
#include <toplevel.h>

#include <QtTest>

class TestAccountLimit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void endsAfterTheBanner();
};

void TestAccountLimit::endsAfterTheBanner()
{
    TestAccounts::removeAll();
    for (int i = 0; i < 3; ++i) // the provider's "accounts_limit"
        QVERIFY(TestAccounts::createStored(QStringLiteral("vel"), QStringLiteral("user%1").arg(i)) != 0);

    // Nothing is pressed: a creation page would wait for good, this one ends.
    QProcess plugin;
    plugin.setProcessChannelMode(QProcess::MergedChannels);
    plugin.start(QStringLiteral(VELPLUGIN_BINARY), {QStringLiteral("--create")});
    QVERIFY(plugin.waitForStarted());
    QVERIFY2(plugin.waitForFinished(30000), plugin.readAll().constData());
    QCOMPARE(plugin.exitStatus(), QProcess::NormalExit);
    QCOMPARE(plugin.exitCode(), 0);

    // What it shows meanwhile.
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    const QString shot = QStringLiteral(SCREENSHOT_DIR "/flow_account_limit.png");
    QFile::remove(shot);
    plugin.start(QStringLiteral(VELPLUGIN_BINARY), {QStringLiteral("--create"), QStringLiteral("--screenshot"), shot});
    QVERIFY(plugin.waitForFinished(30000));
    QVERIFY(QFile::exists(shot));
    QCOMPARE(TestAccounts::count(QStringLiteral("vel")), 3);
}

QTEST_MAIN(TestAccountLimit)
#include "tst_accountlimit.moc"
