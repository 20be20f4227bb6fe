// SPDX-License-Identifier: LGPL-2.1-or-later
#include <schedulesettings.h>
#include <settingsrecord.h>
#include <storedvalues.h>
#include <velsettings.h>

#include <Accounts/Manager>

#include <algorithm>

#include <QtTest>

using namespace VelUtils;

// The settings record over what the account stores, and the change sets
// pages hand it.
class TestVelSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordOverStored_data();
    void recordOverStored();
    void changesAndTheirUndo();
    void setIfChanged_data();
    void setIfChanged();
    void peakDays_data();
    void peakDays();
    void fixedValues();
};

void TestVelSettings::recordOverStored_data()
{
    QTest::addColumn<QVariant>("inRecord"); // invalid: the record does not hold the key
    QTest::addColumn<QVariant>("stored"); // invalid: the account stores none
    QTest::addColumn<QString>("read");

    const QVariant none;
    QTest::newRow("neither: the fallback") << none << none << QStringLiteral("fallback");
    QTest::newRow("stored only") << none << QVariant(QStringLiteral("Work")) << QStringLiteral("Work");
    QTest::newRow("changed over stored") << QVariant(QStringLiteral("Office")) << QVariant(QStringLiteral("Work"))
                                         << QStringLiteral("Office");
    QTest::newRow("emptied over stored") << QVariant(QString()) << QVariant(QStringLiteral("Work")) << QString();
}

// Reading never hides the stored value: only a key the record holds does.
void TestVelSettings::recordOverStored()
{
    QFETCH(QVariant, inRecord);
    QFETCH(QVariant, stored);
    QFETCH(QString, read);

    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(ProviderName);
    if (stored.isValid()) {
        StoredValues::write(account, Scope::Mail, Key::EmailBoxName, stored);
        QVERIFY(account->syncAndBlock());
    }
    SettingsRecord record(account);
    if (inRecord.isValid())
        record.set(Key::EmailBoxName, inRecord);
    for (int round = 0; round < 2; ++round) // the first read changes nothing
        QCOMPARE(record.text(Key::EmailBoxName, QStringLiteral("fallback")), read);
    QCOMPARE(record.holds(Key::EmailBoxName), inRecord.isValid());
    QCOMPARE(record.values().size(), inRecord.isValid() ? 1 : 0);
}

// A page's changes go into the record and come out again whole: a key set,
// a key unset, a key new to the record.
void TestVelSettings::changesAndTheirUndo()
{
    SettingsRecord record;
    record.set(Key::EmailBoxName, QStringLiteral("Work"));
    record.set(Key::OAuthClientId, QStringLiteral("org-app"));
    const Settings before = record.values();

    SettingsChanges changes;
    changes.set(Key::EmailBoxName, QStringLiteral("Office"));
    changes.unset(Key::OAuthClientId);
    changes.set(Key::Signature, QStringLiteral("-- J"));
    const SettingsChanges undo = record.apply(changes);
    QCOMPARE(record.values(), (Settings {{Key::EmailBoxName, QStringLiteral("Office")},
                                         {Key::Signature, QStringLiteral("-- J")}}));
    record.apply(undo);
    QCOMPARE(record.values(), before);

    // Undo kept across two saves of one page puts back what was there first.
    SettingsChanges kept = record.apply(changes);
    SettingsChanges second;
    second.set(Key::EmailBoxName, QStringLiteral("Home"));
    kept.mergeMissing(record.apply(second));
    record.apply(kept);
    QCOMPARE(record.values(), before);
}

void TestVelSettings::setIfChanged_data()
{
    QTest::addColumn<QVariant>("shown"); // invalid: nothing held
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<bool>("changed");

    QTest::newRow("as shown") << QVariant(QStringLiteral("Work")) << QVariant(QStringLiteral("Work")) << false;
    QTest::newRow("edited") << QVariant(QStringLiteral("Work")) << QVariant(QStringLiteral("Office")) << true;
    QTest::newRow("nothing held, left empty") << QVariant() << QVariant(QString()) << false;
    QTest::newRow("nothing held, left off") << QVariant() << QVariant(false) << false;
    QTest::newRow("nothing held, switched on") << QVariant() << QVariant(true) << true;
    QTest::newRow("off switched on") << QVariant(false) << QVariant(true) << true;
}

// A page saves what the user changed, nothing else.
void TestVelSettings::setIfChanged()
{
    QFETCH(QVariant, shown);
    QFETCH(QVariant, left);
    QFETCH(bool, changed);

    Settings record;
    if (shown.isValid())
        record.insert(Key::Signature, shown);
    SettingsChanges changes;
    changes.setIfChanged(StoredValues(&record, nullptr), Key::Signature, left);
    QCOMPARE(changes.contains(Key::Signature), changed);
}

void TestVelSettings::peakDays_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QList<int>>("days"); // Qt::DayOfWeek numbers
    QTest::newRow("weekdays (default)") << VelUtils::Default::PeakDays << QList<int>{1, 2, 3, 4, 5};
    // 127 is the seven lowest bits all set, one for each day of the week.
    QTest::newRow("all days") << 127 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("no days") << 0 << QList<int>{};
    // Qt counts from Monday as 1, so Sunday is day 7. The cast is needed because the column holds
    // an int and Qt Test wants that exact type.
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
    // The rush days are a set without a fixed order, so they are sorted before being compared with
    // the ascending list.
    QList<int> read = schedule.rushDays().values();
    std::sort(read.begin(), read.end());
    QCOMPARE(read, days);

    // A fresh record, so that the bits compared below come from scheduleToSettings() and not from
    // the value put in above.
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
