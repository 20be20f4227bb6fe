// SPDX-License-Identifier: LGPL-2.1-or-later
// Every page, sheet and dialog through the eyes of a screen reader (Qt's
// accessibility interfaces), and under a translation 40 % longer and a
// right-to-left layout: no control without a name, nothing clipped or
// overlapping. Each state is saved as a screenshot.
#include <authwidpage.h>
#include <certificatequestiondialog.h>
#include <unfoldablewidgetpage.h>
#include <advancedlistitem.h>
#include <velaccountapppage.h>
#include <velaccountexistsdialog.h>
#include <velaccountsetupcontext.h>
#include <velauthenticationfaildsheet.h>
#include <msheet.h>
#include <velcheckcredentialsdialog.h>
#include <veldevicesigninpage.h>
#include <veldiscoverprogressview.h>
#include <velmansettingsapppage.h>
#include <velmessages.h>
#include <velpluginprocess.h>
#include <velserviceselectionapppage.h>
#include <velsynccontactsdialog.h>
#include <connectionwidpage.h>
#include <syncschedulewidget.h>

#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mdialog.h>
#include <mmessagebox.h>
#include <mtexteditvkb.h>
#include <pageaudit.h>
#include <processarguments.h>
#include <activesyncanswers.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <testaccounts.h>
#include <testdata.h>
#include <testtrust.h>
#include <shownfailure.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <Accounts/Manager>
#include <QLocale>
#include <QAccessible>
#include <QAction>
#include <QtTest>

#include <functional>
#include <list>
#include <memory>

using namespace VelUtils;

// Opens each state of the plug-in's user interface through a table of openers and hands the
// resulting widget to the PageAudit checks. rows() fills the table for both accessibility(), which
// opens a state once, and layout(), which opens it again for every language pass. The openers
// build on one another: create() or editAccount() starts the plug-in, serviceSelection() goes on
// from there, and openRow() works on whichever page is showing. What they start is kept in
// m_process, m_server and m_dialog, so that it stays alive during the checks, until cleanup()
// takes it down.
class TestPageAudit;
// Brings a page or dialog up; returns what to look at (null on failure).
using Opener = std::function<QWidget *(TestPageAudit *)>;
// Test columns keep their values in QVariant, which needs the type declared. The forward
// declaration of the class is enough, as the signature holds just a pointer to it.
Q_DECLARE_METATYPE(Opener)

class TestPageAudit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void accessibility_data();
    void accessibility();
    void pseudoPluralForms();
    void layout_data();
    void layout();

public:
    // Starts the plug-in with --create and returns its window, on the first page.
    QWidget *create();
    // Starts the plug-in on the settings of a stored account that has no OAuth method set.
    QWidget *edit();
    // The creation flow on the service selection page.
    QWidget *serviceSelection();
    // A row of the page on screen, by its title, opened.
    QWidget *openRow(const char *titleId);
    // The check of server and credentials: in progress (the server does not
    // answer), refused (the sign-in sheet), or a policy to accept (its page).
    enum class Check { InProgress, Refused, Policy, Failed };
    QWidget *credentialsCheck(Check kind);
    // The device sign-in page with its code, its authority on loopback.
    QWidget *deviceSignIn(bool refused = false);
    // The discovery page where it found nothing, its details unfolded.
    QWidget *discoveryFailed();
    // The settings of an account that signs in with OAuth.
    QWidget *editOAuthAccount();
    // Waits for a visible top-level widget of this object name, and returns null if none shows up
    // in time.
    QWidget *topDialog(const QString &name);
    // Usable once create() or editAccount() has made the process, as it is with page(): neither
    // checks m_process for null.
    QWidget *window() const { return m_process->window(); }
    MApplicationPage *page() const { return m_process->window()->currentPage(); }

    std::unique_ptr<VelPluginProcess> m_process;
    // A member because the page goes on talking to it after the opener has returned, as with a
    // request held unanswered or a sign-in still polling.
    std::unique_ptr<ScriptedHttpServer> m_server;
    std::unique_ptr<QWidget> m_dialog; // one made by the test itself
    // Passed by address to the device sign-in, so it must outlive the page. It does, because
    // cleanup() ends the process while the test object lives on.
    TestTrust m_trust = TestTrust::hostsCertificate();

