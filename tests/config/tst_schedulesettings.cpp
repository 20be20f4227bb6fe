// SPDX-License-Identifier: LGPL-2.1-or-later
// The schedule keys and the sync framework's schedule, both ways, through a
// real accounts database.
#include <schedulesettings.h>
#include <velaccountsetupcontext.h>

#include <Accounts/Manager>
#include <testaccounts.h>

#include <QtTest>

using namespace VelUtils;

// Checks the conversion between the plug-in's schedule keys and Buteo's schedule in both
// directions. Values go through storeInMail() into the mail service of a new account and come back
// through storedSchedule(), which opens another manager and so reads what was really saved.
// fromStored() covers reading, roundTrip() writing and reading, and the last two tests what
// happens when an unsaved record or the schedule before an edit is passed along. The declaration
// lets the data rows carry a schedule.
Q_DECLARE_METATYPE(Buteo::SyncSchedule)

namespace {

using Days = Buteo::SyncSchedule::DaySet;

// `normal` and `interval` describe the time outside the peak, `rush` and `rushInterval` the peak.
// An interval is set even for a period that is off, as the comparison covers it. Days count from
// 1, Monday, to 7, Sunday.
Buteo::SyncSchedule makeSchedule(bool normal, unsigned interval, bool rush, unsigned rushInterval,
                                 const QTime &begin = QTime(9, 0), const QTime &end = QTime(17, 0),
                                 const Days &days = {1, 2, 3, 4, 5})
{
    Buteo::SyncSchedule schedule;
    schedule.setScheduleEnabled(normal);
    schedule.setInterval(interval);
    schedule.setRushEnabled(rush);
    schedule.setRushInterval(rushInterval);
    schedule.setRushTime(begin, end);
    schedule.setRushDays(days);
    return schedule;
}

QString describe(const Buteo::SyncSchedule &schedule)
{
    QString text;
    // The temporary QDebug goes at the end of the statement, so the text is complete when it is
    // returned.
    QDebug(&text) << schedule;
    return text;
}

// Stores `values` into a new account's mail service; its id.
Accounts::AccountId storeInMail(const Settings &values)
{
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(ProviderName);
    // The schedule belongs to the mail service; storedSchedule() later selects the calendar
    // service and must still find it here.
    account->selectService(VelAccountSetupContext::findVelService(account, MailServiceType, MailServiceName));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        account->setValue(it.key(), it.value());
    // A new account has no id until it is written, so the id is read after the sync. 0 tells the
    // caller that the write failed.
    return account->syncAndBlock() ? account->id() : 0;
}

// The schedule the database holds for account `id`, read as the pages do
// after a full store: with the calendar service selected.
Buteo::SyncSchedule storedSchedule(Accounts::AccountId id)
{
    Accounts::Manager manager;
    Accounts::Account *account = manager.account(id);
    // The reader has to switch to the mail service by itself and then return to this one, or a
    // page would go on writing into the wrong service.
    account->selectService(VelAccountSetupContext::findVelService(account, CalendarServiceType, CalendarServiceName));
    const Buteo::SyncSchedule schedule = scheduleFromSettings(account, nullptr);
    // QVERIFY returns without a value and cannot be used in a function that returns a schedule, so
    // a failure ends the program.
    if (account->selectedService().name() != CalendarServiceName)
        qFatal("the reader did not put back the service it found");
    return schedule;
}

} // namespace

class TestScheduleSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void fromStored_data();
    void fromStored();
    void roundTrip_data();
    void roundTrip();
    void recordBeforeAccount();
    void disabledScheduleKeepsIntervals();
};

void TestScheduleSettings::init()
{
    // QTest calls init() before each data row, so no row sees the account of the one before.
    TestAccounts::removeAll();
}

