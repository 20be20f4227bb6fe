// SPDX-License-Identifier: LGPL-2.1-or-later
// The two flows as a person goes through them, in the real process object
// and window on Xvfb: a new account set up automatically or by hand, and an
// existing account changed, disabled and deleted. Real accounts database and
// signond (private session bus); the ActiveSync server is nginx with Basic
// authentication on mail.example.test (private network namespace with the
// test hosts); network state from the scripted bearer engine.
#include <velaccountapppage.h>
#include <velaccountsetupcontext.h>
#include <velauthenticationfaildsheet.h>
#include <velcertmanager.h>
#include <veldiscoverprogressview.h>
#include <velcheckcredentialsdialog.h>
#include <velmansettingsapppage.h>
#include <velpluginprocess.h>
#include <velserviceselectionapppage.h>

#include <advancedlistitem.h>
#include <connectionwidpage.h>
#include <mailchildapppage.h>
#include <mtexteditvkb.h>
#include <syncschedulewidget.h>
#include <titlewidget.h>
#include <unfoldablewidgetpage.h>

#include <Accounts/Manager>
#include <SignOn/Identity>
#include <maction.h>
#include <mapplicationwindow.h>
#include <mbanner.h>
#include <mbutton.h>
#include <mdialog.h>
#include <mmessagebox.h>
#include <mscenemanager.h>
#include <msheet.h>

#include <localcontactsseed.h>
#include <logcapture.h>
#include <nginxserver.h>
#include <testdata.h>
#include <processarguments.h>
#include <signondtools.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <testaccounts.h>
#include <shownfailure.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QtDBus>
#include <velmessages.h>
#include <mlabel.h>
#include <velcredentialdialog.h>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>
#include <memory>

using namespace VelUtils;
using namespace SignondTools;

namespace {

// A text unlikely to turn up by chance, because tests search the raw database and the log for it.
// It is also the tail of NewPassword: a search for this one would find the new one too, but not
// the other way round.
const QString Password = QStringLiteral("s3cr3t-Pa55-word");
const QString NewPassword = QStringLiteral("n3w-s3cr3t-Pa55-word");

using TestData::tls;

// Replaces the whole text of the named field through the widget, without key events. When the
// field is missing the check returns from this helper alone; the calling test is marked as failed
// and goes on.
void typeInto(QWidget *root, const QString &name, const QString &text)
{
    auto *edit = root->findChild<MTextEditVkb *>(name);
    QVERIFY2(edit, qPrintable(name));
    edit->setText(text);
}

// Finds a descendant by type and object name, preferring a visible one, since several pages of a
// window can hold a widget of the same name. With matches hidden, visible, hidden the second is
// returned. With none visible it is the first match, and without a match null. A result that is
// not null may therefore still be hidden.
template <typename T>
T *child(QObject *root, const QString &name)
{
    T *found = nullptr;
    for (T *candidate : root->findChildren<T *>(name)) {
        if (!found || candidate->isVisible())
            found = candidate;
    }
    return found;
}

// Null when the window's current page is of another type.
VelManSettingsAppPage *settingsPage(VelPluginProcess *process)
{
    return qobject_cast<VelManSettingsAppPage *>(process->window()->currentPage());
}

// Recognises the dialog by the label inside it, so neither its class nor its own name matters. It
// does not wait: callers either poll it or use it after a wait has ended.
bool existsDialogShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->findChild<QWidget *>(QStringLiteral("velAccountExistsLabel")))
            return true;
    }
    return false;
}

// The two applications the settings page hands over to.
class CalendarTarget : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.brindle.fjord.touch.CalendarInterface")
public:
    // A counter rather than a flag, so that handOvers() can tell one delivery from two, and can
    // see that nothing more arrived once the service name was given up.
    int calls = 0;
public Q_SLOTS:
    // Has to be a public slot, since the object is registered with ExportAllSlots. The D-Bus
    // interface it appears under is the one in the class info above.
    void showManageCalendarsView() { ++calls; }
};

class SyncInfoTarget : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.brindle.as.infoui")
public:
    // Kept in order of arrival, so one comparison checks the number of calls and the account they
    // named.
    QList<quint64> accounts;
public Q_SLOTS:
    // The parameter type is part of the D-Bus signature: quint64 is "t", and a call carrying
    // another type would not be delivered to this slot.
    void showAccountDetails(quint64 account) { accounts << account; }
};

} // namespace

// Drives the plug-in by the object names of its widgets and then checks what was stored. Two
// Accounts managers must not have the database open in one process, so a test destroys its
// VelPluginProcess before it makes a manager of its own; while the plug-in runs, ourAccounts()
// asks a separate tool. init() empties the accounts before a test. The nginx server and its
// password file last for the whole run, so a test that changes the password has to put it back.
class TestAccountFlows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void createdByHand();
    void createdAutomatically();
    void localContactsQuestion_data();
    void localContactsQuestion();
    void wrongPasswordCorrected_data();
    void wrongPasswordCorrected();
    void createdWithoutUserName();
    void wrongPasswordAtDiscovery_data();
    void wrongPasswordAtDiscovery();
    void duplicateRefused();
    void failedStoreLeavesThePageUsable();
    void childPageSavesItsKeysOnly();
    void doubleTapOnAChildPage_data();
    void doubleTapOnAChildPage();
    void passwordChangedAndStoredOnLeaving();
    void newPasswordChecked_data();
    void newPasswordChecked();
    void accountDisabledAndEnabled();
    void deletedWithItsIdentity();
    void scheduleSwitchNeverLeavesItManual_data();
    void scheduleSwitchNeverLeavesItManual();
    void handOvers();
    void failedStoreOnLeavingKeepsThePage();
    void anotherWriterWhileTheServicePageShows();
    void anotherWriterMeanwhile();
    void twoSetupsAtOnce();
    // A slot like the tests, because startSetup() starts this same program with the function's
    // name as its argument. In an ordinary run it skips itself.
    void oneOfTwoSetups(); // run by twoSetupsAtOnce in a process of its own
    void screenshots();

private:
    // Null when the process does not start or its window is not shown in time. The caller owns the
    // result and decides when its manager goes.
    std::unique_ptr<VelPluginProcess> startProcess(const QStringList &arguments);
    // Fills the creation page and goes to the service selection page by hand.
    VelServiceSelectionAppPage *toServiceSelection(VelPluginProcess *process, const QString &password);
    // Sends the service page to the server of this test over plain HTTP.
    void pointAtServer(VelServiceSelectionAppPage *page);
    Accounts::AccountId createAccount();
    // Creates an account through the flow and opens it for editing.
    std::unique_ptr<VelPluginProcess> editNewAccount(Accounts::AccountId *id);
    QList<Accounts::AccountId> ourAccounts();
    // The server's password for john and jane (nginx reads it at each request).
    bool writeServerPassword(const QString &password);
    // Backs out of the settings page and waits for the process to quit.
    bool leaveSettings(std::unique_ptr<VelPluginProcess> process);
    // The secret of account `id`'s identity, read once no plug-in process runs.
    bool storedSecretIs(Accounts::AccountId id, const QString &password);
    // The one account of this provider on disk, its mail service selected;
    // null unless there is exactly one.
    Accounts::Account *onlyAccount(Accounts::Manager &manager);
    // A set-up in a process of its own (oneOfTwoSetups), and what it printed.
    QProcess *startSetup(const QString &role, bool waitForGo);
    QByteArray runSetup(const QString &role);

    // Holds the bearer script and the server's password file. Declared before m_nginx, so it is
    // destroyed after it and the server does not outlive the file it reads.
    QTemporaryDir m_dir;
    NginxServer m_nginx; // the ActiveSync server, john and jane with Password
};

// Set in the processes twoSetupsAtOnce starts: they use its server and
// accounts, and set nothing up themselves.
bool oneOfTwo()
{
    return qEnvironmentVariableIsSet("VEL_ONE_OF_TWO_SETUPS");
}

void TestAccountFlows::initTestCase()
{
    // Loaded before any page is made, so that the pages' texts and the qtTrId() texts they are
    // compared with come from the catalogue and are not bare ids.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    // A process made by startSetup() has an m_dir of its own, so it needs its own bearer script,
    // and it has to accept the test CA itself. The server is the parent's: a second one could not
    // listen on the same address and port.
    if (oneOfTwo()) {
        QVERIFY(useScriptedBearerOnline(QStringLiteral(BEARER_PLUGINS), m_dir.filePath(QStringLiteral("script"))));
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(tls(QStringLiteral("ca.pem"))));
        QSslConfiguration::setDefaultConfiguration(ssl);
        return;
    }
    // Online through the scripted bearer engine alone, whatever this
    // machine's interfaces; the contact back-ends stay found.
    QVERIFY(useScriptedBearerOnline(QStringLiteral(BEARER_PLUGINS), m_dir.filePath(QStringLiteral("script"))));
    // john and jane, both with Password.
    QVERIFY(writeServerPassword(Password));
    QString error;
    QVERIFY2(m_nginx.start(TestData::path(QStringLiteral("nginx-activesync.conf")),
                           {tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")), m_dir.filePath(QStringLiteral("htpasswd")),
                            TestData::path(QStringLiteral("activesync/foldersync.wbxml"))},
                           QHostAddress(QStringLiteral("127.0.0.4")), 443, &error),
             qPrintable(error));
    // The connections are opened inside the plug-in's code, out of the test's reach, so the test
    // CA goes into the default configuration of the whole process. It is added to the CAs already
    // there and does not replace them. Connections made before this would not know it.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);
}