private:
    QWidget *editAccount(bool oauth);
    void rows();
    QString shotName(const char *kind) const;
};

// Loaded once for all rows: openRow() finds its rows by translated title, so the texts must be
// there before anything opens.
void TestPageAudit::initTestCase()
{
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

// Runs before each row, and layout() calls it between passes, so accounts from an earlier opening
// cannot appear in the next one.
void TestPageAudit::init()
{
    TestAccounts::removeAll();
}

// Takes down what an opener left behind, from the outside in: dialogs first, then the process,
// then the server. It also runs when a row has failed halfway, so every step copes with members
// that are still null.
void TestPageAudit::cleanup()
{
    // Before the process, because the contacts question holds a pointer to the setup context that
    // it got from the process.
    m_dialog.reset();
    // Covers the dialogs the plug-in opened by itself, such as the plain HTTP or delete question,
    // which m_dialog does not own.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget) && widget->isVisible())
            widget->close();
    }
    m_process.reset();
    // After the process, so that the plug-in does not lose its server while it is still running.
    m_server.reset();
    // The direction belongs to the whole application, so a right-to-left pass would otherwise
    // carry over into the next row.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

QWidget *TestPageAudit::create()
{
    // A std::list leaves its elements in place as it grows, so the pointers given to earlier
    // processes stay valid. In a vector they could move.
    static std::list<ProcessArguments> keep; // the process keeps argv for its life
    keep.emplace_back(QStringList {QStringLiteral("velplugin"), QStringLiteral("--create")});
    m_process = std::make_unique<VelPluginProcess>(keep.back().count, keep.back().pointers.data());
    // On failure m_process stays set, and cleanup() releases it.
    if (!m_process->start() || !QTest::qWaitForWindowExposed(m_process->window()))
        return nullptr;
    return window();
}

QWidget *TestPageAudit::edit()
{
    return editAccount(false);
}

QWidget *TestPageAudit::editOAuthAccount()
{
    return editAccount(true);
}

// Stores an account first and then starts the plug-in with --edit and its id, so the settings page
// reads it back from the accounts database as it would a user's account.
QWidget *TestPageAudit::editAccount(bool oauth)
{
    const Accounts::AccountId id = TestAccounts::createWithServiceValue(
        ProviderName, MailServiceName, Key::ExchangeServer, QStringLiteral("mail.example.test"));
    // An id of 0 means that no account was stored.
    if (!id)
        return nullptr;
    {
        Accounts::Manager manager; // gone before the plug-in's comes
        Accounts::Account *account = manager.account(id);
        // Without an argument this selects the account's global settings, so the enabled flag and
        // the method below belong to the account as a whole and not to the mail service.
        account->selectService();
        account->setEnabled(true);
        if (oauth)
            account->setValue(Key::AuthMethod, OAuthMethod);
        // Has to be written before the process starts, because the plug-in opens the account by
        // its id through a manager of its own.
        if (!account->syncAndBlock())
            return nullptr;
    }
    static std::list<ProcessArguments> keep;
    keep.emplace_back(QStringList {QStringLiteral("velplugin"), QStringLiteral("--edit"), QString::number(id)});
    m_process = std::make_unique<VelPluginProcess>(keep.back().count, keep.back().pointers.data());
    if (!m_process->start() || !QTest::qWaitForWindowExposed(m_process->window()))
        return nullptr;
    return window();
}

// Fills in the first page as a user would, presses its button and waits until the page on screen
// is the service selection.
QWidget *TestPageAudit::serviceSelection()
{
    if (!create())
        return nullptr;
    auto *first = qobject_cast<VelAccountAppPage *>(page());
    if (!first)
        return nullptr;
    // The same address is used throughout. It has to be typed before the button is pressed, as the
    // next page depends on it.
    first->findChild<MTextEditVkb *>(QStringLiteral("emailAddrTextEdit"))->setText(QStringLiteral("john@example.test"));
    first->findChild<MTextEditVkb *>(QStringLiteral("passwordMTextEdit"))->setText(QStringLiteral("secret"));
    first->findChild<MButton *>(QStringLiteral("serviceSelectionBtn"))->click();
    if (!QTest::qWaitFor([&] { return page() == first->serviceSelection(); }))
        return nullptr;
    return window();
}

// Returns null if no visible row has the title, or if the click leads to no other page. Rows that
// unfold in place therefore cannot be opened this way.
QWidget *TestPageAudit::openRow(const char *titleId)
{
    MApplicationPage *from = page();
    for (UnfoldableWidgetPage *row : window()->findChildren<UnfoldableWidgetPage *>()) {
        // The search covers the whole window, so rows on pages not on screen are skipped by
        // visibility. The title is translated at the time of the call and thus matches in every
        // language pass.
        if (!row->isVisible() || row->titleItem()->title() != qtTrId(titleId))
            continue;
        QTest::mouseClick(row->titleItem(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return page() != from; }))
            return nullptr;
        return window();
    }
    return nullptr;
}

