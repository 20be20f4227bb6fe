// SPDX-License-Identifier: LGPL-2.1-or-later
#include <velaccountapppage.h>
#include <velaccountsetupcontext.h>
#include <velmansettingsapppage.h>
#include <velpluginprocess.h>

#include <Accounts/Manager>
#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mdialog.h>
#include <mlabel.h>
#include <processarguments.h>
#include <testaccounts.h>
#include <translationpackages.h>

#include <QtTest>

#include <memory>

namespace {


// A framework that hands the plug-in a context of another class.
class ForeignContextProcess : public VelPluginProcess
{
public:
    using VelPluginProcess::VelPluginProcess;
    AccountsUI::AbstractAccountSetupContext *accountSetupContext(Accounts::Account *account,
                                                                 AccountsUI::SetupType type,
                                                                 QObject *parent) override
    {
        // A plain base-class object is no VelAccountSetupContext, so the qobject_cast that
        // succeeds in firstPage() would give null for it.
        return new AccountsUI::AbstractAccountSetupContext(account, type, parent);
    }
};

} // namespace

// Qt Test runs initTestCase() first, and the other slots build on what it leaves: loaded
// translations and exactly one stored account.
class TestVelPluginProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstPage_data();
    void firstPage();
    void noContextShowsDialogThenQuits();

private:
    // Id of the account stored by initTestCase(); 0 stands for none.
    Accounts::AccountId m_existing = 0;
};

void TestVelPluginProcess::initTestCase()
{
    // The rows compare translated titles, and qtTrId() gives back the bare id when no translation
    // is loaded, so the packages must be in place first.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    // Accounts left from before would break the count of 1 that firstPage() ends on.
    TestAccounts::removeAll();
    m_existing = TestAccounts::createStored(QStringLiteral("vel"), QStringLiteral("john"));
    QVERIFY(m_existing != 0);
}

void TestVelPluginProcess::firstPage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("pageClass");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("showFinishedPage");

    // Data functions run after initTestCase(), so the id is already a real one here.
    const QString id = QString::number(m_existing);
    QTest::newRow("new account") << QStringList{QStringLiteral("--create")} << QByteArray("VelAccountAppPage")
                                 << QStringLiteral("Add Exchange account") << false;
    QTest::newRow("new account with last-page actions")
        << QStringList{QStringLiteral("--create"), QStringLiteral("--last-page-action"), QStringLiteral("Back")}
        << QByteArray("VelAccountAppPage") << QStringLiteral("Add Exchange account") << true;
    // In the edit rows the last column has no effect: firstPage() compares it only when the page
    // is a VelAccountAppPage.
    QTest::newRow("existing account") << QStringList{QStringLiteral("--edit"), id}
                                      << QByteArray("VelManSettingsAppPage") << QStringLiteral("Exchange account")
                                      << false;
    QTest::newRow("existing account with last-page actions")
        << QStringList{QStringLiteral("--edit"), id, QStringLiteral("--last-page-action"), QStringLiteral("Back")}
        << QByteArray("VelManSettingsAppPage") << QStringLiteral("Exchange account") << false;
}

void TestVelPluginProcess::firstPage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, pageClass);
    QFETCH(QString, title);
    QFETCH(bool, showFinishedPage);

    // The program name takes the argv[0] place, so an edit row with id 7 becomes "velplugin --edit
    // 7". Declared before the process, the arguments also outlive it.
    ProcessArguments argv(QStringList{QStringLiteral("velplugin")} + arguments);
    VelPluginProcess process(argv.count, argv.pointers.data());
    QCOMPARE(process.startupStatus(), -1);
    QVERIFY(process.start());
    QVERIFY(qobject_cast<VelAccountSetupContext *>(process.setupContext()));

    MApplicationWindow *window = process.window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    MApplicationPage *page = window->currentPage();
    QVERIFY(page);
    // Comparing the class name demands the exact class; a qobject_cast would let a subclass
    // through.
    QCOMPARE(QByteArray(page->metaObject()->className()), pageClass);
    QCOMPARE(page->title(), title);
    QCOMPARE(window->windowTitle(), title);
    if (auto *creation = qobject_cast<VelAccountAppPage *>(page))
        QCOMPARE(creation->showsFinishedPage(), showFinishedPage);

    // A new account reaches the database only when the context stores it.
    Accounts::Manager manager;
    // The one account is that of initTestCase(); a create row that stored its account during
    // start() would make it 2.
    QCOMPARE(manager.accountList().size(), 1);
}

void TestVelPluginProcess::noContextShowsDialogThenQuits()
{
    ProcessArguments argv({QStringLiteral("velplugin"), QStringLiteral("--create")});
    ForeignContextProcess process(argv.count, argv.pointers.data());

    QString dialogText;
    bool dialogOpenWhenQuit = false;
    // The state is sampled while the signal is delivered, as after start() the dialog is gone
    // either way. Without the signal the flag stays false, which is why isQuitting() is checked
    // too.
    connect(&process, &AccountsUI::ProviderPluginProcess::quitting, this, [&dialogOpenWhenQuit] {
        dialogOpenWhenQuit = QApplication::activeModalWidget() != nullptr;
    });
    QTimer poll;
    // The dialog has to be answered while start() is still running, so the timer is set up
    // beforehand and fires from the event loop that runs inside that call.
    connect(&poll, &QTimer::timeout, this, [&poll, &dialogText] {
        auto *dialog = qobject_cast<MDialog *>(QApplication::activeModalWidget());
        // Until the expected dialog is visible, the tick does nothing and the next one, 10 ms
        // later, looks again.
        if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String("velErrorDialog"))
            return;
        // Stopped before the click, so that no later tick can press the button again.
        poll.stop();
        // Read while the dialog still exists; a missing label leaves the text empty and fails the
        // comparison below.
        if (auto *label = dialog->findChild<MLabel *>(QStringLiteral("velErrorLabel")))
            dialogText = label->text();
        dialog->button(M::OkButton)->click();
    });
    poll.start(10);

    QVERIFY(!process.start()); // no page: nothing to run
    QCOMPARE(dialogText, qtTrId("qtn_mail::generic_error"));
    QVERIFY(process.isQuitting());
    QVERIFY2(!dialogOpenWhenQuit, "the process must quit only after the dialog was closed");
    QVERIFY(!process.window());
}

QTEST_MAIN(TestVelPluginProcess)
#include "tst_velpluginprocess.moc"