void TestAccountFlows::init()
{
    // A set-up process must leave the accounts alone: two of them run side by side in
    // twoSetupsAtOnce(), and one started with "edit" opens an account that an earlier process
    // stored.
    if (!oneOfTwo())
        TestAccounts::removeAll();
}

bool TestAccountFlows::writeServerPassword(const QString &password)
{
    // QSaveFile writes beside the target and renames it on commit(), so a request served meanwhile
    // finds the old file or the new one, never half of one. An early return leaves the old
    // passwords in force.
    QSaveFile users(m_dir.filePath(QStringLiteral("htpasswd")));
    if (!users.open(QIODevice::WriteOnly))
        return false;
    // The server knows the users with their domain, as the pages send them once CORP is typed in
    // the domain field. openssl ends its output with a line break, so none is added between the
    // two entries.
    for (const char *user : {"CORP\\john", "CORP\\jane"}) {
        QProcess passwd;
        passwd.start(QStringLiteral("openssl"), {QStringLiteral("passwd"), QStringLiteral("-apr1"), password});
        if (!passwd.waitForFinished())
            return false;
        users.write(QByteArray(user) + ':' + passwd.readAllStandardOutput());
    }
    return users.commit();
}


// The process, and its manager, go when this returns: before another
// manager of this test process opens the database.
bool TestAccountFlows::leaveSettings(std::unique_ptr<VelPluginProcess> process)
{
    // The spy comes before the click because quitting may be emitted inside click(). wait() does
    // not see a signal that has already passed and would use up its 60 seconds, so the count is
    // looked at first. The other tests follow the same order.
    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    process->window()->findChild<QAbstractButton *>(QStringLiteral("mBackButton"))->click();
    return !quitting.isEmpty() || quitting.wait(60000);
}

// The credentials id is read with the mail service selected, which is where the plug-in stores it.
// An id without an account gives false, and so does a secret that differs.
bool TestAccountFlows::storedSecretIs(Accounts::AccountId id, const QString &password)
{
    Accounts::Manager manager;
    Accounts::Account *account = manager.account(id);
    if (!account)
        return false;
    account->selectService(manager.service(MailServiceName));
    return secretMatches(account->credentialsId(), password);
}

std::unique_ptr<VelPluginProcess> TestAccountFlows::startProcess(const QStringList &arguments)
{
    static std::list<ProcessArguments> keep; // the process keeps argv for its life
    // A list, because adding an entry leaves the earlier ones where they are. A vector could move
    // them while a process still points into them. The first string stands in for the program
    // name, so the real arguments begin at index 1.
    keep.emplace_back(QStringList {QStringLiteral("velplugin")} + arguments);
    auto process = std::make_unique<VelPluginProcess>(keep.back().count, keep.back().pointers.data());
    if (!process->start())
        return nullptr;
    // Callers click and take screenshots at once, so the window has to be on the screen before it
    // is handed out. On a timeout the process is destroyed here.
    if (!QTest::qWaitForWindowExposed(process->window()))
        return nullptr;
    return process;
}

// Fills the four fields of the creation page and takes the manual way. The password may be wrong
// or missing: wrongPasswordCorrected() relies on reaching the service page either way, since the
// server is first asked after Done. Null when a step fails.
VelServiceSelectionAppPage *TestAccountFlows::toServiceSelection(VelPluginProcess *process, const QString &password)
{
    auto *page = qobject_cast<VelAccountAppPage *>(process->window()->currentPage());
    if (!page)
        return nullptr;
    typeInto(page, QStringLiteral("emailAddrTextEdit"), QStringLiteral("john@example.test"));
    typeInto(page, QStringLiteral("usernameTextEdit"), QStringLiteral("john"));
    typeInto(page, QStringLiteral("passwordMTextEdit"), password);
    typeInto(page, QStringLiteral("domainTextEdit"), QStringLiteral("CORP"));
    auto *manual = page->findChild<MButton *>(QStringLiteral("serviceSelectionBtn"));
    // click() does nothing on a disabled button, and the wait below would then run out without
    // telling why.
    if (!manual || !manual->isEnabled())
        return nullptr;
    manual->click();
    VelServiceSelectionAppPage *service = page->serviceSelection();
    // The QTRY macros return without a value, so they cannot be used in a function that returns a
    // pointer. qWaitFor() runs the event loop in the same way and leaves the result to the caller.
    if (!QTest::qWaitFor([&] { return process->window()->currentPage() == service; }))
        return nullptr;
    return service;
}

void TestAccountFlows::pointAtServer(VelServiceSelectionAppPage *page)
{
    // The host is all that is set. Port and security stay as the page has them, and
    // createdByHand() expects to find 443 and a secure connection in the stored account.
    page->connectionPanel()->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"))
        ->setText(QStringLiteral("mail.example.test"));
}

QList<Accounts::AccountId> TestAccountFlows::ourAccounts()
{
    // Listed by another process: a second manager here, while a plug-in
    // process runs, would drop that process's locks on the database.
    QProcess agTool;
    // POSIX file locks belong to the process and are dropped as soon as it closes any descriptor
    // of the file. A separate program can open and close the database without touching the locks
    // held here.
    agTool.start(QStringLiteral("ag-tool"), {QStringLiteral("list-accounts")});
    agTool.waitForFinished(20000);
    QList<Accounts::AccountId> ids;
    for (const QByteArray &line : agTool.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The line "7 PROVIDER ..." with this provider's name gives 7, and the same line with
        // another provider is left out. toUInt() gives 0 for text that is no number, so headings
        // and messages drop out as well.
        if (fields.size() >= 2 && fields.at(1) == ProviderName.toUtf8() && fields.at(0).toUInt() != 0)
            ids << fields.at(0).toUInt();
    }
    // Ascending, because createAccount() takes the last id for the account it has just stored, and
    // onlyAccount() and the tests compare the list as a whole.
    std::sort(ids.begin(), ids.end());
    return ids;
}

Accounts::Account *TestAccountFlows::onlyAccount(Accounts::Manager &manager)
{
    const QList<Accounts::AccountId> ids = ourAccounts();
    if (ids.size() != 1)
        return nullptr;
    // The account belongs to the manager, so it stays valid just as long as the caller's manager
    // does. Callers let their plug-in process go first.
    Accounts::Account *account = manager.account(ids.first());
    account->selectService(manager.service(MailServiceName));
    return account;
}

// Creates an account through the whole flow by hand; 0 on failure.
Accounts::AccountId TestAccountFlows::createAccount()
{
    auto process = startProcess({QStringLiteral("--create")});
    if (!process)
        return 0;
    VelServiceSelectionAppPage *service = toServiceSelection(process.get(), Password);
    if (!service)
        return 0;
    pointAtServer(service);
    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    child<QAbstractButton>(process->window(), QStringLiteral("doneBtn"))->click();
    if (quitting.isEmpty() && !quitting.wait(60000))
        return 0;
    // The plug-in process is still alive here, so the list has to come from ourAccounts(). The
    // process goes when this function returns, and the caller may then open a manager.
    const QList<Accounts::AccountId> ids = ourAccounts();
    return ids.isEmpty() ? 0 : ids.last();
}

std::unique_ptr<VelPluginProcess> TestAccountFlows::editNewAccount(Accounts::AccountId *id)
{
    *id = createAccount();
    // The creating process was destroyed when createAccount() returned, so the two do not overlap
    // on the database. The id is written in either case; 0 goes with a null result.
    return *id ? startProcess({QStringLiteral("--edit"), QString::number(*id)}) : nullptr;
}