// The service page's Done against a server on loopback over plain HTTP:
// the question about plain HTTP, then the check (held) or the sign-in sheet.
QWidget *TestPageAudit::credentialsCheck(Check kind)
{
    const bool refuse = kind == Check::Refused;
    if (!serviceSelection())
        return nullptr;
    // Port 0 lets the system choose a free one. The port field gets the real number further down.
    m_server = std::make_unique<ScriptedHttpServer>(QHostAddress::LocalHost, 0);
    // Refused gets a Basic challenge, Failed an HTTP 503, and InProgress an answer that is held
    // back, which keeps the check waiting while the page is looked at.
    ScriptedHttpServer::Answer answer = refuse ? ScriptedHttpServer::unauthorized("Basic realm=\"a\"")
                                               : ScriptedHttpServer::Answer();
    if (kind == Check::Failed)
        answer = ActiveSyncAnswers::http(503);
    answer.stall = kind == Check::InProgress;
    // A server that demands a policy asking something of the device.
    int step = 0;
    // Captured by value and mutable: the count goes on in the responder's own copy, after this
    // function has returned. With Policy, OPTIONS succeeds, the first other request (step 0) gets
    // 449, and those after it (step 1, 2 and so on) get the policy.
    m_server->responder = [kind, answer, step](const ScriptedHttpServer::Request &request) mutable {
        if (request.method == "OPTIONS")
            return kind == Check::Policy ? ServerAnswers::activeSync() : answer;
        return step++ == 0 ? ActiveSyncAnswers::http(449)
                           : ActiveSyncAnswers::provision(ActiveSyncAnswers::demandingPolicy());
    };
    auto *service = qobject_cast<VelServiceSelectionAppPage *>(page());
    ConnectionWidPage *connection = service->connectionPanel();
    connection->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"))->setText(QStringLiteral("127.0.0.1"));
    auto *ssl = connection->findChild<MButton *>(QStringLiteral("useSSLButton"));
    if (ssl->isChecked())
        ssl->click(); // sets the port of plain HTTP: ours comes after
    connection->findChild<MTextEditVkb *>(QStringLiteral("portTextEdit"))
        ->setText(QString::number(m_server->serverPort()));
    // Searched from the window, not from the page.
    window()->findChild<QAbstractButton *>(QStringLiteral("doneBtn"))->click();
    // Asked once per host and process.
    QWidget *question = nullptr;
    // Waits for either outcome: on the first run for this host the question comes up, on later
    // ones the request arrives without it. Waiting for the question alone would fail from the
    // second opening on.
    if (!QTest::qWaitFor([&] {
            question = visibleTopLevel<QWidget>(QStringLiteral("velPlainHttpQuestion"));
            return question || !m_server->requests.isEmpty();
        }))
        return nullptr;
    if (question)
        static_cast<MDialog *>(question)->button(M::YesButton)->click();
    // Each kind waits for its own sign of being ready. For InProgress that is the arrival of a
    // request: the server now holds it, so the page stays as it is.
    if (refuse) {
        if (!QTest::qWaitFor([&] {
                VelCheckCredentialsDialog *check = service->checkCredentialsDialog();
                return check && check->authenticationSheet() && check->authenticationSheet()->isVisible();
            }))
            return nullptr;
    } else if (kind == Check::Failed) {
        if (!QTest::qWaitFor([&] { return shownFailure(service->checkCredentialsDialog()); }, 10000))
            return nullptr;
    } else if (kind == Check::Policy) {
        if (!QTest::qWaitFor([&] {
                VelCheckCredentialsDialog *check = service->checkCredentialsDialog();
                return check && check->policyPage() && page() == check->policyPage();
            }, 10000))
            return nullptr;
    } else if (!QTest::qWaitFor([&] { return !m_server->requests.isEmpty(); })) {
        return nullptr;
    }
    // The same root for all kinds, also for the sign-in sheet: accessibility() looks for sheets
    // among the window's children.
    return window();
}