void TestScheduleSettings::fromStored_data()
{
    QTest::addColumn<Settings>("stored"); // in the mail service
    // Keys that are not stored fall back to off-peak off and a peak every 20 minutes, 9:00 to
    // 17:00, Monday to Friday. The rows differ from that just where they store something.
    QTest::addColumn<Buteo::SyncSchedule>("expected");

    // A period that is off still carries a valid interval for the editor.
    QTest::newRow("nothing stored") << Settings() << makeSchedule(false, OffPeriodInterval, true, 20);
    // Both periods read as off, but 30 and 60 are kept in place of the off values, so that they
    // can come back.
    QTest::newRow("disabled, stored 30 and 60")
        << Settings {{Key::ScheduleEnabled, false}, {Key::OffPeakSchedule, 30}, {Key::PeakSchedule, 60}}
        << makeSchedule(false, 30, false, 60);
    // One bit per day, Monday lowest: 96 is 32 + 64, bits 5 and 6, so days 6 and 7.
    QTest::newRow("days 96") << Settings {{Key::PeakDays, 96}}
                             << makeSchedule(false, OffPeriodInterval, true, 20, QTime(9, 0), QTime(17, 0), {6, 7});
    // 0x80 is bit 7, which would be day 8 and is dropped; bit 0 leaves Monday.
    QTest::newRow("days above Sunday ignored") << Settings {{Key::PeakDays, 0x80 | 1}}
                                               << makeSchedule(false, OffPeriodInterval, true, 20, QTime(9, 0),
                                                               QTime(17, 0), {1});
    // Times are minutes after midnight: 450 is 7 * 60 + 30, and 1095 is 18 * 60 + 15.
    QTest::newRow("peak 07:30 to 18:15")
        << Settings {{Key::PeakStart, 450}, {Key::PeakEnd, 1095}}
        << makeSchedule(false, OffPeriodInterval, true, 20, QTime(7, 30), QTime(18, 15));
    QTest::newRow("both on") << Settings {{Key::OffPeakSchedule, 120}, {Key::PeakSchedule, 15}}
                             << makeSchedule(true, 120, true, 15);
    // 0 is "automatic", a period that is on.
    QTest::newRow("peak 0") << Settings {{Key::PeakSchedule, 0}} << makeSchedule(false, OffPeriodInterval, true, 0);
    QTest::newRow("off-peak 0") << Settings {{Key::OffPeakSchedule, 0}} << makeSchedule(true, 0, true, 20);
    // -1 means off and must not get into the schedule as an interval; each period gets its own off
    // value.
    QTest::newRow("both -1") << Settings {{Key::OffPeakSchedule, -1}, {Key::PeakSchedule, -1}}
                             << makeSchedule(false, OffPeriodInterval, false, OffRushInterval);
    // An older plug-in wrote "none" as unsigned all ones.
    QTest::newRow("all ones") << Settings {{Key::OffPeakSchedule, 4294967295u}, {Key::PeakSchedule, 4294967295u}}
                              << makeSchedule(false, OffPeriodInterval, false, OffRushInterval);
}

void TestScheduleSettings::fromStored()
{
    QFETCH(Settings, stored);
    QFETCH(Buteo::SyncSchedule, expected);

    const Accounts::AccountId id = storeInMail(stored);
    QVERIFY(id != 0);
    const Buteo::SyncSchedule schedule = storedSchedule(id);
    QVERIFY2(schedule == expected, qPrintable(describe(schedule) + QStringLiteral(" != ") + describe(expected)));
}

void TestScheduleSettings::roundTrip_data()
{
    QTest::addColumn<Buteo::SyncSchedule>("schedule");
    QTest::addColumn<Settings>("written");
    // Differs from the first column where a period is off, because its interval is not written.
    QTest::addColumn<Buteo::SyncSchedule>("readBack");

    // 540 and 1020 are 9:00 and 17:00 in minutes, 31 is 1 + 2 + 4 + 8 + 16 for Monday to Friday.
    // The rush interval 20 is lost: -1 is stored for it.
    QTest::newRow("rush off, interval 60")
        << makeSchedule(true, 60, false, 20)
        << Settings {{Key::PeakStart, 540}, {Key::PeakEnd, 1020}, {Key::PeakDays, 31}, {Key::OffPeakSchedule, 60},
                     {Key::PeakSchedule, -1}, {Key::ScheduleEnabled, true}}
        << makeSchedule(true, 60, false, OffRushInterval);
    // The enabled flag is false when both periods are off; the next row has just the rush on and
    // writes true.
    QTest::newRow("both off")
        << makeSchedule(false, 60, false, 20)
        << Settings {{Key::PeakStart, 540}, {Key::PeakEnd, 1020}, {Key::PeakDays, 31}, {Key::OffPeakSchedule, -1},
                     {Key::PeakSchedule, -1}, {Key::ScheduleEnabled, false}}
        << makeSchedule(false, OffPeriodInterval, false, OffRushInterval);
    QTest::newRow("rush 07:30, weekend")
        << makeSchedule(false, 60, true, 10, QTime(7, 30), QTime(12, 0), {6, 7})
        << Settings {{Key::PeakStart, 450}, {Key::PeakEnd, 720}, {Key::PeakDays, 96}, {Key::OffPeakSchedule, -1},
                     {Key::PeakSchedule, 10}, {Key::ScheduleEnabled, true}}
        << makeSchedule(false, OffPeriodInterval, true, 10, QTime(7, 30), QTime(12, 0), {6, 7});
    // Invalid times are written as 480 and 960, that is 8:00 and 16:00. A stored 0 for the days
    // reads back as no days, unlike a missing key, which gives Monday to Friday.
    QTest::newRow("invalid times, no days")
        << makeSchedule(true, 30, true, 5, QTime(), QTime(), {})
        << Settings {{Key::PeakStart, 480}, {Key::PeakEnd, 960}, {Key::PeakDays, 0}, {Key::OffPeakSchedule, 30},
                     {Key::PeakSchedule, 5}, {Key::ScheduleEnabled, true}}
        << makeSchedule(true, 30, true, 5, QTime(8, 0), QTime(16, 0), {});
}

