// SPDX-License-Identifier: LGPL-2.1-or-later
#include <velaccountexistsdialog.h>
#include <velaccountsetupcontext.h>
#include <velmessages.h>
#include <velpagefeedback.h>
#include <velsynccontactsdialog.h>

#include <Accounts/Manager>
#include <mapplicationwindow.h>
#include <mbanner.h>
#include <mbutton.h>
#include <mlabel.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QtTest>

#include <memory>

using namespace VelUtils;

// Drives the error banners, the blocking error dialog and two account dialogs on real widgets, and
// checks what the user would read and what ends up in the account's settings record. Functions
// ending in _data supply the rows for the test of the same name. initTestCase() runs first: it
// loads the translations behind the qtTrId() texts and creates the manager from which the contacts
// tests take their accounts. Widgets are looked up by object name, so renaming one in the dialogs
// breaks these tests.
class TestMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void bannersGoAfterThreeSeconds();
    void storeProblemsReadWhole_data();
    void storeProblemsReadWhole();
    void errorDialogBlocksUntilClosed();
    void accountExistsShowsAddressAsTyped();
    void contactsQuestion_data();
    void contactsQuestion();
    void pageFeedbackAsksWithoutBlocking();

private:
    // Made in initTestCase(), and outlives the setup contexts, which are locals of the tests that
    // use its accounts.
    std::unique_ptr<Accounts::Manager> m_manager;
};

void TestMessages::initTestCase()
{
    // Without a catalogue qtTrId() returns the bare id, and comparing one id with another would
    // prove nothing about the texts.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    m_manager = std::make_unique<Accounts::Manager>();
}

void TestMessages::bannersGoAfterThreeSeconds()
{
    MApplicationWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QElapsedTimer clock;
    // Started before the first banner, so the time measured covers the whole life of both.
    clock.start();
    showError(QStringLiteral("first"));
    showError(QStringLiteral("second"));

    const QList<MBanner *> banners = window.findChildren<MBanner *>(QStringLiteral("velErrorBanner"));
    QCOMPARE(banners.size(), 2); // nothing queued or merged
    QStringList titles;
    // A QPointer turns null when its banner is deleted, so the wait below sees the banners
    // destroyed and not just hidden.
    QList<QPointer<MBanner>> alive;
    for (MBanner *banner : banners) {
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->styleName(), QStringLiteral("InformationBanner"));
        QCOMPARE(banner->iconId(), QStringLiteral("icon-error"));
        titles << banner->title();
        alive << banner;
    }
    // Sorted because the check is about which banners exist, not the order in which findChildren()
    // lists them.
    titles.sort();
    QCOMPARE(titles, QStringList({QStringLiteral("first"), QStringLiteral("second")}));

    // The two checks bound the time from both sides: gone within 5000 ms, but not before
    // ErrorBannerMs has passed.
    QTRY_VERIFY_WITH_TIMEOUT(!alive.at(0) && !alive.at(1), 5000);
    QVERIFY2(clock.elapsed() >= ErrorBannerMs, "a banner went before its time");
}

void TestMessages::storeProblemsReadWhole_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("lock-busy") << qtTrId("qtn_asnc::store_lock_busy");
    // A long path without spaces is the hard case for wrapping on a narrow banner.
    QTest::newRow("folder") << qtTrId("qtn_asnc::store_folder_error")
                                   .arg(QStringLiteral("/home/defaultuser/.local/share/velplugin/store.lock: "
                                                       "Read-only file system"));
    QTest::newRow("check-failed") << qtTrId("qtn_asnc::store_check_failed");
    QTest::newRow("settings-check-failed") << qtTrId("qtn_asnc::settings_check_failed");
}

// What a failed store says, on a phone-wide window: every word on screen.
void TestMessages::storeProblemsReadWhole()
{
    QFETCH(QString, message);
    MApplicationWindow window;
    window.resize(480, 854);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    showError(message);
    MBanner *banner = window.findChild<MBanner *>(QStringLiteral("velErrorBanner"));
    QVERIFY(banner);
    QCOMPARE(banner->title(), message);
    QTRY_VERIFY(banner->isVisible());
    // The row's tag goes into the file name, so each message keeps its own picture.
    QVERIFY(saveScreenshot(&window, QStringLiteral("velStoreBanner-") + QLatin1String(QTest::currentDataTag())));
}