QWidget *TestPageAudit::discoveryFailed()
{
    if (!create())
        return nullptr;
    auto *first = qobject_cast<VelAccountAppPage *>(page());
    // The first page gets a valid address. It is replaced in the settings record afterwards, just
    // for the discovery.
    first->findChild<MTextEditVkb *>(QStringLiteral("emailAddrTextEdit"))->setText(QStringLiteral("john@example.test"));
    first->findChild<MTextEditVkb *>(QStringLiteral("passwordMTextEdit"))->setText(QStringLiteral("secret"));
    // An address without a domain to ask: the run fails at once, with no
    // network involved.
    auto *context = static_cast<VelAccountSetupContext *>(m_process->setupContext());
    // Not deleted here: DestroyWhenDone below hands the view over to the window's scene.
    auto *progress = new VelDiscoverProgressView(context);
    // Nothing follows the @, and it must be set before appear() so that the run starts with it.
    context->settings.set(Key::EmailAddress, QStringLiteral("john@"));
    progress->appear(m_process->window(), MSceneWindow::DestroyWhenDone);
    if (!QTest::qWaitFor([progress] { return shownFailure(progress); }))
        return nullptr;
    // Unfolded so that the details text is checked too and not just the short message.
    shownFailure(progress)->findChild<MButton *>(QStringLiteral("errorDetailsToggle"))->click();
    return window();
}

QWidget *TestPageAudit::deviceSignIn(bool refused)
{
    // Needed just for a running window. The sign-in page is put on top of it directly, without
    // going through the account flow.
    if (!create())
        return nullptr;
    m_server = std::make_unique<ScriptedHttpServer>(QHostAddress::LocalHost, 0, TestData::tls(QStringLiteral("hosts.pem")),
                                                    TestData::tls(QStringLiteral("hosts.key")));
    // Built after the server has started, since the port is not known before.
    const QByteArray origin = "https://127.0.0.1:" + QByteArray::number(m_server->serverPort());
    // Serves the discovery document, then the device code. Whatever else is asked for is taken as
    // a poll for the token and answered with 400: "authorization_pending" keeps the code on
    // screen, "access_denied" ends the sign-in.
    m_server->responder = [origin, refused](const ScriptedHttpServer::Request &request) {
        if (request.path.endsWith("openid-configuration"))
            return ServerAnswers::json(ServerAnswers::oauthDiscovery(origin));
        if (request.path.endsWith("device_authorization"))
            return ServerAnswers::json(ServerAnswers::deviceAuthorization(600));
        return ServerAnswers::json(refused ? R"({"error":"access_denied"})" : R"({"error":"authorization_pending"})",
                                   400);
    };
    auto *device = new VelDeviceSignInPage(
        {QUrl(QString::fromLatin1(origin + "/api/oidc")), QStringLiteral("client"), QStringLiteral("openid")});
    // Set before appear(), so that the first connection already accepts the certificate of the
    // loopback server.
    device->signIn()->setTrust(&m_trust);
    device->appear(m_process->window(), MSceneWindow::DestroyWhenDone);
    // A refusal gets more time, because it can come only with a poll, after the code has been
    // issued.
    if (refused) {
        if (!QTest::qWaitFor([device] { return shownFailure(device); }, 20000))
            return nullptr;
    } else if (!QTest::qWaitFor([device] { return !device->userCodeText().isEmpty(); })) {
        return nullptr;
    }
    return window();
}

