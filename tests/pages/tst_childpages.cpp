// SPDX-License-Identifier: LGPL-2.1-or-later
// The drill-down settings pages and the change-password dialog.
#include <additionalsyncsettingschildapppage.h>
#include <calendarchildapppage.h>
#include <certificatechildapppage.h>
#include <connectionchildapppage.h>
#include <mailchildapppage.h>
#include <syncschedulechildapppage.h>
#include <velcredentialdialog.h>

#include <additionalsyncsettingswidpage.h>
#include <connectionwidpage.h>
#include <manmailwidpage.h>
#include <mtexteditvkb.h>
#include <advancedlistitem.h>
#include <unfoldablewidgetpage.h>
#include <syncschedulesettingsdialog.h>
#include <syncschedulewidpage.h>

#include <mapplicationwindow.h>
#include <mbanner.h>
#include <mwidgetaction.h>
#include <mbutton.h>
#include <mcombobox.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QtTest>

#include <functional>
#include <memory>

using namespace VelUtils;

namespace {

using PageMaker = std::function<ManSettingsChildAppPage *(Settings *)>;

// Turns a page class into a function that builds it, so that one table column can hold pages of
// different classes. The lambda captures nothing: each call gives a new page on the settings it is
// handed, with null as the second argument.
template <typename Page>
PageMaker maker()
{
    return [](Settings *settings) { return new Page(settings, nullptr); };
}

// Searches the whole window, not one page, by object name. It returns null when there is no such
// button, which schedulePage uses to show that its page has no Save.
QAbstractButton *toolbarButton(MApplicationWindow *window, const char *name)
{
    return window->findChild<QAbstractButton *>(QLatin1String(name));
}

// The starting record for most tests here. Tests work on a copy and compare it with this constant
// afterwards, so a page that writes through its settings pointer is caught.
const Settings Stored {{Key::EmailAddress, QStringLiteral("john@example.com")},
                       {Key::EmailBoxName, QStringLiteral("Work")},
                       {Key::IncludeSignature, true},
                       {Key::Signature, QStringLiteral("-- John")},
                       {Key::EmailPastTime, 2},
                       {Key::CalendarPastTime, 4},
                       {Key::ExchangeServer, QStringLiteral("mail.example.com")},
                       {Key::Domain, QStringLiteral("CORP")},
                       {Key::Port, 443},
                       {Key::SecureConnection, true},
                       {Key::DisableProvision, false},
                       {Key::ConflictPolicy, 1},
                       {Key::CalendarName, QStringLiteral("Work calendar")},
                       {Key::CalendarColor, QStringLiteral("#0AC8FF")},
                       {Key::SyncCompletedTasks, false},
                       {Key::CalendarDefault, true},
                       {Key::Certificate, QStringLiteral("stored-id")}};

} // namespace

using PageEdit = std::function<void(ManSettingsChildAppPage *)>;
// QTest keeps table cells in QVariant, so a function type has to be a registered metatype before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(PageMaker)
Q_DECLARE_METATYPE(PageEdit)

class TestChildPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once; init() and cleanup() then run around every test function and around each row of
    // its table.
    void initTestCase();
    void init();
    void cleanup();
    void save_data();
    void save();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void schedulePage();
    void connectionSaveNeedsServer();
    void certificateRowOpensTheCertificatePage();
    void passwordDialog_data();
    void passwordDialog();
    void screenshots();

private:
    // Puts the page on the window and hands it back for chaining. The tests do not delete it: see
    // DestroyWhenDone in the body.
    ManSettingsChildAppPage *show(ManSettingsChildAppPage *page);
    // A new window for each row, so no page, toolbar button or banner of an earlier row can be
    // found by name.
    std::unique_ptr<MApplicationWindow> m_window;
};

