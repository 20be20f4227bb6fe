// SPDX-License-Identifier: LGPL-2.1-or-later
// The account framework's own pages on a real accounts database.
#include <abstractaccountsetupcontext.h>
#include <accountsettingspage.h>
#include <accountsetupfinishedpage.h>
#include <providerpluginprocess.h>

#include <Accounts/Manager>
#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mlabel.h>
#include <mmessagebox.h>
#include <testaccounts.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QAction>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The tests change accounts through one manager and check the result through a new one, so that
// they see what was stored and not just what the first manager holds in memory.
class TestFrameworkPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void settingsPage();
    void deleteQuestion_data();
    void deleteQuestion();
    void finishedPageEndsTheProcess_data();
    void finishedPageEndsTheProcess();
};

void TestFrameworkPages::initTestCase()
{
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    // Accounts left by an earlier run are cleared once, before the first test.
    TestAccounts::removeAll();
}

void TestFrameworkPages::settingsPage()
{
    const Accounts::AccountId id = TestAccounts::createStored(QStringLiteral("vel"), QStringLiteral("Work mail"));
    Accounts::Manager manager;
    Accounts::Account *account = manager.account(id);
    account->setEnabled(true);
    // The enabled state is written out first, so that finding the account disabled later can only
    // be the page's doing.
    account->syncAndBlock();

    AccountsUI::AbstractAccountSetupContext context(account, AccountsUI::EditExisting);
    MApplicationWindow window;
    AccountsUI::AccountSettingsPage page(&context);
    page.appear(&window);
    QCOMPARE(page.findChild<MLabel *>(QStringLiteral("accountSettingsHeader"))->text(), QStringLiteral("Work mail"));

    page.enable(false);
    // The page works on this same account object through the context, so the change it made can be
    // written from here.
    account->syncAndBlock();
    {
        // A second manager builds its own account object from the database. The block ends its
        // life before the removal below.
        Accounts::Manager reader;
        QVERIFY(!reader.account(id)->enabled());
    }
    // Called directly, this removes the account without asking; the question belongs to the action
    // that deleteQuestion() triggers. The list is read right after, so the removal must be stored
    // by the time the call returns.
    page.removeAccount();
    Accounts::Manager reader;
    QVERIFY(!reader.accountList().contains(id));
    page.disappear();
}

void TestFrameworkPages::deleteQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("removed");
    // Enter and Escape keep the account: deleting is never the default.
    QTest::newRow("Enter") << QStringLiteral("enter") << false;
    QTest::newRow("Escape") << QStringLiteral("escape") << false;
    QTest::newRow("No") << QStringLiteral("no") << false;
    QTest::newRow("Yes") << QStringLiteral("yes") << true;
}