void TestAccountFlows::createdByHand()
{
    // Started before the flow, so that the search for the password at the end covers what was
    // logged while it was typed, checked and stored.
    LogCapture log;
    const Accounts::AccountId id = createAccount();
    QVERIFY(id != 0);
    QCOMPARE(ourAccounts().size(), 1);

    Accounts::Manager manager;
    Accounts::Account *account = manager.account(id);
    QVERIFY(account->enabled());
    // With no service selected these are the values of the account as a whole. User name, domain
    // and sync target are kept there, while server and port belong to the mail service.
    QCOMPARE(account->valueAsString(Key::Username), QStringLiteral("john"));
    QCOMPARE(account->valueAsString(Key::Domain), QStringLiteral("CORP"));
    QCOMPARE(account->valueAsString(Key::SyncTarget), VelAccountSetupContext::syncTarget(id));
    // From here on the values are those of the mail service. It has an enabled flag of its own,
    // which is why enabled() is asked a second time.
    account->selectService(manager.service(MailServiceName));
    QVERIFY(account->enabled());
    QCOMPARE(account->valueAsString(Key::ExchangeServer), QStringLiteral("mail.example.test"));
    QCOMPARE(account->valueAsInt(Key::Port), 443);
    QVERIFY(account->valueAsBool(Key::SecureConnection));
    // The user typed none of these. The test asks that each key was written, without fixing its
    // value: a key that is absent gives an invalid variant.
    for (const QString &key : {Key::ScheduleEnabled, Key::PeakSchedule, Key::OffPeakSchedule, Key::PeakDays,
                               Key::PeakStart, Key::PeakEnd})
        QVERIFY2(account->value(key).isValid(), qPrintable(key));
    // The password: in signond, nowhere else.
    const quint32 identity = account->credentialsId();
    QVERIFY(identity != 0);
    QVERIFY(secretMatches(identity, Password));
    // The raw bytes are searched instead of single keys, so the password would be found whatever
    // key or table it had been written to.
    QVERIFY(!databaseBytes().contains(Password.toUtf8()));
    QVERIFY(!log.text().contains(Password));
}

void TestAccountFlows::createdAutomatically()
{
    // Autodiscover on autodiscover.example.test names the ActiveSync server,
    // nginx on mail.example.test.
    ScriptedHttpServer discovery(QHostAddress(QStringLiteral("127.0.0.3")), 443, tls(QStringLiteral("hosts.pem")),
                                 tls(QStringLiteral("hosts.key")));
    ScriptedHttpServer::Answer settings;
    // The address in this answer is where the server name, port 443 and the secure connection
    // checked at the end come from; the test types none of them.
    settings.body = ServerAnswers::autodiscoverBare("https://mail.example.test/Microsoft-Server-ActiveSync");
    discovery.answer("POST", settings);
    auto process = startProcess({QStringLiteral("--create")});
    QVERIFY(process);
    auto *page = qobject_cast<VelAccountAppPage *>(process->window()->currentPage());
    QVERIFY(page);
    typeInto(page, QStringLiteral("emailAddrTextEdit"), QStringLiteral("john@example.test"));
    typeInto(page, QStringLiteral("usernameTextEdit"), QStringLiteral("john"));
    typeInto(page, QStringLiteral("passwordMTextEdit"), Password);
    typeInto(page, QStringLiteral("domainTextEdit"), QStringLiteral("CORP"));
    page->findChild<MButton *>(QStringLiteral("autoSettingsBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(process->window()->currentPage() == page->serviceSelection(), 20000);
    // Back from the service page leads to the creation page, not to the
    // progress page.
    QTRY_VERIFY(!process->window()->sceneManager()->pageHistory().contains(page->discoverProgress()));
    // The history holds the pages beneath the current one, so it has to be the creation page and
    // nothing else.
    QCOMPARE(process->window()->sceneManager()->pageHistory(), QList<MSceneWindow *> {page});

    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    child<QAbstractButton>(process->window(), QStringLiteral("doneBtn"))->click();
    QVERIFY(!quitting.isEmpty() || quitting.wait(60000));
    process.reset(); // its manager goes before this one comes
    Accounts::Manager manager;
    Accounts::Account *account = onlyAccount(manager);
    QVERIFY(account);
    QCOMPARE(account->valueAsString(Key::ExchangeServer), QStringLiteral("mail.example.test"));
    QCOMPARE(account->valueAsInt(Key::Port), 443);
    QVERIFY(account->valueAsBool(Key::SecureConnection));
    QVERIFY(secretMatches(account->credentialsId(), Password));
}

void TestAccountFlows::localContactsQuestion_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("imported");
    QTest::newRow("Yes") << int(M::YesButton) << true;
    QTest::newRow("No") << int(M::NoButton) << false;
}

// Contacts on the device: asked before storing, the answer stored with the
// account.
void TestAccountFlows::localContactsQuestion()
{
    QFETCH(int, button);
    QFETCH(bool, imported);
    // Two contacts, so that the question has to speak of 2. The search below uses that digit to
    // tell this message box from any other.
    const LocalContactsSeed seed("addressbook Contact\naddressbook Contact\n");
    QVERIFY(seed.isWritten());

    auto process = startProcess({QStringLiteral("--create")});
    QVERIFY(process);
    VelServiceSelectionAppPage *service = toServiceSelection(process.get(), Password);
    QVERIFY(service);
    pointAtServer(service);
    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    child<QAbstractButton>(process->window(), QStringLiteral("doneBtn"))->click();
    MMessageBox *question = nullptr;
    // The lambda gives null as long as no such box is visible, so the macro asks again. Once it
    // succeeds, question holds the box whose button is clicked below.
    QTRY_VERIFY_WITH_TIMEOUT((question = [] {
                                 for (QWidget *widget : QApplication::topLevelWidgets()) {
                                     auto *box = qobject_cast<MMessageBox *>(widget);
                                     if (box && box->isVisible() && box->text().contains(QLatin1Char('2')))
                                         return box;
                                 }
                                 return static_cast<MMessageBox *>(nullptr);
                             }()),
                             10000);
    QVERIFY(quitting.isEmpty());
    QVERIFY(ourAccounts().isEmpty()); // nothing stored before the answer
    question->button(M::StandardButton(button))->click();
    QVERIFY(!quitting.isEmpty() || quitting.wait(60000));

    process.reset(); // its manager goes before this one comes
    Accounts::Manager manager;
    Accounts::Account *account = onlyAccount(manager);
    QVERIFY(account);
    // The default handed over is the opposite of what is expected, so a key that was not stored
    // fails in both rows: for Yes a missing key would give false where true is expected.
    QCOMPARE(account->valueAsBool(Key::ImportLocalContacts, !imported), imported);
}

// A wrong password, or none typed (the server turns out to want one): the
// sheet asks for it, saying which.
void TestAccountFlows::wrongPasswordCorrected_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("wrong") << QStringLiteral("wrong") << QStringLiteral("VelAuthenticationFaildSheet-refused");
    QTest::newRow("none") << QString() << QStringLiteral("VelAuthenticationFaildSheet-password-needed");
}

void TestAccountFlows::wrongPasswordCorrected()
{
    QFETCH(QString, typed);
    QFETCH(QString, screenshot);
    auto process = startProcess({QStringLiteral("--create")});
    QVERIFY(process);
    VelServiceSelectionAppPage *service = toServiceSelection(process.get(), typed);
    QVERIFY(service);
    pointAtServer(service);
    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    child<QAbstractButton>(process->window(), QStringLiteral("doneBtn"))->click();

    // The dialog and its sheet may not exist yet, so each pointer is tested before the next one is
    // taken from it.
    QTRY_VERIFY_WITH_TIMEOUT(service->checkCredentialsDialog() && service->checkCredentialsDialog()->authenticationSheet()
                                 && service->checkCredentialsDialog()->authenticationSheet()->isVisible(),
                             10000);
    VelAuthenticationFaildSheet *sheet = service->checkCredentialsDialog()->authenticationSheet();
    // It says why it is there, and the password field has the focus.
    auto *reason = sheet->findChild<MLabel *>(QStringLiteral("signInMessage"));
    QVERIFY(reason && reason->isVisible());
    QCOMPARE(reason->text(), VelUtils::signInRefusedText(typed));
    // Without an argument the function gives the text for a refused password. The shown text has
    // to be that one in the "wrong" row and a different one in the "none" row, so the two cases
    // cannot share a wording.
    QCOMPARE(reason->text() == VelUtils::signInRefusedText(), !typed.isEmpty());
    auto *passwordField = sheet->findChild<MTextEditVkb *>(QStringLiteral("passwordTextEdit"));
    // The focus sits in a widget inside the field, so the field is asked whether it is an ancestor
    // of the focus widget. A comparison with the field itself would fail.
    QTRY_VERIFY(passwordField->isAncestorOf(passwordField->window()->focusWidget()));
    QVERIFY(saveScreenshot(process->window(), screenshot));
    typeInto(sheet, QStringLiteral("passwordTextEdit"), Password);
    sheet->findChild<MAction *>(QStringLiteral("sheetSignInAction"))->trigger();
    QVERIFY(!quitting.isEmpty() || quitting.wait(60000));
    process.reset(); // its manager goes before this one comes
    Accounts::Manager manager;
    Accounts::Account *account = onlyAccount(manager);
    QVERIFY(account);
    // The password corrected in the sheet has to be the one stored, not the one typed on the
    // creation page.
    QVERIFY(secretMatches(account->credentialsId(), Password));

}