// Written into the record as int values, stored, and read back.
void TestScheduleSettings::roundTrip()
{
    QFETCH(Buteo::SyncSchedule, schedule);
    QFETCH(Settings, written);
    QFETCH(Buteo::SyncSchedule, readBack);

    Settings record;
    // The record starts empty, so the comparison also shows that no further key is written.
    scheduleToSettings(schedule, &record);
    QCOMPARE(record, written);
    // QVariant compares numbers by value, so an unsigned 60 would pass the comparison above; the
    // type has to be checked by itself.
    for (const QVariant &value : qAsConst(record))
        QVERIFY(value.type() == QVariant::Int || value.type() == QVariant::Bool);
    const Accounts::AccountId id = storeInMail(record);
    QVERIFY(id != 0);
    const Buteo::SyncSchedule stored = storedSchedule(id);
    QVERIFY2(stored == readBack, qPrintable(describe(stored) + QStringLiteral(" != ") + describe(readBack)));
}

// What the user changed (the record) wins over what is stored.
void TestScheduleSettings::recordBeforeAccount()
{
    const Accounts::AccountId id = storeInMail({{Key::OffPeakSchedule, 120}, {Key::PeakSchedule, 15}});
    Accounts::Manager manager;
    Accounts::Account *account = manager.account(id);
    // The record's -1 replaces the stored 15, while the off-peak interval is missing here and
    // comes from the account as 120. 127 has all seven day bits set.
    const Settings record {{Key::PeakSchedule, -1}, {Key::PeakDays, 127}};
    const Buteo::SyncSchedule schedule = scheduleFromSettings(account, &record);
    QVERIFY(schedule.scheduleEnabled());
    QCOMPARE(schedule.interval(), 120u);
    QVERIFY(!schedule.rushEnabled());
    QCOMPARE(schedule.rushDays(), Days({1, 2, 3, 4, 5, 6, 7}));
}

// A disabled schedule shows both periods off; editing it (its days, one
// period switched on) must not lose the intervals it returns to.
void TestScheduleSettings::disabledScheduleKeepsIntervals()
{
    const Settings stored {{Key::ScheduleEnabled, false}, {Key::OffPeakSchedule, 30}, {Key::PeakSchedule, 60}};
    const Accounts::AccountId id = storeInMail(stored);
    Accounts::Manager manager;
    Accounts::Account *account = manager.account(id);
    const Buteo::SyncSchedule before = scheduleFromSettings(account, nullptr);

    // The days edited: nothing else changes.
    Buteo::SyncSchedule edited = before;
    edited.setRushDays({1, 2});
    Settings record;
    // Given the schedule before the edit, the writer can tell which periods the user left alone.
    scheduleToSettings(edited, &record, &before);
    // The keys must be absent, not -1: a -1 in the record would win over the stored 30 and 60, and
    // they could not return.
    QVERIFY(!record.contains(Key::OffPeakSchedule));
    QVERIFY(!record.contains(Key::PeakSchedule));
    QCOMPARE(record.value(Key::ScheduleEnabled), QVariant(false));

    // Switched back on: the stored intervals return.
    record[Key::ScheduleEnabled] = true;
    // The flag comes from the record, both intervals from the account.
    const Buteo::SyncSchedule on = scheduleFromSettings(account, &record);
    QVERIFY(on.scheduleEnabled() && on.rushEnabled());
    QCOMPARE(on.interval(), 30u);
    QCOMPARE(on.rushInterval(), 60u);

    // One period switched on in the editor: the other is off for good.
    edited = before;
    edited.setRushEnabled(true);
    // Emptied so that the checks below see what this edit writes and nothing of the edit before.
    record.clear();
    scheduleToSettings(edited, &record, &before);
    // 60 is the stored interval that the disabled schedule carried along. The off-peak period
    // needs an explicit -1, because the flag is now true and the stored 30 would otherwise switch
    // it on.
    QCOMPARE(record.value(Key::PeakSchedule), QVariant(60));
    QCOMPARE(record.value(Key::OffPeakSchedule), QVariant(-1));
    QCOMPARE(record.value(Key::ScheduleEnabled), QVariant(true));

    // A period the user switches off writes -1.
    const Buteo::SyncSchedule bothOn = makeSchedule(true, 30, true, 60);
    edited = bothOn;
    // The interval stays 30 and just the switch changes, which must be enough for -1 to be
    // written. No account is involved in this part.
    edited.setScheduleEnabled(false);
    record.clear();
    scheduleToSettings(edited, &record, &bothOn);
    QCOMPARE(record.value(Key::OffPeakSchedule), QVariant(-1));
    QCOMPARE(record.value(Key::PeakSchedule), QVariant(60));
}

QTEST_GUILESS_MAIN(TestScheduleSettings)
#include "tst_schedulesettings.moc"
