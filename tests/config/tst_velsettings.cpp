// SPDX-License-Identifier: LGPL-2.1-or-later
#include <schedulesettings.h>
#include <storedvalues.h>
#include <velsettings.h>

#include <algorithm>

#include <QtTest>

// The record's kinds of access differ in what the pages then read; storing
// relies on it.
class TestVelSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void access_data();
    void access();
    void peakDays_data();
    void peakDays();
    void fixedValues();
};

void TestVelSettings::access_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("read"); // what the pages then read for the key

    // Only a key the record holds hides the account's value (here: the
    // reader's fallback); a lookup that inserts hides it with nothing.
    QTest::newRow("containment test") << QStringLiteral("contains") << QStringLiteral("fallback");
    QTest::newRow("plain lookup") << QStringLiteral("value") << QStringLiteral("fallback");
    QTest::newRow("plain lookup with default") << QStringLiteral("valueDefault") << QStringLiteral("fallback");
    QTest::newRow("inserting lookup") << QStringLiteral("subscript") << QString();
    QTest::newRow("assignment") << QStringLiteral("assign") << QStringLiteral("secret");
}

void TestVelSettings::access()
{
    QFETCH(QString, how);
    QFETCH(QString, read);

    VelUtils::Settings settings;
    const QString key = VelUtils::Key::Password;
    if (how == QLatin1String("contains"))
        QVERIFY(!settings.contains(key));
    else if (how == QLatin1String("value"))
        QVERIFY(!settings.value(key).isValid());
    else if (how == QLatin1String("valueDefault"))
        QCOMPARE(settings.value(key, QStringLiteral("x")).toString(), QStringLiteral("x"));
    else if (how == QLatin1String("subscript"))
        QVERIFY(!settings[key].isValid());
    else
        settings[key] = QStringLiteral("secret");

    const VelUtils::StoredValues values(&settings, nullptr);
    QCOMPARE(values.text(key, QStringLiteral("fallback")), read);
    QCOMPARE(values.inRecord(key), how == QLatin1String("subscript") || how == QLatin1String("assign"));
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
    // The "status" a new account is stored with, as the number the
    // messaging framework reads (enabled, retrieves and transmits, creates
    // folders, source and sink, preferred sender, smart reply, editable and
    // removable by the user; no signature appended).
    QCOMPARE(VelUtils::defaultAccountStatus, quint64(26616));
}

QTEST_GUILESS_MAIN(TestVelSettings)
#include "tst_velsettings.moc"