// The user name left empty: the server takes "john" (with the domain), not
// the whole address; that is what is stored.
void TestAccountFlows::createdWithoutUserName()
{
    auto process = startProcess({QStringLiteral("--create")});
    QVERIFY(process);
    auto *page = qobject_cast<VelAccountAppPage *>(process->window()->currentPage());
    QVERIFY(page);
    typeInto(page, QStringLiteral("emailAddrTextEdit"), QStringLiteral("john@example.test"));
    typeInto(page, QStringLiteral("passwordMTextEdit"), Password);
    typeInto(page, QStringLiteral("domainTextEdit"), QStringLiteral("CORP"));
    page->findChild<MButton *>(QStringLiteral("serviceSelectionBtn"))->click();
    QTRY_VERIFY(process->window()->currentPage() == page->serviceSelection());
    // The page has to accept an empty user name without complaint.
    QVERIFY(process->window()->findChildren<MBanner *>(QStringLiteral("velErrorBanner")).isEmpty());
    pointAtServer(page->serviceSelection());
    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    child<QAbstractButton>(process->window(), QStringLiteral("doneBtn"))->click();
    QVERIFY(!quitting.isEmpty() || quitting.wait(60000));
    process.reset(); // its manager goes before this one comes
    Accounts::Manager manager;
    Accounts::Account *account = onlyAccount(manager);
    QVERIFY(account);
    QVERIFY(secretMatches(account->credentialsId(), Password));
    // onlyAccount() left the mail service selected. Without an argument this goes back to the
    // values of the account as a whole, where the user name is.
    account->selectService();
    QCOMPARE(account->valueAsString(Key::Username), QStringLiteral("john"));
}

// Autodiscover refuses the password, or wants one when none was typed: the
// user is back where the password was typed, told so until they act, with
// the focus in the password field.
void TestAccountFlows::wrongPasswordAtDiscovery_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QSet<QByteArray>>("users"); // who signed in; "" none
    QTest::addColumn<QString>("screenshot");
    // Both forms of the address are tried before giving up.
    QTest::newRow("wrong") << QStringLiteral("wrong") << QSet<QByteArray> {"john@example.test", "john"}
                           << QStringLiteral("VelAccountAppPage-password-refused");
    // Asked without signing in: an empty password would count as a failed sign-in.
    QTest::newRow("none") << QString() << QSet<QByteArray> {""} << QStringLiteral("VelAccountAppPage-password-needed");
}

void TestAccountFlows::wrongPasswordAtDiscovery()
{
    QFETCH(QString, typed);
    QFETCH(QSet<QByteArray>, users);
    QFETCH(QString, screenshot);
    ScriptedHttpServer discovery(QHostAddress(QStringLiteral("127.0.0.3")), 443, tls(QStringLiteral("hosts.pem")),
                                 tls(QStringLiteral("hosts.key")));
    // POST requests get a 401 with a Basic challenge, so no password and no form of the user name
    // can succeed.
    discovery.answer("POST", ScriptedHttpServer::unauthorized("Basic realm=\"a\""));
    auto process = startProcess({QStringLiteral("--create")});
    QVERIFY(process);
    auto *page = qobject_cast<VelAccountAppPage *>(process->window()->currentPage());
    QVERIFY(page);
    typeInto(page, QStringLiteral("emailAddrTextEdit"), QStringLiteral("john@example.test"));
    typeInto(page, QStringLiteral("passwordMTextEdit"), typed);
    page->findChild<MButton *>(QStringLiteral("autoSettingsBtn"))->click();
    // The creation page is also the current page at the start, so the wait after this one would
    // pass at once if the progress page had not been seen first.
    QTRY_VERIFY(process->window()->currentPage() == page->discoverProgress());
    QTRY_VERIFY_WITH_TIMEOUT(process->window()->currentPage() == page, 20000);
    auto *message = page->findChild<MLabel *>(QStringLiteral("signInMessage"));
    QTRY_VERIFY(message->isVisible());
    QCOMPARE(message->text(), VelUtils::signInRefusedText(typed));
    auto *passwordField = page->findChild<MTextEditVkb *>(QStringLiteral("passwordMTextEdit"));
    QTRY_VERIFY(passwordField->isAncestorOf(passwordField->window()->focusWidget()));
    QCOMPARE(passwordField->accessibleDescription(), message->text()); // read out with the field
    // Marked on the field itself, not by position alone: the error colour on its border.
    QVERIFY(passwordField->hasError());
    // Looks at the top row of pixels, which is the border. A pixel counts as error colour when its
    // red is above 200 and its blue below 100, and more than half the width has to count: at a
    // width of 400 that is 201 pixels. Corners and smoothed edges may thus differ.
    const QImage field = passwordField->editor()->grab().toImage();
    int marked = 0;
    for (int x = 0; x < field.width(); ++x)
        marked += field.pixelColor(x, 0).red() > 200 && field.pixelColor(x, 0).blue() < 100;
    QVERIFY2(marked > field.width() / 2, qPrintable(QString::number(marked)));
    // Not a banner that goes by itself.
    QVERIFY(process->window()->findChildren<MBanner *>(QStringLiteral("velErrorBanner")).isEmpty());
    QVERIFY(saveScreenshot(process->window(), screenshot));
    QSet<QByteArray> signedIn;
    // The header is "Basic " and then user:password in base64. Dropping the first 6 characters,
    // decoding and cutting at the colon leaves the user name. A request without the header gives
    // an empty name, which is what the "none" row expects. Being a set, repeated requests count
    // once.
    for (const ScriptedHttpServer::Request &request : discovery.requests)
        signedIn << QByteArray::fromBase64(request.headers.value("authorization").mid(6)).split(':').value(0);
    QCOMPARE(signedIn, users);
    // The user acts: the message goes.
    typeInto(page, QStringLiteral("passwordMTextEdit"), Password);
    // Checked without a wait: the message has to go in the same moment as the text changes.
    QVERIFY(!message->isVisible());
}

void TestAccountFlows::duplicateRefused()
{
    QVERIFY(createAccount() != 0);
    auto process = startProcess({QStringLiteral("--create")});
    QVERIFY(process);
    // The same address, user, domain and server as the account just made, so nothing distinguishes
    // the two.
    VelServiceSelectionAppPage *service = toServiceSelection(process.get(), Password);
    QVERIFY(service);
    pointAtServer(service);
    child<QAbstractButton>(process->window(), QStringLiteral("doneBtn"))->click();
    QTRY_VERIFY(existsDialogShown());
    // Never checked, never stored.
    QVERIFY(!service->checkCredentialsDialog() || !service->checkCredentialsDialog()->isVisible());
    QCOMPARE(ourAccounts().size(), 1);
    QCOMPARE(process->window()->currentPage(), service);
}

void TestAccountFlows::failedStoreLeavesThePageUsable()
{
    QVERIFY(createAccount() != 0); // signond is up
    const qint64 pid = signondPid();
    QVERIFY(pid > 0);

    auto process = startProcess({QStringLiteral("--create")});
    QVERIFY(process);
    auto *context = qobject_cast<VelAccountSetupContext *>(process->setupContext());
    // A short limit, so that the store gives up well within the 10 seconds waited for below.
    context->setSsoTimeoutMs(300);
    VelServiceSelectionAppPage *service = toServiceSelection(process.get(), Password);
    QVERIFY(service);
    pointAtServer(service);
    // Another user name: not the account that exists.
    context->settings.set(Key::Username, QStringLiteral("jane"));
    // The creation page lies beneath the service page in the history. The busy state is read from
    // it, though the service page is the one on show.
    auto *page = qobject_cast<VelAccountAppPage *>(process->window()->sceneManager()->pageHistory().first());
    QVERIFY(page);

    // Stopped, not killed: signond keeps its place on the bus, so the request goes out and runs
    // into the time limit. A killed one could simply be started again by the bus.
    QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0); // signond holds the store without answering
    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    auto *done = child<QAbstractButton>(process->window(), QStringLiteral("doneBtn"));
    done->click();
    // Busy has to be seen first, because a page is also not busy before the store begins and the
    // later wait would then pass too early.
    QTRY_VERIFY_WITH_TIMEOUT(page->isBusy(), 10000);
    QVERIFY(!done->isEnabled()); // no second store while one is under way
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 10000);
    QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
    QVERIFY(!page->isProgressIndicatorVisible());
    QVERIFY(!service->isProgressIndicatorVisible());
    QVERIFY(done->isEnabled());
    QVERIFY(quitting.isEmpty());
    // Just the account made at the top: the failed attempt has left nothing behind.
    QCOMPARE(ourAccounts().size(), 1);
    QTRY_VERIFY(child<MBanner>(process->window(), QStringLiteral("velErrorBanner")));

    // The user tries again, and this time signond answers.
    context->setSsoTimeoutMs(VelAccountSetupContext::SsoTimeoutMs);
    // The check dialog may still be open from the failed attempt. It is closed so that the service
    // page and its Done button can be used again.
    if (VelCheckCredentialsDialog *check = service->checkCredentialsDialog(); check && check->isVisible())
        check->disappear();
    QTRY_COMPARE(process->window()->currentPage(), service);
    child<QAbstractButton>(process->window(), QStringLiteral("doneBtn"))->click();
    QVERIFY(!quitting.isEmpty() || quitting.wait(60000));
    // john from the start and jane from the second attempt. Three would mean that the failed
    // attempt had been stored after all.
    QCOMPARE(ourAccounts().size(), 2);
}