void TestChildPages::initTestCase()
{
    // Without a translation qtTrId() returns the id itself, and a comparison of two such texts
    // would pass while proving nothing about the wording.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

void TestChildPages::init()
{
    m_window = std::make_unique<MApplicationWindow>();
    m_window->show();
}

void TestChildPages::cleanup()
{
    m_window.reset();
}

ManSettingsChildAppPage *TestChildPages::show(ManSettingsChildAppPage *page)
{
    // With DestroyWhenDone the page is given up to the scene once it is dismissed, so a caller
    // must not count on the pointer for long after that.
    page->appear(m_window.get(), MSceneWindow::DestroyWhenDone);
    return page;
}

void TestChildPages::save_data()
{
    QTest::addColumn<PageMaker>("page");
    // An edit may be an empty function, meaning that the user goes straight to Save.
    QTest::addColumn<PageEdit>("edit");
    QTest::addColumn<Settings>("changed"); // what the page reports

    using Edit = PageEdit;
    QTest::newRow("mail") << maker<MailChildAppPage>() << Edit([](ManSettingsChildAppPage *page) {
        page->findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"))->setText(QStringLiteral("Office"));
    }) << Settings {{Key::EmailBoxName, QStringLiteral("Office")}}; // the switch and signature as they were
    // Edit() holds no function. The row shows that Save on an untouched page still reports, but
    // with an empty set of changes.
    QTest::newRow("additional, nothing chosen") << maker<AdditionalSyncSettingsChildAppPage>() << Edit()
                                                << Settings();
    QTest::newRow("additional, one week") << maker<AdditionalSyncSettingsChildAppPage>()
                                          << Edit([](ManSettingsChildAppPage *page) {
                                                 // The stored value is 2 and entry 2 of the list
                                                 // reports 3, so the position and the stored number
                                                 // are not the same thing. The calendar's range is
                                                 // not touched and must not be reported.
                                                 page->findChild<MComboBox *>(QStringLiteral("syncMailCombo"))
                                                     ->setCurrentIndex(2);
                                             })
                                          << Settings {{Key::EmailPastTime, 3}};
    QTest::newRow("connection") << maker<ConnectionChildAppPage>() << Edit([](ManSettingsChildAppPage *page) {
        // A whole URL in the server field is taken apart: the host becomes the server, 8080 the
        // port, and http turns the secure connection off. The path /owa appears in no reported
        // key.
        page->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"))
            ->setText(QStringLiteral("http://other.example.com:8080/owa"));
    }) << Settings {{Key::ExchangeServer, QStringLiteral("other.example.com")},
                                             {Key::Port, 8080},
                                             {Key::SecureConnection, false}};
    QTest::newRow("connection, the organisation's own client")
        << maker<ConnectionChildAppPage>() << Edit([](ManSettingsChildAppPage *page) {
               // The blanks around the id are typed on purpose; the expected value has none, so
               // the page has to trim.
               page->findChild<MTextEditVkb *>(QStringLiteral("oauthClientIdTextEdit"))->setText(QStringLiteral(" org-app "));
               page->findChild<MTextEditVkb *>(QStringLiteral("oauthTenantTextEdit"))->setText(QStringLiteral("contoso"));
           })
        << Settings {{Key::OAuthClientId, QStringLiteral("org-app")}, {Key::OAuthTenant, QStringLiteral("contoso")}};
    QTest::newRow("calendar, name emptied") << maker<CalendarChildAppPage>() << Edit([](ManSettingsChildAppPage *page) {
        // An emptied calendar name is left out of the report: the expected set holds only the
        // tasks switch, which the click below turns from false to true.
        page->findChild<MTextEditVkb *>(QStringLiteral("calNameTextEdit"))->setText(QString());
        page->findChild<MButton *>(QStringLiteral("syncCompletedTasksButton"))->click();
    }) << Settings {{Key::SyncCompletedTasks, true}};
}

// Save reports what the user changed, nothing else, and leaves the record
// to the owner.
void TestChildPages::save()
{
    QFETCH(PageMaker, page);
    QFETCH(PageEdit, edit);
    QFETCH(Settings, changed);

    // A copy, as the page receives a pointer it could write through.
    Settings settings = Stored;
    ManSettingsChildAppPage *shown = show(page(&settings));
    QTRY_VERIFY(shown->isVisible());
    // Calling an empty std::function throws, so the row without an edit has to be passed over
    // here.
    if (edit)
        edit(shown);
    // Both spies start after the edit and before the click, so they count what Save itself sends.
    QSignalSpy saved(shown, &ManSettingsChildAppPage::saveSettingsClicked);
    QSignalSpy back(shown, &MSceneWindow::backButtonClicked);
    toolbarButton(m_window.get(), "saveBtn")->click();
    QCOMPARE(saved.count(), 1);
    // Save does not ask to go back by itself; closing the page is left to whoever receives
    // saveSettingsClicked.
    QCOMPARE(back.count(), 0);
    SettingsChanges expected;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected.set(it.key(), it.value());
    const auto reported = saved.first().first().value<SettingsChanges>();
    // The key lists are compared first because QCOMPARE prints them on failure, while the QVERIFY
    // below, which covers the values too, could only say false.
    QCOMPARE(reported.keys(), expected.keys());
    QVERIFY(reported == expected);
    QCOMPARE(settings, Stored);
}

void TestChildPages::cancelWritesNothing_data()
{
    // The schedule page has no row: it has no Save button and reports through settingsChanged,
    // which schedulePage() tests.
    QTest::addColumn<PageMaker>("page");
    QTest::newRow("mail") << maker<MailChildAppPage>();
    QTest::newRow("additional") << maker<AdditionalSyncSettingsChildAppPage>();
    QTest::newRow("connection") << maker<ConnectionChildAppPage>();
    QTest::newRow("certificate") << maker<CertificateChildAppPage>();
    QTest::newRow("calendar") << maker<CalendarChildAppPage>();
}

void TestChildPages::cancelWritesNothing()
{
    QFETCH(PageMaker, page);
    Settings settings = Stored;
    ManSettingsChildAppPage *shown = show(page(&settings));
    QTRY_VERIFY(shown->isVisible());
    QSignalSpy back(shown, &MSceneWindow::backButtonClicked);
    QSignalSpy saved(shown, &ManSettingsChildAppPage::saveSettingsClicked);
    // Every text field is overwritten, so a page that passed any of them on at Cancel would show
    // up in the spy or in the record. On a page without text fields the loop does nothing.
    for (MTextEditVkb *field : shown->findChildren<MTextEditVkb *>())
        field->setText(QStringLiteral("x"));
    toolbarButton(m_window.get(), "cancelButton")->click();
    // Cancel is one request to go back and no report at all.
    QCOMPARE(back.count(), 1);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(settings, Stored);
}

void TestChildPages::schedulePage()
{
    // Left empty, so the editor starts from its own defaults and the record can be seen to stay
    // empty at the end.
    Settings settings;
    auto *page = new SyncScheduleChildAppPage(&settings, nullptr);
    show(page);
    QTRY_VERIFY(page->isVisible());
    // This page reports each change at once, so it offers an escape button in place of Save.
    QVERIFY(!toolbarButton(m_window.get(), "saveBtn"));
    QCOMPARE(page->componentDisplayMode(MApplicationPage::EscapeButton), MApplicationPageModel::Show);
    QSignalSpy changed(page, &SyncScheduleChildAppPage::settingsChanged);
    // The editor made for this appearance (the one before it is on its way out).
    static_cast<SyncScheduleWidPage *>(page->panel())->editor()->findChild<MButton *>(QStringLiteral("rushDay7"))->click();
    QCOMPARE(changed.count(), 1);
    // The default days are 31, bits 0 to 4. The button for day 7 adds bit 6, which is 64, and the
    // report carries the whole new mask, 31 | 64 = 95, not just the bit that changed.
    QCOMPARE(changed.first().first().value<SettingsChanges>().value(Key::PeakDays), QVariant(31 | 64));
    QVERIFY(settings.isEmpty()); // the owner applies it
}

void TestChildPages::connectionSaveNeedsServer()
{
    Settings settings = Stored;
    ManSettingsChildAppPage *page = show(new ConnectionChildAppPage(&settings, nullptr));
    QTRY_VERIFY(page->isVisible());
    // Blanks alone must count as no server. A truly empty field would not show whether the page
    // trims before it checks.
    page->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"))->setText(QStringLiteral("   "));
    QSignalSpy saved(page, &ManSettingsChildAppPage::saveSettingsClicked);
    toolbarButton(m_window.get(), "saveBtn")->click();
    // The check comes before the report: a refused Save sends no signal, so the owner never sees a
    // half-filled set.
    QCOMPARE(saved.count(), 0);
    QCOMPARE(settings, Stored);
    const QList<MBanner *> banners = m_window->findChildren<MBanner *>(QStringLiteral("velErrorBanner"));
    QVERIFY(!banners.isEmpty());
    // The text is compared by its translation id, so the test holds in whatever language is
    // loaded.
    QCOMPARE(banners.last()->title(), qtTrId("qtn_mail::fill_in_server_infobanner"));
}

// The connection page's certificate row opens the certificate page; its Save
// hands the choice to the connection page and comes back.
void TestChildPages::certificateRowOpensTheCertificatePage()
{
    Settings settings = Stored;
    ManSettingsChildAppPage *page = show(new ConnectionChildAppPage(&settings, nullptr));
    QTRY_VERIFY(page->isVisible());
    auto *row = page->findChild<UnfoldableWidgetPage *>(QStringLiteral("certificateWidget"));
    QTest::mouseClick(row->titleItem(), Qt::LeftButton);
    // Looked up anew at each call, because the page does not exist until the click has been
    // handled.
    auto certificatePage = [this] { return m_window->findChild<CertificateChildAppPage *>(); };
    QTRY_VERIFY(certificatePage() && certificatePage()->isVisible());
    QAbstractButton *save = nullptr;
    // The connection page has a Save button with the same object name, so a search through the
    // window could return that one. The certificate page's own actions are walked instead.
    for (QAction *action : certificatePage()->actions()) {
        if (auto *widgetAction = qobject_cast<MWidgetAction *>(action)) {
            if (widgetAction->widget()->objectName() == QLatin1String("saveBtn"))
                save = qobject_cast<QAbstractButton *>(widgetAction->widget());
        }
    }
    QVERIFY(save && save->isVisible());
    save->click();
    // Waits for both halves of the change: the certificate page gone and the connection page back.
    QTRY_VERIFY(!certificatePage()->isVisible() && page->isVisible());
    // Saving without a choice must not count as choosing the stored certificate again, or the
    // connection page would report a change nobody made.
    QVERIFY(static_cast<ConnectionChildAppPage *>(page)->panel()->changes().isEmpty()); // nothing tapped
    QCOMPARE(settings, Stored);
}

void TestChildPages::passwordDialog_data()
{
    // The first three columns say what the user does, the last two what the dialog must answer.
    // Whenever changed is false, the expected password is empty, so the placeholder text can never
    // come out as a password.
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("password");

    QTest::newRow("untouched, saved") << false << QString() << true << false << QString();
    QTest::newRow("touched, cancelled") << true << QStringLiteral("new-pw") << false << false << QString();
    QTest::newRow("touched, saved") << true << QStringLiteral("new-pw") << true << true << QStringLiteral("new-pw");
    // An empty password is no change (and would fail every later store).
    QTest::newRow("touched, emptied, saved") << true << QString() << true << false << QString();
}

void TestChildPages::passwordDialog()
{
    QFETCH(bool, touch);
    QFETCH(QString, typed);
    QFETCH(bool, save);
    QFETCH(bool, changed);
    QFETCH(QString, password);

    // On the stack with the window as parent: it is destroyed when the test function returns,
    // before cleanup() destroys the window.
    VelCredentialDialog dialog(QStringLiteral("john@example.com"), QStringLiteral("john"), m_window.get());
    dialog.appear();
    QTRY_VERIFY(dialog.isVisible());
    auto *field = dialog.findChild<MTextEditVkb *>(QStringLiteral("passwordTextEdit"));
    QCOMPARE(field->text(), QStringLiteral("*******")); // a placeholder, never the password
    QCOMPARE(field->echoMode(), MTextEditModel::Password);
    QVERIFY(!dialog.findChild<MButton *>(QStringLiteral("showPasswordButton"))->isChecked());
    if (touch) {
        // Focus is what empties the placeholder, so the keys may be sent only after the field has
        // been seen empty.
        field->setFocus();
        QTRY_VERIFY(field->text().isEmpty()); // the first touch clears it
        // Real key events go to the inner editor, as setText() would bypass the typing path. An
        // empty string sends no keys and leaves the field cleared.
        QTest::keyClicks(field->editor(), typed);
        QCOMPARE(field->text(), typed);
    }
    auto *saveButton = dialog.findChild<MButton *>(QStringLiteral("saveButtonModel"));
    // Untouched, the placeholder leaves Save enabled; touched with text it is enabled as well;
    // touched and left empty it is not.
    QCOMPARE(saveButton->isEnabled(), !touch || !typed.isEmpty()); // no Save while the field is empty
    // A click on a disabled button does nothing, so the row that saves an emptied field calls
    // accept() to reach the dialog's own handling of an empty password.
    if (save && !saveButton->isEnabled())
        dialog.accept(); // as the platform would, were it pressed anyway
    else
        dialog.findChild<MButton *>(save ? QStringLiteral("saveButtonModel") : QStringLiteral("cancelButtonModel"))
            ->click();
    // Each route closes the dialog, also the one where an empty password counts as no change.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.isPasswordChanged(), changed);
    QCOMPARE(dialog.password(), password);
}

void TestChildPages::screenshots()
{
    Settings settings = Stored;
    const QList<QPair<QString, PageMaker>> pages {
        {QStringLiteral("MailChildAppPage"), maker<MailChildAppPage>()},
        {QStringLiteral("AdditionalSyncSettingsChildAppPage"), maker<AdditionalSyncSettingsChildAppPage>()},
        {QStringLiteral("ConnectionChildAppPage"), maker<ConnectionChildAppPage>()},
        {QStringLiteral("CertificateChildAppPage"), maker<CertificateChildAppPage>()},
        {QStringLiteral("CalendarChildAppPage"), maker<CalendarChildAppPage>()},
        {QStringLiteral("SyncScheduleChildAppPage"), maker<SyncScheduleChildAppPage>()}};
    // One window serves all the pictures, so each page is dismissed before the next one appears.
    for (const auto &each : pages) {
        ManSettingsChildAppPage *page = show(each.second(&settings));
        QTRY_VERIFY(page->isVisible());
        QVERIFY(saveScreenshot(m_window.get(), each.first));
        page->disappear();
        QTRY_VERIFY(!page->isVisible());
    }
    VelCredentialDialog dialog(QStringLiteral("john@example.com"), QStringLiteral("john"), m_window.get());
    dialog.appear();
    QTRY_VERIFY(dialog.isVisible());
    // The dialog itself is passed, not the window, as it is the widget to be pictured.
    QVERIFY(saveScreenshot(&dialog, QStringLiteral("VelCredentialDialog")));
    dialog.reject();
}

QTEST_MAIN(TestChildPages)
#include "tst_childpages.moc"
