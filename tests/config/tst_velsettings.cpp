// SPDX-License-Identifier: LGPL-2.1-or-later
#include <schedulesettings.h>
#include <velsettings.h>

#include <algorithm>

#include <QtTest>

// The record's three kinds of access differ in effect; storing relies on it.
class TestVelSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void access_data();
    void access();
    void keyOrder();
    void peakDays_data();
    void peakDays();
    void fixedValues();
};

void TestVelSettings::access_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("presentAfter");
    QTest::addColumn<bool>("valid");

    QTest::newRow("containment test") << QStringLiteral("contains") << false << false;
    QTest::newRow("plain lookup") << QStringLiteral("value") << false << false;
    QTest::newRow("plain lookup with default") << QStringLiteral("valueDefault") << false << true;
    QTest::newRow("inserting lookup") << QStringLiteral("subscript") << true << false;
    QTest::newRow("assignment") << QStringLiteral("assign") << true << true;
}

void TestVelSettings::access()
{
    QFETCH(QString, how);
    QFETCH(bool, presentAfter);
    QFETCH(bool, valid);

    VelUtils::Settings settings;
    const QString key = VelUtils::Key::Password;
    QVariant read;
    if (how == QLatin1String("contains"))
        QVERIFY(!settings.contains(key));
    else if (how == QLatin1String("value"))
        read = settings.value(key);
    else if (how == QLatin1String("valueDefault"))
        read = settings.value(key, QStringLiteral("fallback"));
    else if (how == QLatin1String("subscript"))
        read = settings[key];
    else
        settings[key] = QStringLiteral("secret");

    QCOMPARE(settings.contains(key), presentAfter);
    QCOMPARE((presentAfter ? settings.value(key) : read).isValid(), valid);
    if (!valid) {
        // An invalid value reads as false, 0 or empty text.
        QCOMPARE(read.toBool(), false);
        QCOMPARE(read.toInt(), 0);
        QVERIFY(read.toString().isEmpty());
    }
}

void TestVelSettings::keyOrder()
{
    VelUtils::Settings settings;
    settings[VelUtils::Key::Username] = QStringLiteral("u");
    settings[VelUtils::Key::UriPath] = QStringLiteral("/p");
    settings[VelUtils::Key::Domain] = QStringLiteral("d");
    settings[VelUtils::Key::CalendarColor] = QStringLiteral("#92D15E");
    QCOMPARE(settings.keys(), QStringList({QStringLiteral("calendar/color"), QStringLiteral("connection/uri_path"),
                                           QStringLiteral("domain"), QStringLiteral("username")}));
}

void TestVelSettings::peakDays_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QList<int>>("days"); // Qt::DayOfWeek numbers
    QTest::newRow("weekdays (default)") << VelUtils::Default::PeakDays << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("all days") << 127 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("no days") << 0 << QList<int>{};
    QTest::newRow("sunday") << int(VelUtils::Sunday) << QList<int>{7};
}

// The peak days' bits in the record and the schedule's days, both ways.
void TestVelSettings::peakDays()
{
    QFETCH(int, bits);
    QFETCH(QList<int>, days);
    VelUtils::Settings record;
    record[VelUtils::Key::PeakDays] = bits;
    const Buteo::SyncSchedule schedule = VelUtils::scheduleFromSettings(nullptr, &record);
    QList<int> read = schedule.rushDays().values();
    std::sort(read.begin(), read.end());
    QCOMPARE(read, days);

    VelUtils::Settings written;
    VelUtils::scheduleToSettings(schedule, &written);
    QCOMPARE(written.value(VelUtils::Key::PeakDays).toInt(), bits);
}

void TestVelSettings::fixedValues()
{
    // Values that other programs read from the accounts database.
    QCOMPARE(int(CFG_PASTTIME_3_DAYS), 2);
    QCOMPARE(int(CFG_PASTTIME_6_MONTHS), 7);
    QCOMPARE(int(CFG_CONFLICTPOLICY_SERVERWINS), 1);
    QCOMPARE(VelUtils::DefaultUriPath, QStringLiteral("/Microsoft-Server-ActiveSync"));
    const quint64 expected = QMailAccount::Enabled | QMailAccount::CanRetrieve | QMailAccount::CanTransmit
        | QMailAccount::CanCreateFolders | QMailAccount::MessageSource | QMailAccount::MessageSink
        | QMailAccount::PreferredSender | QMailAccount::UseSmartReply | QMailAccount::UserEditable
        | QMailAccount::UserRemovable;
    QCOMPARE(VelUtils::defaultAccountStatus, expected);
    QVERIFY(!(VelUtils::defaultAccountStatus & QMailAccount::AppendSignature));
}

QTEST_GUILESS_MAIN(TestVelSettings)
#include "tst_velsettings.moc"
