// SPDX-License-Identifier: LGPL-2.1-or-later
// The service selection page of a new account and its schedule helpers.
#include <schedulelabels.h>
#include <velmansettingsapppage.h>
#include <velserviceselectionapppage.h>
#include <settingssections.h>

#include <advancedlistitem.h>
#include <groupheader.h>
#include <connectionwidpage.h>
#include <contactswidpage.h>
#include <mailchildapppage.h>
#include <mtexteditvkb.h>
#include <syncschedulewidget.h>
#include <unfoldablewidgetpage.h>
#include <velaccountsetupcontext.h>

#include <Accounts/Manager>
#include <mapplicationwindow.h>
#include <mbanner.h>
#include <mbutton.h>
#include <mlabel.h>
#include <mdialog.h>
#include <testaccounts.h>
#include <shownfailure.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QtTest>
#include <QtNetwork>

#include <logcapture.h>
#include <mmessagebox.h>
#include <activesyncanswers.h>
#include <scriptedhttpserver.h>
#include <velcertmanager.h>
#include <velcheckcredentialsdialog.h>

#include <memory>

using namespace VelUtils;

namespace {

// 2026-12-14 is a Monday.
QDateTime monday(int hour, int minute)
{
    // A fixed date keeps the peak day cases independent of the day the tests run on, and callers
    // reach the other weekdays with addDays: six days on is Sunday 2026-12-20.
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute));
}

} // namespace

// Each test function, and each row of a data-driven one, runs between its own init() and
// cleanup(), so it starts with no stored accounts, an unsaved new account in m_context and an
// empty window. The widgets are found by object name, so renaming one in the pages breaks the
// lookups here.
class TestServiceSelection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test pairs a slot with the _data slot of the same name and runs it once per row, so the
    // two names must change together.
    void peakTime_data();
    void peakTime();
    void scheduleText();
    void defaultsOfANewAccount();
    void calendarSwitchWritesThreeKeys();
    void scheduleSwitch();
    void laterSubtitleShows();
    void contactsRowOnlyWhenAvailable();
    void drillDownsReuseTheirPages();
    void bothPagesShowTheSameSections_data();
    void bothPagesShowTheSameSections();
    void doneNeedsServerAndPort();
    void doneForAnExistingAccount();
    void screenshot();
    void doneThroughTheCheckToStoring();

private:
    VelServiceSelectionAppPage *showPage();
    // These three depend on one another in the order of declaration: the context works on an
    // account the manager created, and the pages in the window hold a pointer to the context.
    std::unique_ptr<Accounts::Manager> m_manager;
    std::unique_ptr<VelAccountSetupContext> m_context;
    std::unique_ptr<MApplicationWindow> m_window;
    // Holds the bearer script made in initTestCase(). It lives as long as the test object, not one
    // test, because the script has to serve the whole run.
    QTemporaryDir m_dir;
};

void TestServiceSelection::initTestCase()
{
    // Expected texts are built with qtTrId(), which returns the bare id when no translation is
    // loaded. Without this check two differing intervals would give the same text, and the label
    // comparisons would prove little.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    // Online through the scripted bearer engine alone, whatever this
    // machine's interfaces; the contact back-ends stay found.
    QVERIFY(useScriptedBearerOnline(QStringLiteral(BEARER_PLUGINS), m_dir.filePath(QStringLiteral("script"))));
    VelUtils::CertManager::instance()->allowPlainHttp(QStringLiteral("127.0.0.1"));
}

void TestServiceSelection::init()
{
    // Accounts left by an earlier test would change the result of a later one: one that
    // synchronises contacts removes the contacts row, and one with the same user name and server
    // stops Done.
    TestAccounts::removeAll();
    m_manager = std::make_unique<Accounts::Manager>();
    // The account exists only in memory here. It reaches the database when a test stores it, as
    // the last one does through m_context->store().
    m_context = std::make_unique<VelAccountSetupContext>(m_manager->createAccount(ProviderName), AccountsUI::CreateNew);
    m_context->settings.set(Key::EmailAddress, QStringLiteral("john@example.com"));
    // doneForAnExistingAccount() stores its other account under this same name, so the two must
    // stay equal.
    m_context->settings.set(Key::Username, QStringLiteral("john"));
    m_window = std::make_unique<MApplicationWindow>();
    m_window->show();
}