// An existing account: changed on a child page, which saves its own keys.
void TestAccountFlows::childPageSavesItsKeysOnly()
{
    Accounts::AccountId id = 0;
    auto process = editNewAccount(&id);
    QVERIFY(process);
    VelManSettingsAppPage *page = settingsPage(process.get());
    QVERIFY(page);

    // A service switch changed first stays in the record.
    auto *mailRow = page->findChild<UnfoldableWidgetPage *>(QStringLiteral("mailPage"));
    QVERIFY(mailRow->activationSwitch()->isChecked());
    // Changed on the settings page and left unsaved, to see whether the child page's Save writes
    // it along with its own keys.
    mailRow->activationSwitch()->click();
    QTest::mouseClick(mailRow->titleItem(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<MailChildAppPage *>(process->window()->currentPage()));
    MApplicationPage *mailPage = process->window()->currentPage();
    typeInto(mailPage, QStringLiteral("mailBoxTextEdit"), QStringLiteral("Work mail"));
    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    child<QAbstractButton>(process->window(), QStringLiteral("saveBtn"))->click();
    QTRY_COMPARE(process->window()->currentPage(), page);
    // The settings page has to forget a child page once it is closed, or the next tap on the row
    // would find the old one.
    QVERIFY(page->openChildPages().isEmpty());
    QVERIFY(quitting.isEmpty());

    // The process ends without the way back through the settings page, so what the manager reads
    // next was written by the child page's Save alone.
    process.reset(); // its manager goes before this one comes
    Accounts::Manager manager;
    Accounts::Account *account = manager.account(id);
    account->selectService(manager.service(MailServiceName));
    QCOMPARE(account->valueAsString(Key::EmailBoxName), QStringLiteral("Work mail"));
    QCOMPARE(account->valueAsBool(Key::SyncMail), true); // the switch waits for the page's store
}

void TestAccountFlows::doubleTapOnAChildPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Cancel twice") << QStringLiteral("cancelButton");
    QTest::newRow("Save twice") << QStringLiteral("saveBtn");
}

void TestAccountFlows::doubleTapOnAChildPage()
{
    QFETCH(QString, button);
    Accounts::AccountId id = 0;
    auto process = editNewAccount(&id);
    QVERIFY(process);
    VelManSettingsAppPage *page = settingsPage(process.get());
    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    // Twice, because a child page that was not fully cleaned up in the first round would show when
    // it is opened again.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(page->findChild<UnfoldableWidgetPage *>(QStringLiteral("mailPage"))->titleItem(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MailChildAppPage *>(process->window()->currentPage()));
        // Exactly one page, even though the first round sent two taps to the page before it.
        QCOMPARE(page->openChildPages().size(), 1);
        auto *mailPage = process->window()->currentPage();
        child<QAbstractButton>(process->window(), button)->click();
        // The second tap reaches the page while it goes.
        if (button == QLatin1String("saveBtn"))
        {
            // The signal is emitted from the page object itself, so the second tap arrives
            // whatever state the button is in by then. For Save it carries a value of its own, for
            // Cancel it is the page's back signal.
            SettingsChanges again;
            again.set(Key::EmailBoxName, QStringLiteral("again"));
            Q_EMIT static_cast<ManSettingsChildAppPage *>(mailPage)->saveSettingsClicked(again);
        }
        else
            Q_EMIT mailPage->backButtonClicked();
        QTRY_COMPARE(process->window()->currentPage(), page);
        QVERIFY(page->openChildPages().isEmpty());
    }
    // A second way back that reached the settings page would have stored the account and ended the
    // process.
    QVERIFY(quitting.isEmpty());
}

// Change password: NewPassword typed (the first touch clears the
// placeholder) and Save pressed; the dialog, or null.
VelCredentialDialog *saveNewPassword(VelManSettingsAppPage *page)
{
    // Null is let through, so that callers can hand over the result of settingsPage() without a
    // check of their own.
    if (!page)
        return nullptr;
    page->findChild<MButton *>(QStringLiteral("changePasswordButton"))->click();
    VelCredentialDialog *dialog = nullptr;
    if (!QTest::qWaitFor([&] {
            return (dialog = visibleTopLevel<VelCredentialDialog>(QStringLiteral("velCredentialDialog")));
        }))
        return nullptr;
    // Named by the account's address; its button signs in (the password is
    // checked with the server first).
    if (dialog->title() != qtTrId("qtn_acc::auth_dial_title").arg(QStringLiteral("john@example.test"))
        || dialog->findChild<MButton *>(QStringLiteral("saveButtonModel"))->text() != qtTrId("qtn_comm::sign_in")) {
        qWarning() << "the password dialog says" << dialog->title();
        return nullptr;
    }
    // The texts sit in an outer field, but key events go to its inner editor. Typing has to wait
    // until the field is empty, or the keys would be mixed with the placeholder.
    auto *edit = dialog->findChild<MTextEditVkb *>(QStringLiteral("passwordTextEdit"));
    edit->setFocus();
    if (!QTest::qWaitFor([edit] { return edit->text().isEmpty(); }))
        return nullptr;
    QTest::keyClicks(edit->editor(), NewPassword);
    dialog->findChild<MButton *>(QStringLiteral("saveButtonModel"))->click();
    // Returned without waiting for the server's answer, so that newPasswordChecked() can look at
    // the dialog while the check is still running.
    return dialog;
}

void TestAccountFlows::passwordChangedAndStoredOnLeaving()
{
    const Accounts::AccountId id = createAccount();
    QVERIFY(id != 0);
    // Changed on the server first, as a user would.
    QVERIFY(writeServerPassword(NewPassword));
    // The password file outlives this test and the following ones sign in with Password. The guard
    // also runs when a failed check returns early.
    auto restore = qScopeGuard([this] { writeServerPassword(Password); });
    LogCapture log;
    auto process = startProcess({QStringLiteral("--edit"), QString::number(id)});
    QVERIFY(process);
    // The header names the account by its address.
    QCOMPARE(settingsPage(process.get())->findChild<MLabel *>(QStringLiteral("mSubtitleLabel"))->text(),
             QStringLiteral("john@example.test"));
    QVERIFY(saveNewPassword(settingsPage(process.get())));
    // The dialog closes once the server has taken the password. Leaving earlier would end the page
    // with the check still under way.
    QTRY_VERIFY(!visibleTopLevel<MDialog>(QStringLiteral("velCredentialDialog")));

    // Moved in, so that the plug-in process is gone before storedSecretIs() opens a manager and
    // reads the secret.
    QVERIFY(leaveSettings(std::move(process)));
    QVERIFY(storedSecretIs(id, NewPassword));
    QVERIFY(!databaseBytes().contains(NewPassword.toUtf8()));
    QVERIFY(!log.text().contains(NewPassword));
}

void TestAccountFlows::newPasswordChecked_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("serverPassword");
    QTest::addColumn<int>("answer"); // to "store it anyway?"; 0: not asked
    QTest::addColumn<bool>("stored");

    const QString mail = QStringLiteral("mail.example.test");
    const QString nowhere = QStringLiteral("127.0.0.9"); // nothing listens
    QTest::newRow("the server takes it") << mail << NewPassword << 0 << true;
    QTest::newRow("the server refuses it") << mail << Password << 0 << false;
    // The server password plays no part in these two rows, since no connection is made; the answer
    // to the question alone decides.
    QTest::newRow("no server: stored anyway") << nowhere << Password << int(M::YesButton) << true;
    QTest::newRow("no server: not stored") << nowhere << Password << int(M::NoButton) << false;
}