// The result is assigned inside the condition, so the widget returned is the very one that ended
// the wait.
QWidget *TestPageAudit::topDialog(const QString &name)
{
    QWidget *found = nullptr;
    return QTest::qWaitFor([&] { return (found = visibleTopLevel<QWidget>(name)) != nullptr; }) ? found : nullptr;
}

// Nothing is opened here: the table just stores the functions. They run when a test calls
// open(this), after init() has removed the old accounts.
void TestPageAudit::rows()
{
    QTest::addColumn<Opener>("open");
    // The parameter type turns each lambda into an Opener, which is the column's type. Streamed
    // directly, a lambda would arrive as a type of its own.
    auto row = [](const char *name, Opener open) { QTest::newRow(name) << open; };
    row("first page", [](TestPageAudit *t) { return t->create(); });
    // The refusal is shown by calling the panel directly, so this row needs no server.
    row("first page, password refused", [](TestPageAudit *t) -> QWidget * {
        if (!t->create())
            return nullptr;
        t->page()->findChild<AuthWidPage *>(QStringLiteral("authPage"))->showSignInRefused(signInRefusedText());
        return t->window();
    });
    row("service selection", [](TestPageAudit *t) { return t->serviceSelection(); });
    // Opened from the service selection, so each of these rows starts a new process and fills in
    // the first page again.
    row("new account: calendar", [](TestPageAudit *t) {
        return t->serviceSelection() ? t->openRow("qtn_asnc::calendar") : nullptr;
    });
    row("new account: mail", [](TestPageAudit *t) {
        return t->serviceSelection() ? t->openRow("qtn_comm::appname_mail") : nullptr;
    });
    row("new account: schedule", [](TestPageAudit *t) {
        return t->serviceSelection() ? t->openRow("qtn_sync::sch_tit") : nullptr;
    });
    row("new account: additional settings", [](TestPageAudit *t) {
        return t->serviceSelection() ? t->openRow("qtn_asnc::additional_sync_settings") : nullptr;
    });
    row("new account: certificate", [](TestPageAudit *t) {
        return t->serviceSelection() ? t->openRow("qtn_certman::certificatemanagertitle") : nullptr;
    });
    row("plain HTTP question", [](TestPageAudit *t) -> QWidget * {
        if (!t->serviceSelection())
            return nullptr;
        auto *service = qobject_cast<VelServiceSelectionAppPage *>(t->page());
        ConnectionWidPage *connection = service->connectionPanel();
        // A host not asked about before in this process: the answer holds for it.
        static int hosts = 0;
        connection->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"))
            ->setText(QStringLiteral("127.0.1.%1").arg(++hosts));
        auto *ssl = connection->findChild<MButton *>(QStringLiteral("useSSLButton"));
        if (ssl->isChecked())
            ssl->click();
        t->window()->findChild<QAbstractButton *>(QStringLiteral("doneBtn"))->click();
        return t->topDialog(QStringLiteral("velPlainHttpQuestion"));
    });
    row("credentials check", [](TestPageAudit *t) { return t->credentialsCheck(Check::InProgress); });
    row("security policy", [](TestPageAudit *t) { return t->credentialsCheck(Check::Policy); });
    row("device sign-in", [](TestPageAudit *t) { return t->deviceSignIn(); });
    row("device sign-in, refused", [](TestPageAudit *t) { return t->deviceSignIn(true); });
    row("discovery failed", [](TestPageAudit *t) { return t->discoveryFailed(); });
    row("credentials check failed", [](TestPageAudit *t) { return t->credentialsCheck(Check::Failed); });
    row("sign-in sheet", [](TestPageAudit *t) { return t->credentialsCheck(Check::Refused); });
    row("contacts question", [](TestPageAudit *t) -> QWidget * {
        if (!t->create())
            return nullptr;
        auto *context = static_cast<VelAccountSetupContext *>(t->m_process->setupContext());
        // Owned by m_dialog and shown with open(), which returns at once. A dialog run with exec()
        // would keep the opener from returning.
        t->m_dialog.reset(new VelSyncContactsDialog(context, 12));
        static_cast<MDialog *>(t->m_dialog.get())->open();
        return t->m_dialog.get();
    });
    row("account exists", [](TestPageAudit *t) -> QWidget * {
        if (!t->create())
            return nullptr;
        t->m_dialog.reset(new VelAccountExistsDialog(QStringLiteral("john@example.test")));
        static_cast<MDialog *>(t->m_dialog.get())->open();
        return t->m_dialog.get();
    });
    row("certificate question", [](TestPageAudit *t) -> QWidget * {
        if (!t->create())
            return nullptr;
        t->m_dialog.reset(new CertificateQuestionDialog(TestData::certificate(QStringLiteral("client-expired.pem")), 0));
        static_cast<MDialog *>(t->m_dialog.get())->open();
        return t->m_dialog.get();
    });
    row("settings", [](TestPageAudit *t) { return t->edit(); });
    row("settings: mail", [](TestPageAudit *t) { return t->edit() ? t->openRow("qtn_comm::appname_mail") : nullptr; });
    row("settings: schedule", [](TestPageAudit *t) { return t->edit() ? t->openRow("qtn_sync::sch_tit") : nullptr; });
    row("settings: additional settings", [](TestPageAudit *t) {
        return t->edit() ? t->openRow("qtn_asnc::additional_sync_settings") : nullptr;
    });
    row("settings: connection", [](TestPageAudit *t) {
        return t->edit() ? t->openRow("qtn_asnc::connection_settings") : nullptr;
    });
    row("settings: connection, advanced", [](TestPageAudit *t) -> QWidget * {
        if (!t->edit() || !t->openRow("qtn_asnc::connection_settings"))
            return nullptr;
        // Clicked by hand, since this row unfolds on the same page and openRow() waits for a
        // change of page. The sign of success is that the settings below it become visible.
        auto *advanced = t->page()->findChild<UnfoldableWidgetPage *>(QStringLiteral("advancedRow"));
        QTest::mouseClick(advanced->titleItem(), Qt::LeftButton);
        auto *shown = t->page()->findChild<QWidget *>(QStringLiteral("advancedSettings"));
        return QTest::qWaitFor([shown] { return shown->isVisible(); }) ? t->window() : nullptr;
    });
    row("settings: certificate", [](TestPageAudit *t) {
        // The cast gives both return statements the same type, which a lambda without a declared
        // return type needs.
        if (!t->edit() || !t->openRow("qtn_asnc::connection_settings"))
            return static_cast<QWidget *>(nullptr);
        return t->openRow("qtn_certman::certificatemanagertitle");
    });
    row("change password", [](TestPageAudit *t) -> QWidget * {
        if (!t->edit())
            return nullptr;
        t->page()->findChild<MButton *>(QStringLiteral("changePasswordButton"))->click();
        // The password dialog is a window of its own, so it is the root to check, not the settings
        // page behind it.
        return t->topDialog(QStringLiteral("velCredentialDialog"));
    });
    row("settings: OAuth account", [](TestPageAudit *t) -> QWidget * {
        QWidget *root = t->editOAuthAccount();
        // The button shows that the account was taken for an OAuth account. Without it the row
        // fails instead of checking the ordinary settings page a second time.
        return root && root->findChild<MButton *>(QStringLiteral("signInAgainButton")) ? root : nullptr;
    });
    row("delete question", [](TestPageAudit *t) -> QWidget * {
        if (!t->edit())
            return nullptr;
        // Triggers the action but leaves the question unanswered, as the question itself is what
        // gets checked.
        t->window()->findChild<QAction *>(QStringLiteral("deleteAccountAction"))->trigger();
        return t->topDialog(QStringLiteral("deleteAccountQuestion"));
    });
}