void TestServiceSelection::cleanup()
{
    // Taken down against the order of creation: the window first, as its pages point to the
    // context, then the context, which uses the manager's account, and the manager last.
    m_window.reset();
    m_context.reset();
    m_manager.reset();
}

VelServiceSelectionAppPage *TestServiceSelection::showPage()
{
    // The page gets its context here, so a test that needs certain values or other accounts in
    // place sets them up before calling this. The call does not wait for the page to be shown,
    // which is why callers follow it with QTRY_VERIFY on isVisible().
    auto *page = new VelServiceSelectionAppPage(m_context.get());
    page->appear(m_window.get());
    return page;
}

void TestServiceSelection::peakTime_data()
{
    // Start and end are minutes after midnight, so 22 * 60 is 22:00. Days is a bit mask with
    // Monday as 1 and Sunday as 64: 31 is 1+2+4+8+16, Monday to Friday, and 96 is 32+64, the
    // weekend.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("days");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("peak");

    // The start, 1320, is greater than the end, 360, so the peak time runs over midnight: 23:30 is
    // 1410, past the start, and counts.
    QTest::newRow("22-06 at 23:30") << 22 * 60 << 6 * 60 << 31 << monday(23, 30) << true;
    // 05:00 is 300, before the end at 360. The stretch began on Sunday evening, which mask 31
    // leaves out, yet the answer is peak: the day that counts is that of the moment asked about,
    // not that on which the stretch began.
    QTest::newRow("22-06 at 05:00") << 22 * 60 << 6 * 60 << 31 << monday(5, 0) << true;
    QTest::newRow("22-06 at 12:00") << 22 * 60 << 6 * 60 << 31 << monday(12, 0) << false;
    // Equal times mean the whole day, not an empty stretch: 03:00 is far from 09:00 and still
    // counts.
    QTest::newRow("start equals end: all day") << 9 * 60 << 9 * 60 << 31 << monday(3, 0) << true;
    QTest::newRow("08-17 at 08:00") << 8 * 60 << 17 * 60 << 31 << monday(8, 0) << true;
    // The end minute itself belongs to the peak time: 17:00 is 1020 and counts, 17:01 is 1021 and
    // does not.
    QTest::newRow("08-17 at 17:00") << 8 * 60 << 17 * 60 << 31 << monday(17, 0) << true;
    QTest::newRow("08-17 at 17:01") << 8 * 60 << 17 * 60 << 31 << monday(17, 1) << false;
    // Noon lies between 08:00 and 17:00, so only the day can turn this down: Monday's bit, 1, is
    // not in 96.
    QTest::newRow("not a peak day") << 8 * 60 << 17 * 60 << 96 << monday(12, 0) << false;
    QTest::newRow("Sunday only, on a Sunday") << 8 * 60 << 17 * 60 << 64 << monday(12, 0).addDays(6) << true;
}

void TestServiceSelection::peakTime()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, days);
    QFETCH(QDateTime, now);
    QFETCH(bool, peak);

    // The map holds all three values and the moment is passed in, so the result depends neither on
    // a stored account nor on the clock.
    const Settings settings {{Key::PeakStart, start}, {Key::PeakEnd, end}, {Key::PeakDays, days}};
    QCOMPARE(isPeakTime(nullptr, &settings, now), peak);
}