// A new password is checked with the server before it is stored; a refused
// one is said in the dialog, which stays.
void TestAccountFlows::newPasswordChecked()
{
    QFETCH(QString, server);
    QFETCH(QString, serverPassword);
    QFETCH(int, answer);
    QFETCH(bool, stored);
    const Accounts::AccountId id = createAccount();
    QVERIFY(id != 0);
    {
        Accounts::Manager manager; // gone before the plug-in's comes
        Accounts::Account *account = manager.account(id);
        account->selectService(manager.service(MailServiceName));
        // Written straight into the account, because the pages would check the server first. The
        // plug-in reads it when it starts, and the store has to be complete before this manager
        // goes.
        account->setValue(Key::ExchangeServer, server);
        QVERIFY(account->syncAndBlock());
    }
    QVERIFY(writeServerPassword(serverPassword));
    auto restore = qScopeGuard([this] { writeServerPassword(Password); });
    // Started after the account was created with Password, so it covers just the part in which
    // NewPassword is typed.
    LogCapture log;
    auto process = startProcess({QStringLiteral("--edit"), QString::number(id)});
    QVERIFY(process);
    VelCredentialDialog *dialog = saveNewPassword(settingsPage(process.get()));
    QVERIFY(dialog);
    // Looked at without a wait: the check has to be marked as running by the time the click on the
    // button returns.
    QVERIFY(dialog->isChecking());
    QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("passwordCheckProgress"))->isVisible());
    // 0 is no button, it marks the rows in which the server answers and nothing is asked.
    // Otherwise the question has to name the server that could not be reached.
    if (answer != 0) {
        QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<MDialog>(QStringLiteral("velPasswordUncheckedQuestion")), 30000);
        auto *question = visibleTopLevel<MMessageBox>(QStringLiteral("velPasswordUncheckedQuestion"));
        QVERIFY(question->text().contains(server));
        QVERIFY(saveScreenshot(question, QStringLiteral("velPasswordUncheckedQuestion")));
        question->button(M::StandardButton(answer))->click();
    }
    if (stored) {
        QTRY_VERIFY_WITH_TIMEOUT(!visibleTopLevel<MDialog>(QStringLiteral("velCredentialDialog")), 30000);
    } else {
        // Still there, the user's to correct or cancel.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isChecking(), 30000);
        QVERIFY(dialog->isVisible());
        // The message belongs to a refusal by the server. After No to the question the dialog
        // stays too, but its message is not checked.
        if (answer == 0) {
            auto *message = dialog->findChild<MLabel *>(QStringLiteral("passwordMessage"));
            QVERIFY(message->isVisible());
            QCOMPARE(message->text(), VelUtils::signInRefusedText());
            QVERIFY(saveScreenshot(dialog, QStringLiteral("velCredentialDialog-refused")));
        }
        dialog->findChild<MButton *>(QStringLiteral("cancelButtonModel"))->click();
        QTRY_VERIFY(!visibleTopLevel<MDialog>(QStringLiteral("velCredentialDialog")));
    }
    QVERIFY(leaveSettings(std::move(process)));
    // Leaving the settings page stores the account in each row. Where the new password was not
    // accepted, that store must leave the old secret in signond untouched.
    QVERIFY(storedSecretIs(id, stored ? NewPassword : Password));
    QVERIFY(!log.text().contains(NewPassword));
}

void TestAccountFlows::accountDisabledAndEnabled()
{
    const Accounts::AccountId id = createAccount();
    QVERIFY(id != 0);
    // Off first, since a new account is on. The second round starts from what the first one stored
    // and turns it on again.
    for (bool enabled : {false, true}) {
        auto process = startProcess({QStringLiteral("--edit"), QString::number(id)});
        QVERIFY(process);
        VelManSettingsAppPage *page = settingsPage(process.get());
        auto *accountSwitch = page->findChild<MButton *>(QStringLiteral("accountSwitch"));
        // The switch has to start as the opposite of the target: on in the first round, off in the
        // second. In the second this also shows that the stored state was read back.
        QCOMPARE(accountSwitch->isChecked(), !enabled);
        accountSwitch->click();
        auto *content = page->findChild<QWidget *>(QStringLiteral("contentWidget"));
        QCOMPARE(content->isEnabled(), enabled);
        QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
        process->window()->findChild<QAbstractButton *>(QStringLiteral("mBackButton"))->click();
        QVERIFY(!quitting.isEmpty() || quitting.wait(60000));
        process.reset(); // its manager goes before this one comes
        Accounts::Manager manager;
        Accounts::Account *account = manager.account(id);
        // The state is kept twice, as the account's own flag and as a key of the mail service.
        // Both have to follow the switch.
        QCOMPARE(account->enabled(), enabled);
        account->selectService(manager.service(MailServiceName));
        QCOMPARE(account->valueAsBool(Key::Enabled), enabled);
    }
}

void TestAccountFlows::deletedWithItsIdentity()
{
    const Accounts::AccountId id = createAccount();
    QVERIFY(id != 0);
    quint32 identity = 0;
    QString address;
    {
        Accounts::Manager manager;
        Accounts::Account *account = manager.account(id);
        account->selectService(manager.service(MailServiceName));
        // Taken while the account is still there: once it is deleted, nothing leads from it to its
        // identity any more.
        identity = account->credentialsId();
        address = account->valueAsString(Key::EmailAddress);
        // Another writer left it without a display name.
        account->selectService();
        account->setDisplayName(QString());
        QVERIFY(account->syncAndBlock());
    }
    QVERIFY(!address.isEmpty());
    // Without this the check at the end would also pass if the identity had not existed in the
    // first place.
    QVERIFY(identityExists(identity));
    auto process = startProcess({QStringLiteral("--edit"), QString::number(id)});
    QVERIFY(process);
    auto *remove = process->window()->findChild<QAbstractButton *>(QStringLiteral("deleteAccountAction"));
    QVERIFY(remove && remove->isVisible());
    remove->click();
    QTRY_VERIFY(visibleTopLevel<MMessageBox>(QStringLiteral("deleteAccountQuestion")));
    auto *question = visibleTopLevel<MMessageBox>(QStringLiteral("deleteAccountQuestion"));
    // The account is named all the same, by its address.
    QCOMPARE(question->text(), qtTrId("qtn_acc::delete_account_query").arg(address));
    // No: nothing happens.
    question->button(M::NoButton)->click();
    // The box has to be gone before the delete action is used again, so that the next search finds
    // the new question and not the one that is closing.
    QTRY_VERIFY(!visibleTopLevel<MMessageBox>(QStringLiteral("deleteAccountQuestion")));
    QCOMPARE(ourAccounts(), QList<Accounts::AccountId> {id});

    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    remove->click();
    QTRY_VERIFY(visibleTopLevel<MMessageBox>(QStringLiteral("deleteAccountQuestion")));
    visibleTopLevel<MMessageBox>(QStringLiteral("deleteAccountQuestion"))->button(M::YesButton)->click();
    QVERIFY(!quitting.isEmpty() || quitting.wait(60000));
    QVERIFY(ourAccounts().isEmpty());
    QVERIFY(!identityExists(identity));
}

void TestAccountFlows::scheduleSwitchNeverLeavesItManual_data()
{
    QTest::addColumn<int>("peak");
    QTest::addColumn<int>("offPeak");
    QTest::addColumn<int>("peakAfter");
    QTest::addColumn<int>("offPeakAfter");
    // -1 stands for manual, other values are minutes. With both at -1 switching on again would
    // sync nothing by itself, so the peak value becomes 20. When one of the two has an interval,
    // both stay as they are.
    QTest::newRow("both manual") << -1 << -1 << 20 << -1;
    QTest::newRow("off-peak every hour") << -1 << 60 << -1 << 60;
    QTest::newRow("peak every 15 minutes") << 15 << -1 << 15 << -1;
}

void TestAccountFlows::scheduleSwitchNeverLeavesItManual()
{
    QFETCH(int, peak);
    QFETCH(int, offPeak);
    QFETCH(int, peakAfter);
    QFETCH(int, offPeakAfter);
    Accounts::AccountId id = 0;
    auto process = editNewAccount(&id);
    QVERIFY(process);
    VelManSettingsAppPage *page = settingsPage(process.get());
    auto *context = qobject_cast<VelAccountSetupContext *>(process->setupContext());
    // Set after the page was opened and directly in the record, so the switch has to take the
    // intervals from there at the moment of the click.
    context->settings.set(Key::PeakSchedule, peak);
    context->settings.set(Key::OffPeakSchedule, offPeak);
    MButton *toggle = page->findChild<SyncScheduleWidget *>(QStringLiteral("syncScheduleWidget"))
                          ->section()->activationSwitch();
    // The first click has to be the one that switches off, so the new account must start with its
    // schedule on.
    QVERIFY(toggle->isChecked());
    toggle->click(); // off
    QCOMPARE(context->settings.value(Key::ScheduleEnabled).toBool(), false);
    toggle->click(); // on again
    QCOMPARE(context->settings.value(Key::ScheduleEnabled).toBool(), true);
    QCOMPARE(context->settings.value(Key::PeakSchedule).toInt(), peakAfter);
    QCOMPARE(context->settings.value(Key::OffPeakSchedule).toInt(), offPeakAfter);
}