// Makes a file name from pass and row: "rtl" and "settings: mail" give "audit-rtl-settings-mail".
// A run of other characters, here the colon and the space, becomes a single hyphen.
QString TestPageAudit::shotName(const char *kind) const
{
    return QStringLiteral("audit-%1-%2").arg(QLatin1String(kind), QString::fromLatin1(QTest::currentDataTag()))
        .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("-"));
}

void TestPageAudit::accessibility_data()
{
    rows();
}

// What a screen reader meets: every control named, every pressable thing
// pressable, no two controls alike.
void TestPageAudit::accessibility()
{
    QFETCH(Opener, open);
    QWidget *root = open(this);
    // A null root means that the opener did not reach its state, so the row fails here and not
    // with a misleading fault later.
    QVERIFY(root);
    QTRY_VERIFY(root->isVisible());
    // Comes back as a list, so one run reports all faults of the state together.
    const QStringList faults = PageAudit::accessibility(root);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Tab reaches every control that takes input.
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // Can be null for a widget without an accessible interface, and such a widget does not
        // count as input.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        const bool input = iface && (iface->role() == QAccessible::Button || iface->role() == QAccessible::CheckBox
                                     || iface->role() == QAccessible::EditableText
                                     || iface->role() == QAccessible::ComboBox);
        // Hidden or disabled controls are left out, since Tab does not stop at them.
        if (input && widget->isVisible() && widget->isEnabled())
            QVERIFY2(widget->focusPolicy() & Qt::TabFocus, qPrintable(iface->text(QAccessible::Name)));
    }
    // A sheet is named by its title, as a dialog is.
    for (MSheet *sheet : root->findChildren<MSheet *>()) {
        if (sheet->isVisible())
            QVERIFY2(!QAccessible::queryAccessibleInterface(sheet)->text(QAccessible::Name).isEmpty(),
                     "a sheet without a name");
    }
    // The openers return either a dialog or the main window, and this tells which. The dialog
    // branch closes its dialog, so it has to come last.
    if (auto *dialog = qobject_cast<QDialog *>(root)) {
        // The dialog is named by its title, the focus goes into it, and back
        // to the window when it closes.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(root);
        QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), "a dialog without a name");
        QTRY_VERIFY(root->isAncestorOf(QApplication::focusWidget()));
        // Sent to the widget with the focus, as a real key press would be, so that widget must let
        // Escape through to the dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
        // Focus has to return to the plug-in's window, or a keyboard user would be left nowhere.
        QTRY_COMPARE(QApplication::activeWindow(), window());
    } else {
        // The window itself is not judged by name here, but the page on it: a screen reader should
        // announce the title that is shown.
        QCOMPARE(QAccessible::queryAccessibleInterface(page())->text(QAccessible::Name), page()->title());
        auto *back = window()->findChild<QAbstractButton *>(QStringLiteral("mBackButton"));
        QCOMPARE(QAccessible::queryAccessibleInterface(back)->text(QAccessible::Name), QStringLiteral("Back"));
    }
}