void TestServiceSelection::scheduleText()
{
    // The table maps an interval in minutes to its text, with -1 standing for manual.
    const QMap<int, QString> labels = scheduleLabelTable();
    QCOMPARE(labels.size(), 10);
    QCOMPARE(labels.value(-1), qtTrId("qtn_sync_sch_manual"));
    QCOMPARE(labels.value(120), qtTrId("qtn_sync_sch_setinterval_hours", 2));
    // Peak time is 09:00 to 17:00, Monday to Friday, every 30 minutes, and every 120 minutes
    // outside it. The two intervals differ so that the label tells which one was picked.
    Settings settings {{Key::ScheduleEnabled, true}, {Key::PeakStart, 540}, {Key::PeakEnd, 1020},
                       {Key::PeakDays, 31}, {Key::PeakSchedule, 30}, {Key::OffPeakSchedule, 120}};
    // 10:00 is 600, between 540 and 1020, so the peak interval is told; 20:00 is 1200, past the
    // end, so the next line expects the other one.
    QCOMPARE(currentScheduleLabel(nullptr, &settings, labels, monday(10, 0)), labels.value(30));
    QCOMPARE(currentScheduleLabel(nullptr, &settings, labels, monday(20, 0)), labels.value(120));
    // With the schedule off the label is manual even at a peak hour, although both intervals are
    // still in the map.
    settings[Key::ScheduleEnabled] = false;
    QCOMPARE(currentScheduleLabel(nullptr, &settings, labels, monday(10, 0)), labels.value(-1));
    // The number is only a fallback: the map has 30 under this key, so 20 is ignored. The calls
    // below use a key the map lacks, so there the fallback is what gets told.
    QCOMPARE(scheduleLabel(Key::PeakSchedule, 20, nullptr, &settings, labels), labels.value(30));
    // Intervals the table lacks are told all the same; nonsense is not.
    QCOMPARE(scheduleLabel(QStringLiteral("absent"), 15, nullptr, &settings, labels),
             qtTrId("qtn_sync_sch_setinterval_mins", 15));
    // 180 is three whole hours and is told in hours, while 15 above is told in minutes.
    QCOMPARE(scheduleLabel(QStringLiteral("absent"), 180, nullptr, &settings, labels),
             qtTrId("qtn_sync_sch_setinterval_hours", 3));
    // Of the negative values tried here, -1 has its own entry as manual, whereas -7 has none and
    // gives an empty text.
    QCOMPARE(scheduleLabel(QStringLiteral("absent"), -7, nullptr, &settings, labels), QString());
}

// What a new account starts with; the schedule's six keys agree with what
// the row and the editor show.
void TestServiceSelection::defaultsOfANewAccount()
{
    VelServiceSelectionAppPage *page = showPage();
    QTRY_VERIFY(page->isVisible());
    const SettingsRecord &settings = m_context->settings;
    QCOMPARE(settings.value(Key::Enabled), QVariant(true));
    QCOMPARE(settings.value(Key::EmailPastTime), QVariant(2));
    QCOMPARE(settings.value(Key::CalendarPastTime), QVariant(4));
    // Only that the text names a usable colour is checked, so the choice of colour may change
    // without breaking the test.
    QVERIFY(QColor(settings.value(Key::CalendarColor).toString()).isValid());
    for (const QString &key : {Key::SyncMail, Key::SyncCalendar, Key::SyncTasks, Key::SyncNotes, Key::CalendarDefault,
                               Key::SyncCompletedTasks, Key::IncludeSignature, Key::ScheduleEnabled})
        QCOMPARE(settings.value(key), QVariant(true));
    // Together these give a sync every 20 minutes from 09:00 (540) to 17:00 (1020), Monday to
    // Friday (31), and manual sync (-1) the rest of the time.
    QCOMPARE(settings.value(Key::PeakSchedule), QVariant(20));
    QCOMPARE(settings.value(Key::OffPeakSchedule), QVariant(-1));
    QCOMPARE(settings.value(Key::PeakDays), QVariant(31));
    QCOMPARE(settings.value(Key::PeakStart), QVariant(540));
    QCOMPARE(settings.value(Key::PeakEnd), QVariant(1020));
    auto *schedule = page->findChild<SyncScheduleWidget *>(QStringLiteral("syncScheduleWidget"));
    QVERIFY(schedule->section()->activationSwitch()->isChecked());
    // What the row shows depends on when the test runs: the label for 20 on a weekday at 11:00,
    // manual on a Saturday. The expected text is therefore worked out from the current time, not
    // written down.
    QCOMPARE(schedule->section()->titleItem()->subtitle(),
             currentScheduleLabel(nullptr, &settings.values(), scheduleLabelTable(), QDateTime::currentDateTime()));
    QCOMPARE(settings.value(Key::ExchangeServer), QVariant(QString())); // the connection panel's defaults
    QCOMPARE(settings.value(Key::Port), QVariant(443));
}

void TestServiceSelection::calendarSwitchWritesThreeKeys()
{
    VelServiceSelectionAppPage *page = showPage();
    QTRY_VERIFY(page->isVisible());
    auto *calendar = page->findChild<UnfoldableWidgetPage *>(QStringLiteral("calendarNotesPage"));
    QVERIFY(calendar);
    // A new account has all three keys on, so one click must turn all three off. The record is
    // compared straight after, with no wait: the switch has to write at once.
    calendar->activationSwitch()->click();
    for (const QString &key : {Key::SyncCalendar, Key::SyncTasks, Key::SyncNotes})
        QCOMPARE(m_context->settings.value(key), QVariant(false));
    // This changes the record and not the widget, so updateAppearance() is needed to bring the
    // switch into line with it.
    m_context->settings.set(Key::SyncNotes, true);
    page->updateAppearance();
    QVERIFY(calendar->activationSwitch()->isChecked()); // on when any of the three is
}