void TestMessages::errorDialogBlocksUntilClosed()
{
    bool returned = false;
    QString shown;
    // Queued before the call that blocks: the timer fires inside the dialog's own event loop, the
    // one place from which the dialog can be inspected and closed.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<MDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<MDialog *>(QApplication::activeModalWidget());
        // Still false here, which shows that showErrorDialog() has not come back while the dialog
        // is up.
        QVERIFY(!returned);
        QCOMPARE(dialog->objectName(), QStringLiteral("velErrorDialog"));
        QVERIFY(dialog->isSystem());
        shown = dialog->findChild<MLabel *>(QStringLiteral("velErrorLabel"))->text();
        dialog->button(M::OkButton)->click();
    });
    showErrorDialog(QStringLiteral("cannot go on"));
    returned = true;
    // Also proves that the timer's code ran, as the text would otherwise still be empty.
    QCOMPARE(shown, QStringLiteral("cannot go on"));
}

void TestMessages::accountExistsShowsAddressAsTyped()
{
    // Mixed case, a plus, a tag and an ampersand: lower-casing, rich text or a mnemonic would each
    // change how this address looks.
    const QString address = QStringLiteral("J.Doe+<b>work</b>&co@Example.com");
    VelAccountExistsDialog dialog(address);
    QCOMPARE(dialog.title(), qtTrId("qtn_asnc::account_exists_title"));
    auto *label = dialog.findChild<MLabel *>(QStringLiteral("velAccountExistsLabel"));
    QVERIFY(label);
    QVERIFY(label->text().contains(address));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(dialog.button(M::OkButton));
}

void TestMessages::contactsQuestion_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariant>("importLocal"); // invalid: left as it was (absent)
    QTest::addColumn<QString>("textStart");

    QTest::newRow("yes, one contact") << 1 << int(MDialog::Accepted) << QVariant(true)
                                      << QStringLiteral("There is 1 contact");
    QTest::newRow("no, many contacts") << 12 << int(MDialog::Rejected) << QVariant(false)
                                       << QStringLiteral("There are 12 contacts");
    // A result that is neither Accepted nor Rejected must leave the record without an answer.
    QTest::newRow("other result") << 2 << int(M::YesButton) << QVariant() << QStringLiteral("There are 2 contacts");
}

void TestMessages::contactsQuestion()
{
    QFETCH(int, count);
    QFETCH(int, result);
    QFETCH(QVariant, importLocal);
    QFETCH(QString, textStart);

    // The account is not synced here, so the accounts database is not written.
    VelAccountSetupContext context(m_manager->createAccount(ProviderName), AccountsUI::CreateNew);
    VelSyncContactsDialog dialog(&context, count);
    QCOMPARE(dialog.title(), qtTrId("qtn_asnc::sync_contacts_query"));
    QVERIFY2(dialog.text().startsWith(textStart), qPrintable(dialog.text()));
    QVERIFY(dialog.button(M::YesButton) && dialog.button(M::NoButton));

    // Ends the dialog with the row's result directly, without opening it or pressing a button.
    dialog.done(result);
    // holds() tells "answered no" from "not answered": the row with 12 contacts holds false, the
    // row with 2 holds nothing.
    QCOMPARE(context.settings.holds(Key::ImportLocalContacts), importLocal.isValid());
    if (importLocal.isValid())
        QCOMPARE(context.settings.value(Key::ImportLocalContacts), importLocal);
}

// What storing shows, on the pages: the banner, and the contacts question
// opened without a nested event loop, the answer in the record before storing goes on.
void TestMessages::pageFeedbackAsksWithoutBlocking()
{
    MApplicationWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VelPageFeedback feedback;
    feedback.showError(QStringLiteral("wrong"));
    QCOMPARE(window.findChildren<MBanner *>(QStringLiteral("velErrorBanner")).size(), 1);

    VelAccountSetupContext context(m_manager->createAccount(ProviderName), AccountsUI::EditExisting);
    QVariant seenWhenAnswered;
    int answered = 0;
    feedback.askImportLocalContacts(&context, 3, [&] {
        ++answered;
        // Read inside the callback, since a read after the click could not tell whether the answer
        // was recorded before or after the callback ran.
        seenWhenAnswered = context.settings.value(Key::ImportLocalContacts);
    });
    QCOMPARE(answered, 0); // returned at once
    MDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = window.findChild<MDialog *>(QStringLiteral("velSyncContactsDialog"))) && dialog->isVisible());
    QPointer<MDialog> guard(dialog);
    dialog->button(M::YesButton)->click();
    // No event loop runs between the click and this check, so the callback has to be called from
    // within the click.
    QCOMPARE(answered, 1);
    QCOMPARE(seenWhenAnswered, QVariant(true));
    // Deletion may wait for the event loop, hence the retry.
    QTRY_VERIFY(!guard); // released
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