void TestAccountFlows::handOvers()
{
    const Accounts::AccountId id = createAccount();
    QVERIFY(id != 0);
    // The two applications, each on a connection of its own on this test's bus.
    QDBusConnection calendarBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("calendar"));
    QDBusConnection syncInfoBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("syncinfo"));
    CalendarTarget calendar;
    SyncInfoTarget syncInfo;
    // The objects come before the names, so that whoever sees a name on the bus also finds the
    // object behind it.
    QVERIFY(calendarBus.registerObject(QStringLiteral("/"), &calendar, QDBusConnection::ExportAllSlots));
    QVERIFY(syncInfoBus.registerObject(QStringLiteral("/"), &syncInfo, QDBusConnection::ExportAllSlots));
    QVERIFY(calendarBus.registerService(QStringLiteral("com.brindle.Calendar")));
    QVERIFY(syncInfoBus.registerService(QStringLiteral("com.brindle.as-info-ui")));

    auto process = startProcess({QStringLiteral("--edit"), QString::number(id)});
    QVERIFY(process);
    VelManSettingsAppPage *page = settingsPage(process.get());
    QWidget *calendarRow = page->findChild<UnfoldableWidgetPage *>(QStringLiteral("calendarNotesPage"))->titleItem();
    auto *details = page->findChild<MButton *>(QStringLiteral("lastSyncDetailsButton"));
    QTest::mouseClick(calendarRow, Qt::LeftButton);
    QVERIFY(page->isProgressIndicatorVisible()); // the page does not wait for the answer
    QTRY_COMPARE(calendar.calls, 1);
    QTRY_VERIFY(!page->isProgressIndicatorVisible());
    details->click();
    QTRY_COMPARE(syncInfo.accounts, QList<quint64> {id});
    QTRY_VERIFY(!page->isProgressIndicatorVisible());
    QVERIFY(!child<MBanner>(process->window(), QStringLiteral("velErrorBanner")));

    // Absent: the page says so and stays usable.
    calendarBus.unregisterService(QStringLiteral("com.brindle.Calendar"));
    syncInfoBus.unregisterService(QStringLiteral("com.brindle.as-info-ui"));
    // The row is a plain widget that needs a mouse event, the other one a button. The cast gives
    // both entries of the list the same type.
    for (QWidget *control : {calendarRow, static_cast<QWidget *>(details)}) {
        if (auto *button = qobject_cast<MButton *>(control))
            button->click();
        else
            QTest::mouseClick(control, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isProgressIndicatorVisible(), 10000);
        MBanner *banner = child<MBanner>(process->window(), QStringLiteral("velErrorBanner"));
        QVERIFY(banner);
        QCOMPARE(banner->title(), qtTrId("qtn_mail::generic_error"));
        banner->disappear();
        // The banner of the first round must be out of the way, or the second round would find it
        // and pass without one of its own. It may go away altogether or stay as a hidden widget,
        // and both count.
        QTRY_VERIFY(!child<MBanner>(process->window(), QStringLiteral("velErrorBanner"))
                    || !child<MBanner>(process->window(), QStringLiteral("velErrorBanner"))->isVisible());
    }
    // Still the one call from the first part: the tap made while the name was absent reached
    // nobody.
    QCOMPARE(calendar.calls, 1);
    // Takes the names out of QtDBus's table. The connections themselves close when the local
    // objects that still refer to them go.
    QDBusConnection::disconnectFromBus(QStringLiteral("calendar"));
    QDBusConnection::disconnectFromBus(QStringLiteral("syncinfo"));
}

// Leaving with a record that fails its check: the banner, and the page stays.
void TestAccountFlows::failedStoreOnLeavingKeepsThePage()
{
    Accounts::AccountId id = 0;
    auto process = editNewAccount(&id);
    QVERIFY(process);
    VelManSettingsAppPage *page = settingsPage(process.get());
    auto *context = qobject_cast<VelAccountSetupContext *>(process->setupContext());
    context->settings.set(Key::EmailBoxName, QString()); // as a cleared field leaves it
    // One spy for both attempts: it has to be empty after the refused one and filled after the
    // corrected one.
    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    process->window()->findChild<QAbstractButton *>(QStringLiteral("mBackButton"))->click();
    QTRY_VERIFY(child<MBanner>(process->window(), QStringLiteral("velErrorBanner")));
    QCOMPARE(child<MBanner>(process->window(), QStringLiteral("velErrorBanner"))->title(),
             qtTrId("qtn_mail::fill_in_mailbox_name"));
    QCOMPARE(process->window()->currentPage(), page);
    QVERIFY(quitting.isEmpty());

    // Corrected, the way back stores and ends.
    context->settings.set(Key::EmailBoxName, QStringLiteral("Work"));
    process->window()->findChild<QAbstractButton *>(QStringLiteral("mBackButton"))->click();
    QVERIFY(!quitting.isEmpty() || quitting.wait(60000));
    process.reset(); // its manager goes before this one comes
    Accounts::Manager manager;
    Accounts::Account *account = manager.account(id);
    account->selectService(manager.service(MailServiceName));
    QCOMPARE(account->valueAsString(Key::EmailBoxName), QStringLiteral("Work"));
}

// Another program writes the database while the service page shows (it
// opens the file and closes it again): the account stored afterwards is
// there, as another process reads it.
void TestAccountFlows::anotherWriterWhileTheServicePageShows()
{
    auto process = startProcess({QStringLiteral("--create")});
    QVERIFY(process);
    VelServiceSelectionAppPage *service = toServiceSelection(process.get(), Password);
    QVERIFY(service);
    pointAtServer(service);
    QProcess writer;
    // The other account has the same provider as ours, and it is written while the plug-in holds
    // the database open.
    writer.start(QStringLiteral("ag-tool"), {QStringLiteral("create-account"), ProviderName, QStringLiteral("other")});
    QVERIFY(writer.waitForFinished(20000));
    QCOMPARE(writer.exitCode(), 0);

    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    child<QAbstractButton>(process->window(), QStringLiteral("doneBtn"))->click();
    QVERIFY(!quitting.isEmpty() || quitting.wait(60000));
    // Asked from the plug-in's own account object. The database now holds two accounts of this
    // provider, so onlyAccount() would give null.
    const Accounts::AccountId id = process->account()->id();
    QVERIFY(id != 0);
    // A missing value gives no number, and toUInt() then gives 0, which the next check takes as an
    // account that was lost.
    const QString identity = TestAccounts::storedValue(id, MailServiceName, Key::CredentialsId);
    QVERIFY2(identity.toUInt() != 0, "the account the plug-in stored is not in the database");
    QCOMPARE(TestAccounts::storedValue(id, QString(), Key::Username), QStringLiteral("john"));
    QVERIFY(identityExists(identity.toUInt()));
}

// Another program creates, changes and deletes accounts all the while the
// plug-in (in processes of its own, as on a handset) creates and edits
// accounts through its pages: every account the plug-in stored is there with
// its keys, none twice, and no identity is left without its account.
void TestAccountFlows::anotherWriterMeanwhile()
{
    // In a set-up process this test would start further set-ups, so it runs in the parent alone.
    if (oneOfTwo())
        QSKIP("run by the test process");
    QSet<quint32> identitiesBefore;
    // Identities are found by trying the ids 1 to 199. What exists already is noted here, so that
    // leftovers of earlier tests are not taken for this one's. The ids this test creates have to
    // stay within that range as well.
    for (quint32 id = 1; id < 200; ++id) {
        if (identityExists(id))
            identitiesBefore << id;
    }
    // Accounts of another provider, so that the account limit stays ours.
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Tells ag-tool where the othermail provider is described. It is set for the writer alone; the
    // set-up processes keep their own environment.
    env.insert(QStringLiteral("AG_PROVIDERS"), TestData::path(QStringLiteral("accounts/providers")));
    env.insert(QStringLiteral("AG_SERVICES"), TestData::path(QStringLiteral("accounts/services")));
    writer.setProcessEnvironment(env);
    // Creates an account, then changes and deletes each account of its provider, over and over
    // until it is killed. The output is thrown away and a command that fails does not stop the
    // loop. The filter on the provider name keeps it away from the accounts under test.
    writer.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral(
        "while :; do ag-tool create-account othermail writer >/dev/null 2>&1;"
        " for id in $(ag-tool list-accounts 2>/dev/null | awk '$2 == \"othermail\" { print $1 }'); do"
        "  ag-tool update-account $id string:note=changed >/dev/null 2>&1;"
        "  ag-tool delete-account $id >/dev/null 2>&1; done; done")});
    QVERIFY(writer.waitForStarted());

    QMap<Accounts::AccountId, QString> stored; // id to user name
    for (const QString &user : {QStringLiteral("john"), QStringLiteral("jane")}) {
        const QByteArray created = runSetup(QStringLiteral("create ") + user);
        // The set-up process reports through its output: from "OUTCOME stored 12" this takes 12.
        // Without that line the whole output becomes the failure message.
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("OUTCOME stored (\\d+)"))
                                                  .match(QString::fromUtf8(created));
        QVERIFY2(match.hasMatch(), created.constData());
        const Accounts::AccountId id = match.captured(1).toUInt();
        stored.insert(id, user);
        // Run in a new process with the id just stored, still against the writer.
        const QByteArray edited = runSetup(QStringLiteral("edit ") + QString::number(id));
        QVERIFY2(edited.contains("OUTCOME edited"), edited.constData());
    }
    writer.kill();
    QVERIFY(writer.waitForFinished(20000));

    QCOMPARE(ourAccounts().size(), stored.size()); // none lost, none twice
    QSet<quint32> referenced;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        QCOMPARE(TestAccounts::storedValue(it.key(), QString(), Key::Username), it.value());
        QCOMPARE(TestAccounts::storedValue(it.key(), MailServiceName, Key::ExchangeServer),
                 QStringLiteral("mail.example.test"));
        // The edit switched mail off, so this shows that the second process's store arrived and
        // not just the first one's.
        QCOMPARE(TestAccounts::storedValue(it.key(), MailServiceName, Key::SyncMail), QStringLiteral("false"));
        const quint32 identity = TestAccounts::storedValue(it.key(), MailServiceName, Key::CredentialsId).toUInt();
        QVERIFY(identityExists(identity));
        referenced << identity;
    }
    QSet<quint32> identitiesAfter;
    for (quint32 id = 1; id < 200; ++id) {
        if (identityExists(id))
            identitiesAfter << id;
    }
    // With 3 before and 3, 4, 5 after, the difference is 4 and 5, and those have to be the
    // identities the two accounts name. One more would belong to no account, one fewer would be an
    // account without its secret.
    QCOMPARE(identitiesAfter - identitiesBefore, referenced); // no orphan left
}