void TestServiceSelection::scheduleSwitch()
{
    VelServiceSelectionAppPage *page = showPage();
    QTRY_VERIFY(page->isVisible());
    auto *schedule = page->findChild<SyncScheduleWidget *>(QStringLiteral("syncScheduleWidget"));
    // The schedule starts switched on, so this click switches it off, and the subtitle must follow
    // at once whatever the time of day.
    schedule->section()->activationSwitch()->click();
    QCOMPARE(m_context->settings.value(Key::ScheduleEnabled), QVariant(false));
    QCOMPARE(schedule->section()->titleItem()->subtitle(), qtTrId("qtn_sync_sch_manual"));
    QCOMPARE(m_context->settings.value(Key::PeakSchedule), QVariant(20)); // kept for switching on again
}

void TestServiceSelection::contactsRowOnlyWhenAvailable()
{
    // Another account of this provider synchronises contacts already.
    QVERIFY(TestAccounts::createWithServiceValue(ProviderName, MailServiceName, Key::ContactsAccount, true) != 0);
    // The page is made after the other account is stored, so that it can take that account into
    // account when it builds its rows.
    VelServiceSelectionAppPage *page = showPage();
    QTRY_VERIFY(page->isVisible());
    // findChild() also finds hidden widgets, so a null result means that the row was not made at
    // all, not merely hidden.
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("contactsPage")));
    QCOMPARE(m_context->settings.value(Key::SyncContacts), QVariant(false));
}

void TestServiceSelection::drillDownsReuseTheirPages()
{
    VelServiceSelectionAppPage *page = showPage();
    QTRY_VERIFY(page->isVisible());
    auto *mail = page->findChild<UnfoldableWidgetPage *>(QStringLiteral("mailPage"));
    QVERIFY(mail);
    QTest::mouseClick(mail->titleItem(), Qt::LeftButton);
    // Looked up afresh on each call, because the page may not exist until the click has been
    // handled and QTRY_VERIFY asks again until it does.
    auto child = [this] { return m_window->findChild<MailChildAppPage *>(); };
    QTRY_VERIFY(child() && child()->isVisible());
    // A QPointer turns null when its object is deleted. The check after the second click thus
    // proves that the very same page came back, not a new one.
    const QPointer<MailChildAppPage> first = child();
    // Cancel: nothing written, the page goes, and opens again with the record's values.
    first->findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"))->setText(QStringLiteral("Changed"));
    m_window->findChild<QAbstractButton *>(QStringLiteral("cancelButton"))->click();
    QTRY_VERIFY(page->isVisible());
    QCOMPARE(m_context->settings.value(Key::EmailBoxName), QVariant(qtTrId("qtn_asnc::mailbox_default")));
    QTest::mouseClick(mail->titleItem(), Qt::LeftButton);
    QTRY_VERIFY(first && first->isVisible());
    // As the page is reused, its field still held "Changed" unless it was filled again from the
    // record, so this fails if reopening skips that step.
    QCOMPARE(first->findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"))->text(),
             qtTrId("qtn_asnc::mailbox_default"));
}

namespace {

// The sections a page shows, top to bottom, each with its title: the rows
// (and a panel shown in place) named after their section.
QStringList shownSections(QWidget *page)
{
    // QMap keeps its keys sorted, so values() gives the sections by their height on the page and
    // not in the order of the table. That makes the order itself something the tests can compare.
    QMap<int, QString> byPosition;
    for (const SettingsSection &section : settingsSections()) {
        // A section that is missing or hidden is left out. isVisibleTo() asks about the widgets
        // between it and the page, whether or not the page itself is on screen.
        auto *shown = page->findChild<QWidget *>(section.name);
        if (!shown || !shown->isVisibleTo(page))
            continue;
        // The title as shown: a row's, or the heading of a panel in place.
        QString title;
        // The schedule widget contains its row rather than being one, so it needs its own branch.
        // A widget that fits none of the three keeps an empty title, which then shows up as a
        // mismatch.
        if (auto *row = qobject_cast<UnfoldableWidgetPage *>(shown))
            title = row->titleItem()->title();
        else if (auto *schedule = qobject_cast<SyncScheduleWidget *>(shown))
            title = schedule->section()->titleItem()->title();
        else if (auto *heading = shown->findChild<GroupHeader *>())
            title = heading->findChild<MLabel *>()->text();
        // Sections may sit in different parents, so their own y values cannot be compared; mapTo()
        // turns each into a position on the page. It requires the page to be an ancestor, which
        // findChild() has ensured.
        byPosition.insert(shown->mapTo(page, QPoint()).y(), section.name + QLatin1Char(' ') + title);
    }
    return byPosition.values();
}

} // namespace