// The long pseudo-translation shows one plural form of a text, as a real
// catalogue does, never both.
void TestPageAudit::pseudoPluralForms()
{
    // Built from the translation source, without a parent, so the unique_ptr is its owner.
    std::unique_ptr<QTranslator> pseudo(
        PageAudit::pseudoTranslator(QStringLiteral(SOURCE_DIR "/translations/velplugin_en.ts"), nullptr));
    QVERIFY(pseudo);
    QCoreApplication::installTranslator(pseudo.get());
    const QString many = qtTrId("qtn_asnc::sync_contacts_desc", 12);
    const QString one = qtTrId("qtn_asnc::sync_contacts_desc", 1);
    // Removed before the checks, because a failed check returns from the function at once.
    QCoreApplication::removeTranslator(pseudo.get());
    // If both forms were joined in one text, the number would be filled in twice and the count
    // would be 2.
    QCOMPARE(many.count(QStringLiteral("12")), 1);
    QCOMPARE(one.count(QLatin1Char('1')), 1);
    // Different texts show that the number really selects the form.
    QVERIFY2(many != one, qPrintable(many));
}

// The same table as for accessibility(), so a state added to rows() is covered by both tests.
void TestPageAudit::layout_data()
{
    rows();
}

// The page in each language: the long pseudo-translation, English right to
// left, German (long words) and Arabic (right to left): nothing clipped,
// nothing on top of anything else, no English left in a translation, and
// in right to left the texts on the right and times that read correctly.
void TestPageAudit::layout()
{
    QFETCH(Opener, open);
    const QString english = QStringLiteral(SOURCE_DIR "/translations/velplugin_en.ts");
    struct Pass {
        const char *name;
        QString catalogue; // a built-in language; empty: none
        bool pseudo;
        Qt::LayoutDirection direction;
    };
    // "rtl" has neither pseudo-translation nor catalogue: it keeps the English texts and turns
    // just the layout, so the search for untranslated texts is left out for it. "ar" goes through
    // all three checks.
    const Pass passes[] = {
        {"long", QString(), true, Qt::LeftToRight},
        {"rtl", QString(), false, Qt::RightToLeft},
        {"de", QStringLiteral("de"), false, Qt::LeftToRight},
        {"ar", QStringLiteral("ar"), false, Qt::RightToLeft},
    };
    QStringList faults;
    bool first = true;
    // The default locale before any pass changes it, used for the passes without a catalogue and
    // restored at the end.
    const QLocale system;
    for (const Pass &pass : passes) {
        // Qt Test calls init() and cleanup() around the whole row, not around each pass, so
        // between passes it is done here: three times for four passes. Without it, the next opener
        // would start beside the old process and its account.
        if (!first) {
            cleanup();
            init();
        }
        first = false;
        std::unique_ptr<QTranslator> translator;
        if (pass.pseudo) {
            translator.reset(PageAudit::pseudoTranslator(english, nullptr));
        } else if (!pass.catalogue.isEmpty()) {
            translator = std::make_unique<QTranslator>();
            QVERIFY(translator->load(QStringLiteral(":/translations/velplugin_%1.qm").arg(pass.catalogue)));
        }
        // Translator, locale and direction are all in place before open(), because the pages take
        // up their texts while they are being built.
        if (translator)
            QCoreApplication::installTranslator(translator.get());
        // A German or Arabic user's locale names the days and writes the
        // dates and numbers too.
        QLocale::setDefault(pass.catalogue.isEmpty() ? system : QLocale(pass.catalogue));
        // Must come after cleanup(), which sets the direction back to left to right.
        QGuiApplication::setLayoutDirection(pass.direction);
        QWidget *root = open(this);
        QVERIFY(root);
        QTRY_VERIFY(root->isVisible());
        // Faults are gathered over all passes and judged after the loop, so a clipped text in the
        // first pass does not hide what is wrong in the others.
        QStringList found = PageAudit::layout(root);
        if (translator)
            found += PageAudit::untranslated(root, english);
        if (pass.direction == Qt::RightToLeft)
            found += PageAudit::rightToLeft(root);
        // The prefix names the pass, as in "[de] " before the fault, since the row's tag is the
        // same for all four.
        for (const QString &fault : qAsConst(found))
            faults << QStringLiteral("[%1] ").arg(QLatin1String(pass.name)) + fault;
        QVERIFY(saveScreenshot(root, shotName(pass.name)));
        // Taken out before the unique_ptr deletes it at the end of this pass.
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
    }
    // The last pass leaves the Arabic locale as the default, and cleanup() does not touch locales.
    // It is restored before the final check, which returns on failure.
    QLocale::setDefault(system);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPageAudit)
#include "tst_pageaudit.moc"