QProcess *TestAccountFlows::startSetup(const QString &role, bool waitForGo)
{
    auto *setup = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The role travels in the environment because QtTest reads the command line itself and would
    // take further words for names of tests.
    env.insert(QStringLiteral("VEL_ONE_OF_TWO_SETUPS"), role);
    // The set-up process asks whether this variable is set and not for its value, so it is left
    // out when there is nothing to wait for.
    if (waitForGo)
        env.insert(QStringLiteral("VEL_SETUP_WAITS"), QStringLiteral("1"));
    setup->setProcessEnvironment(env);
    // The same program again, limited to one test function. initTestCase() and init() run there
    // too and take their shorter way because of the variable above.
    setup->start(QCoreApplication::applicationFilePath(), {QStringLiteral("oneOfTwoSetups")});
    return setup;
}

QByteArray TestAccountFlows::runSetup(const QString &role)
{
    std::unique_ptr<QProcess> setup(startSetup(role, false));
    // The result is not looked at: a process that hangs or dies prints no outcome line, and the
    // caller checks for that. One still running after two minutes is killed when the QProcess is
    // destroyed.
    setup->waitForFinished(120000);
    return setup->readAllStandardOutput() + setup->readAllStandardError();
}

// Two set-ups of the same account, in two processes, pressing Done at the
// same moment: one stores it, the other says it exists.
void TestAccountFlows::twoSetupsAtOnce()
{
    if (oneOfTwo())
        QSKIP("run by the test process");
    // Whether the two collide depends on timing, so a single round proves little. The variable
    // allows many more rounds than the usual 3.
    const int rounds = qEnvironmentVariableIsSet("VEL_TWO_SETUPS_ROUNDS")
        ? qEnvironmentVariableIntValue("VEL_TWO_SETUPS_ROUNDS")
        : 3;
    for (int round = 0; round < rounds; ++round) {
        // init() ran once for the whole test, so each round has to clear the account stored by the
        // one before.
        TestAccounts::removeAll();
        std::unique_ptr<QProcess> setups[2] {std::unique_ptr<QProcess>(startSetup(QStringLiteral("create john"), true)),
                                            std::unique_ptr<QProcess>(startSetup(QStringLiteral("create john"), true))};
        QByteArray out[2];
        // Adds what has arrived since the last call and gives back all of it so far. A word can
        // arrive in two pieces, such as "REA" and "DY", and would be missed in the pieces alone.
        auto read = [&](int i) { return out[i] += setups[i]->readAllStandardOutput(); };
        // Neither gets its "go" before both are ready. Otherwise the one that started faster could
        // finish before the other begins, and they would not meet.
        QTRY_VERIFY2_WITH_TIMEOUT(read(0).contains("READY") && read(1).contains("READY"),
                                  (out[0] + out[1]).constData(), 60000);
        for (auto &setup : setups)
            setup->write("go\n");
        for (auto &setup : setups)
            QVERIFY(setup->waitForFinished(60000));
        // What was printed between READY and the end, the outcome among it, is still unread.
        read(0);
        read(1);
        const int storedCount = int(out[0].contains("OUTCOME stored")) + int(out[1].contains("OUTCOME stored"));
        const int existsCount = int(out[0].contains("OUTCOME exists")) + int(out[1].contains("OUTCOME exists"));
        // Exactly one of each. Two stored would be the same account twice, two refused would leave
        // the user without any, and a missing outcome means that a set-up failed.
        QVERIFY2(storedCount == 1 && existsCount == 1, (out[0] + out[1]).constData());
        QCOMPARE(ourAccounts().size(), 1);
    }
}

// One set-up in a process of its own, as VEL_ONE_OF_TWO_SETUPS says:
// "create USER" (waiting for "go" on its input before Done when
// VEL_SETUP_WAITS is set) or "edit ID" (the mail switch off, then back).
void TestAccountFlows::oneOfTwoSetups()
{
    if (!oneOfTwo())
        QSKIP("run by the test process");
    // "create john" becomes create and john, "edit 12" becomes edit and 12. Anything that is not
    // two words is refused.
    const QStringList role = qEnvironmentVariable("VEL_ONE_OF_TWO_SETUPS").split(QLatin1Char(' '));
    QCOMPARE(role.size(), 2);
    if (role.first() == QLatin1String("edit")) {
        auto process = startProcess({QStringLiteral("--edit"), role.last()});
        QVERIFY(process);
        // This click switches mail off; anotherWriterMeanwhile() later looks for "false" under
        // that key.
        settingsPage(process.get())->findChild<UnfoldableWidgetPage *>(QStringLiteral("mailPage"))
            ->activationSwitch()->click();
        QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
        process->window()->findChild<QAbstractButton *>(QStringLiteral("mBackButton"))->click();
        QVERIFY(!quitting.isEmpty() || quitting.wait(60000));
        // Asked in addition to quitting, so that the outcome is printed just when the changes were
        // really stored.
        QVERIFY(!process->changesUnstored());
        // The parent searches for these words, so the READY and OUTCOME texts here and the
        // searches in the two tests that start this process have to be changed together.
        qInfo("OUTCOME edited");
        return;
    }
    auto process = startProcess({QStringLiteral("--create")});
    QVERIFY(process);
    VelServiceSelectionAppPage *service = toServiceSelection(process.get(), Password);
    QVERIFY(service);
    pointAtServer(service);
    // toServiceSelection() has typed john. The role's user takes his place in the record before
    // Done, so that jane gets an account of her own; for john nothing changes.
    qobject_cast<VelAccountSetupContext *>(process->setupContext())->settings.set(Key::Username, role.last());
    if (qEnvironmentVariableIsSet("VEL_SETUP_WAITS")) {
        // Printed once the pages are filled in, so that pressing Done is all that remains after
        // the "go".
        qInfo("READY");
        QFile input;
        QVERIFY(input.open(stdin, QIODevice::ReadOnly));
        // Reading the line blocks the whole process, its event loop included, until the parent
        // writes.
        QCOMPARE(input.readLine().trimmed(), QByteArray("go"));
    }
    QSignalSpy quitting(process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    child<QAbstractButton>(process->window(), QStringLiteral("doneBtn"))->click();
    // There are two proper ends: the account is stored and the process quits, or the dialog says
    // that it exists and the page stays. A failed wait returns without an outcome line.
    QTRY_VERIFY_WITH_TIMEOUT(!quitting.isEmpty() || existsDialogShown(), 60000);
    if (quitting.isEmpty())
        qInfo("OUTCOME exists");
    else
        qInfo("OUTCOME stored %u", unsigned(process->account()->id()));
}

void TestAccountFlows::screenshots()
{
    {
        // In a block of its own, so that this process and its manager are gone before
        // createAccount() starts the next one.
        auto process = startProcess({QStringLiteral("--create")});
        QVERIFY(process);
        QVERIFY(saveScreenshot(process->window(), QStringLiteral("flow_creation_page")));
    }
    const Accounts::AccountId id = createAccount();
    QVERIFY(id != 0);
    auto edit = startProcess({QStringLiteral("--edit"), QString::number(id)});
    QVERIFY(edit);
    QVERIFY(saveScreenshot(edit->window(), QStringLiteral("flow_settings_page")));
    // The question is photographed but not answered, so the account is still there when the test
    // ends; the next init() removes it.
    edit->window()->findChild<QAbstractButton *>(QStringLiteral("deleteAccountAction"))->click();
    QTRY_VERIFY(visibleTopLevel<MMessageBox>(QStringLiteral("deleteAccountQuestion")));
    QVERIFY(saveScreenshot(visibleTopLevel<MMessageBox>(QStringLiteral("deleteAccountQuestion")),
                           QStringLiteral("flow_delete_question")));
}

QTEST_MAIN(TestAccountFlows)
#include "tst_accountflows.moc"