void TestServiceSelection::bothPagesShowTheSameSections_data()
{
    QTest::addColumn<bool>("contactsElsewhere");
    QTest::addColumn<QStringList>("sections");
    // This list states the expected order from top to bottom and is kept apart from
    // settingsSections(), so a reordered table makes the test fail.
    const QStringList all {QStringLiteral("calendarNotesPage"), QStringLiteral("contactsPage"),
                           QStringLiteral("galPage"), QStringLiteral("mailPage"),
                           QStringLiteral("syncScheduleWidget"), QStringLiteral("additionalPage"),
                           QStringLiteral("connectionPage")};
    QTest::newRow("every section") << false << all;
    QStringList noContacts = all;
    noContacts.removeOne(QStringLiteral("contactsPage"));
    QTest::newRow("contacts synchronised by another account") << true << noContacts;
}

// One table makes both pages: a new account and an existing one show the
// same sections in the same order.
void TestServiceSelection::bothPagesShowTheSameSections()
{
    QFETCH(bool, contactsElsewhere);
    QFETCH(QStringList, sections);
    // Stored before either page is built, so that both meet the same situation.
    if (contactsElsewhere)
        QVERIFY(TestAccounts::createWithServiceValue(ProviderName, MailServiceName, Key::ContactsAccount, true) != 0);
    // The editing page needs an account that is already in the database, unlike the one in
    // m_context, so this one is written before its context is made.
    Accounts::Account *stored = m_manager->createAccount(ProviderName);
    stored->setValue(Key::Username, QStringLiteral("jane"));
    QVERIFY(stored->syncAndBlock());
    VelAccountSetupContext editing(stored, AccountsUI::EditExisting);

    VelServiceSelectionAppPage *creation = showPage();
    QTRY_VERIFY(creation->isVisible());
    const QStringList created = shownSections(creation);
    // The first page has to be gone before the second appears, as both are shown in the same
    // window.
    creation->disappear();
    QTRY_VERIFY(!creation->isVisible());
    auto *settingsPage = new VelManSettingsAppPage(&editing);
    settingsPage->appear(m_window.get());
    QTRY_VERIFY(settingsPage->isVisible());
    const QStringList edited = shownSections(settingsPage);
    settingsPage->disappear();
    QTRY_VERIFY(!settingsPage->isVisible());

    QCOMPARE(created, edited);
    QStringList expected;
    // The outer loop sets the order from the test's own list; the table is searched only for the
    // title that belongs to each name.
    for (const QString &name : sections) {
        for (const SettingsSection &section : settingsSections()) {
            if (section.name == name)
                expected << name + QLatin1Char(' ') + qtTrId(section.titleId);
        }
    }
    QCOMPARE(created, expected);
}

// A schedule row built without a subtitle shows one set later.
void TestServiceSelection::laterSubtitleShows()
{
    Settings settings;
    SyncScheduleWidget row(&settings, nullptr, nullptr, QStringLiteral("Sync schedule"), QString());
    row.setSubtitle(QStringLiteral("Every 15 minutes"));
    // The row is never shown, so isVisible() would be false whatever the subtitle's state.
    // isVisibleTo() tells whether the label would appear if the row did.
    QVERIFY(row.section()->titleItem()->subtitleLabelWidget()->isVisibleTo(&row));
    QCOMPARE(row.section()->titleItem()->subtitle(), QStringLiteral("Every 15 minutes"));
}