void TestFrameworkPages::deleteQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, removed);
    const Accounts::AccountId id = TestAccounts::createStored(QStringLiteral("vel"), QStringLiteral("Work mail"));
    Accounts::Manager manager;
    AccountsUI::AbstractAccountSetupContext context(manager.account(id), AccountsUI::EditExisting);
    MApplicationWindow window;
    window.show();
    AccountsUI::AccountSettingsPage page(&context);
    page.appear(&window);
    // The toolbar's Delete account is red, as destructive actions are.
    QToolButton *remove = nullptr;
    // The assignment sits inside the condition, so each retry searches again until the toolbar has
    // made its button.
    QTRY_VERIFY((remove = window.findChild<QToolButton *>(QStringLiteral("deleteAccountAction"))));
    // The style sets its colours when the widget is polished; read earlier, the palette could
    // still be the default one.
    remove->ensurePolished();
    const QColor ink = remove->palette().color(QPalette::ButtonText);
    // Bounds instead of an exact colour: red 208 with blue 64 passes, while a grey or white text
    // fails on blue or red.
    QVERIFY2(ink.red() > 200 && ink.blue() < 150, qPrintable(ink.name()));
    // trigger() has to return while the question is still open, or the code that answers it would
    // never be reached.
    page.findChild<QAction *>(QStringLiteral("deleteAccountAction"))->trigger();
    MMessageBox *question = nullptr;
    QTRY_VERIFY((question = visibleTopLevel<MMessageBox>(QStringLiteral("deleteAccountQuestion"))));
    // The focus on No is what makes Enter keep the account. Focus arrives with window activation,
    // hence the wait.
    QTRY_COMPARE(QApplication::focusWidget(), question->button(M::NoButton));
    QCOMPARE(question->button(M::YesButton)->text(), qtTrId("qtn_acc::delete_account"));
    QCOMPARE(question->button(M::NoButton)->text(), qtTrId("qtn_comm::cancel"));
    if (answer == QLatin1String("enter"))
        QTest::keyClick(question, Qt::Key_Return);
    else if (answer == QLatin1String("escape"))
        QTest::keyClick(question, Qt::Key_Escape);
    else
        question->button(answer == QLatin1String("yes") ? M::YesButton : M::NoButton)->click();
    QTRY_VERIFY(!visibleTopLevel<MMessageBox>(QStringLiteral("deleteAccountQuestion")));
    if (removed) {
        // Every retry opens a new manager, so the list is read afresh until the removal shows.
        QTRY_VERIFY(!Accounts::Manager().accountList().contains(id));
    } else {
        // Gives a removal that was wrongly queued the chance to run before the account is looked
        // for.
        QCoreApplication::processEvents();
        QVERIFY(Accounts::Manager().accountList().contains(id));
    }
    page.disappear();
}

void TestFrameworkPages::finishedPageEndsTheProcess_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("button");
    QTest::newRow("no actions: Done") << QStringList{} << qtTrId("qtn_comm::command_done");
    // The option and its label are two separate arguments, and the label is expected on the button
    // in place of Done.
    QTest::newRow("the framework's action") << QStringList{QStringLiteral("--last-page-action"), QStringLiteral("Back to accounts")}
                                             << QStringLiteral("Back to accounts");
}

void TestFrameworkPages::finishedPageEndsTheProcess()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, button);

    // These byte arrays own the characters that argv points to, so the list must stay unchanged
    // and alive as long as the process object.
    QList<QByteArray> storage {"velplugin", "--create"};
    for (const QString &action : actions)
        storage.append(action.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    // argv ends with a null pointer that argc does not count: the first row has argc 2 and three
    // entries, the second 4 and five.
    argv.push_back(nullptr);
    int argc = int(storage.size());
    AccountsUI::ProviderPluginProcess process(argc, argv.data());
    QCOMPARE(process.startupStatus(), -1);
    QSignalSpy quitting(&process, &AccountsUI::ProviderPluginProcess::quitting);

    AccountsUI::AbstractAccountSetupContext context(process.account(), AccountsUI::CreateNew);
    MApplicationWindow window;
    AccountsUI::AccountSetupFinishedPage page(&context);
    page.appear(&window);
    QCOMPARE(page.title(), qtTrId("qtn_acc::setup_finished_title"));
    const QList<MButton *> buttons = page.findChildren<MButton *>(QStringLiteral("setupFinishedButton"));
    // One button in both rows: the framework's action replaces Done and is not added beside it.
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), button);
    // Stays null in the row without actions, where there is no action to watch and the last check
    // is left out.
    std::unique_ptr<QSignalSpy> triggered;
    if (!actions.isEmpty())
        triggered = std::make_unique<QSignalSpy>(process.lastPageActions().first(), &QAction::triggered);
    buttons.first()->click();
    // Either button asks the process to quit, exactly once and within the click; with an action,
    // that action is triggered too.
    QCOMPARE(quitting.count(), 1);
    if (triggered)
        QCOMPARE(triggered->count(), 1);
    page.disappear();
}

QTEST_MAIN(TestFrameworkPages)
#include "tst_frameworkpages.moc"