void TestServiceSelection::doneNeedsServerAndPort()
{
    VelServiceSelectionAppPage *page = showPage();
    QTRY_VERIFY(page->isVisible());
    auto *done = m_window->findChild<QAbstractButton *>(QStringLiteral("doneBtn"));
    // An earlier banner may still be in the window, so the last one found, the newest, is read.
    // With none yet the text is empty, and QTRY_COMPARE goes on waiting.
    auto bannerText = [this] {
        const QList<MBanner *> banners = m_window->findChildren<MBanner *>(QStringLiteral("velErrorBanner"));
        return banners.isEmpty() ? QString() : banners.last()->title();
    };
    page->connectionPanel()->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"))->setText(QStringLiteral("  "));
    done->click();
    QTRY_COMPARE(bannerText(), qtTrId("qtn_mail::fill_in_server_infobanner")); // blank is empty
    // With the server filled in, the port is the only thing lacking, so the second banner can be
    // due to nothing else.
    page->connectionPanel()->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"))
        ->setText(QStringLiteral("mail.example.com"));
    page->connectionPanel()->findChild<MTextEditVkb *>(QStringLiteral("portTextEdit"))->setText(QString());
    done->click();
    QTRY_COMPARE(bannerText(), qtTrId("qtn_mail::fill_in_port_infobanner"));
    QVERIFY(!page->checkCredentialsDialog()); // nothing sent
}

void TestServiceSelection::doneForAnExistingAccount()
{
    {
        // Stored with the same user name, domain and server.
        Accounts::Manager manager;
        Accounts::Account *other = manager.createAccount(ProviderName);
        // Without an argument this selects the account's global settings, where the user name
        // goes. The server address belongs to the mail service, hence the second selectService()
        // before it is set.
        other->selectService();
        other->setValue(Key::Username, QStringLiteral("john"));
        other->selectService(VelAccountSetupContext::findVelService(other, MailServiceType, MailServiceName));
        other->setValue(Key::ExchangeServer, QStringLiteral("mail.example.com"));
        QVERIFY(other->syncAndBlock());
    }
    // This and the name "john" from init() make the new account match the stored one; the domain
    // is set on neither side.
    m_context->settings.set(Key::ExchangeServer, QStringLiteral("mail.example.com"));
    VelServiceSelectionAppPage *page = showPage();
    QTRY_VERIFY(page->isVisible());
    m_window->findChild<QAbstractButton *>(QStringLiteral("doneBtn"))->click();
    // The dialog is a top-level widget, so it is sought among those and not inside m_window. It is
    // matched by class name, which needs no declaration of the class here.
    auto existsShown = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("VelAccountExistsDialog") && widget->isVisible())
                return true;
        }
        return false;
    };
    QTRY_VERIFY(existsShown());
    QVERIFY(!page->checkCredentialsDialog()); // nothing sent to the server
}

void TestServiceSelection::screenshot()
{
    VelServiceSelectionAppPage *page = showPage();
    QTRY_VERIFY(page->isVisible());
    QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelServiceSelectionAppPage")));
}

namespace {

// Reading through a separate process shows only what has reached the database. If the tool cannot
// be run the result is empty, so the callers' endsWith() checks fail; trimming drops the final
// newline that would defeat them.
QString agToolValue(Accounts::AccountId id, const QString &typedKey)
{
    QProcess agTool;
    agTool.start(QStringLiteral("ag-tool"), {QStringLiteral("get-service"), QString::number(id), MailServiceName,
                                             typedKey});
    agTool.waitForFinished();
    return QString::fromUtf8(agTool.readAllStandardOutput()).trimmed();
}

} // namespace

// From Done through a failed check, Done again on the same check page, a
// confirmed check, storing, and what another process reads from the database.
void TestServiceSelection::doneThroughTheCheckToStoring()
{
    // Port 0 lets the system pick a free port, which serverPort() reports for the address typed in
    // below.
    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    ScriptedHttpServer::Answer notFound;
    notFound.status = 404;
    server.answer("OPTIONS", notFound);
    m_context->settings.set(Key::Password, QStringLiteral("s3cr3t-Pa55-word"));
    m_context->settings.set(Key::Domain, QStringLiteral("CORP"));

    VelServiceSelectionAppPage *page = showPage();
    QTRY_VERIFY(page->isVisible());
    page->connectionPanel()->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"))
        ->setText(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    // The spy is in place before the first click, so that a signal sent by the failed check would
    // be counted too.
    QSignalSpy done(page, &VelServiceSelectionAppPage::done);
    auto *doneButton = m_window->findChild<QAbstractButton *>(QStringLiteral("doneBtn"));
    doneButton->click();
    QCOMPARE(m_context->settings.value(Key::ExchangeServer), QVariant(QStringLiteral("127.0.0.1")));
    QCOMPARE(m_context->settings.value(Key::SecureConnection), QVariant(false));

    // Refused: the message, then back on this page.
    QTRY_VERIFY_WITH_TIMEOUT(shownFailure(page->checkCredentialsDialog()), 10000);
    QVERIFY(pressFailureAction(page->checkCredentialsDialog(), QStringLiteral("checkChangeSettingsButton")));
    // Kept to compare with the dialog after the second Done, which must reuse this one.
    VelCheckCredentialsDialog *check = page->checkCredentialsDialog();
    QTRY_VERIFY(!check->isVisible() && page->isVisible());
    QCOMPARE(done.count(), 0);

    // Confirmed on the second Done, by the same check page.
    ScriptedHttpServer::Answer activeSync;
    activeSync.headers = {{"MS-ASProtocolVersions", "14.0,14.1"}};
    // Replaces the 404 for OPTIONS, so the same request that failed before now succeeds and the
    // check can go on to its POST.
    server.answer("OPTIONS", activeSync);
    server.answer("POST", ActiveSyncAnswers::folderSync());
    doneButton->click();
    QVERIFY(done.wait(10000));
    QCOMPARE(page->checkCredentialsDialog(), check);
    // Two checks, and the proof after the second.
    QCOMPARE(server.requests.size(), 3);
    // The requests run: OPTIONS with 404, OPTIONS with the versions, then this POST at index 2.
    // The failed check must not have sent a POST of its own.
    QCOMPARE(server.requests.at(2).method, QByteArray("POST"));

    // Stored: enabled, with the six schedule keys on disk.
    QSignalSpy stored(m_context.get(), &AccountsUI::AbstractSetupContext::stored);
    m_context->store();
    // The signal may come during store() or later. wait() sees only signals sent after it is
    // called, so the count is looked at first.
    QVERIFY(stored.count() == 1 || stored.wait(10000));
    const Accounts::AccountId id = m_context->account()->id();
    QVERIFY(id != 0);
    // The output holds more than the bare value, so only its end is compared. This first read is
    // repeated until the value turns up; those after it are made once.
    QTRY_VERIFY(agToolValue(id, QStringLiteral("int:schedule/peak_schedule")).endsWith(QLatin1String("20")));
    QVERIFY(agToolValue(id, QStringLiteral("int:schedule/off_peak_schedule")).endsWith(QLatin1String("-1")));
    QVERIFY(agToolValue(id, QStringLiteral("int:schedule/peak_days")).endsWith(QLatin1String("31")));
    QVERIFY(agToolValue(id, QStringLiteral("int:schedule/peak_start_tm")).endsWith(QLatin1String("540")));
    QVERIFY(agToolValue(id, QStringLiteral("int:schedule/peak_end_tm")).endsWith(QLatin1String("1020")));
    const QString enabled = agToolValue(id, QStringLiteral("bool:schedule/enabled"));
    QVERIFY2(enabled.endsWith(QLatin1String("= 1")), qPrintable(enabled)); // ag-tool prints a bool as 1
    // The device and the version the proof settled, for the sync engine.
    const QString device = TestAccounts::storedValue(id, MailServiceName, Key::DeviceId);
    // The server must have been told the same device id that is stored, so that later syncs appear
    // as the device this check used.
    QCOMPARE(device, ActiveSyncAnswers::queryItem(server.requests.at(2), QStringLiteral("DeviceId")));
    QCOMPARE(device.size(), 32);
    QCOMPARE(TestAccounts::storedValue(id, MailServiceName, Key::DeviceType), QStringLiteral("VelHandset"));
    // The server offered 14.0 and 14.1, and the higher one is kept.
    QCOMPARE(TestAccounts::storedValue(id, MailServiceName, Key::ProtocolVersion), QStringLiteral("14.1"));
    // A new manager loads the account from the database, so the enabled flag does not come from
    // the objects m_manager already holds.
    Accounts::Manager disk;
    QVERIFY(disk.account(id)->enabled());
}

QTEST_MAIN(TestServiceSelection)
#include "tst_serviceselection.moc"
