// SPDX-License-Identifier: LGPL-2.1-or-later
// Editing an existing account changes exactly what the user changed: the
// settings page of the real process object (offscreen) over a real accounts
// database and signond, compared key by key, in every scope, before and
// after. Accounts made by this plug-in's own store and by another writer,
// with odd and with damaged values.
#include <velaccountsetupcontext.h>
#include <velmansettingsapppage.h>
#include <velpluginprocess.h>

#include <additionalsyncsettingschildapppage.h>
#include <certificatechildapppage.h>
#include <connectionchildapppage.h>
#include <connectionwidpage.h>
#include <mailchildapppage.h>
#include <manmailwidpage.h>
#include <mtexteditvkb.h>
#include <schedulesettings.h>
#include <syncschedulewidget.h>
#include <titlewidget.h>
#include <advancedlistitem.h>
#include <unfoldablewidgetpage.h>

#include <Accounts/Manager>
#include <SignOn/Identity>
#include <SignOn/IdentityInfo>
#include <mapplicationwindow.h>
#include <mbanner.h>
#include <mbutton.h>
#include <mcombobox.h>
#include <mdialog.h>
#include <mlistitem.h>

#include <processarguments.h>
#include <signondtools.h>
#include <testaccounts.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <databaselock.h>

#include <QtTest>

#include <functional>
#include <list>
#include <memory>

using namespace VelUtils;

// Declared ahead so that the function types below can name it and be registered as metatypes
// before the class is complete. A table row can thereby carry steps that run later, on the live
// test object.
class TestEditRoundTrip;
using MakeAccount = std::function<Accounts::AccountId(TestEditRoundTrip *)>;
using ChangeAccount = std::function<void(TestEditRoundTrip *)>;
Q_DECLARE_METATYPE(MakeAccount)
Q_DECLARE_METATYPE(ChangeAccount)

namespace {

const QString Password = QStringLiteral("r0und-Tr1p-pass");
const QString NewPassword = QStringLiteral("n3w-r0und-Tr1p-pass");

// Every key of every scope as the database holds it ("scope key" → "type
// value"), and the account's own row; read by another process (sqlite3), as
// closing the file here would drop this process's locks on it.
using Dump = QMap<QString, QString>;

// Reads the account through sqlite3 and returns one entry per stored key. An empty map means that
// the read failed or the account is gone, since an existing account gives at least its own row;
// callers that go on to compare should rule that out first.
Dump dumpAccount(Accounts::AccountId id)
{
    QProcess sqlite;
    const QString db = qEnvironmentVariable("ACCOUNTS") + QStringLiteral("/accounts.db");
    // The first query gives the account's own row, with name and provider in the key and the
    // enabled flag as value. In the second, the LEFT JOIN keeps settings that belong to no service
    // and COALESCE files them under "global". The type is part of the value, so a number stored
    // again with another type counts as a difference.
    const QString query = QStringLiteral(
                              "SELECT '(account) ' || name || ' ' || provider, enabled FROM Accounts WHERE id = %1;"
                              "SELECT COALESCE(sv.name, 'global') || ' ' || s.key, s.type || ' ' || s.value "
                              "FROM Settings s LEFT JOIN Services sv ON sv.id = s.service WHERE s.account = %1;")
                              .arg(id);
    // A tab separates the columns because the keys and values themselves contain blanks. The
    // database is opened read-only, so taking a dump cannot alter what is being compared.
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), QStringLiteral("-separator"),
                                             QStringLiteral("\t"), db, query});
    Dump dump;
    if (!sqlite.waitForFinished(20000) || sqlite.exitCode() != 0) {
        qWarning() << "sqlite3 failed:" << sqlite.readAllStandardError();
        return dump;
    }
    for (const QString &line : QString::fromUtf8(sqlite.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Only the first tab divides key from value. The empty piece after the last newline has no
        // tab and is dropped.
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            dump.insert(line.left(tab), line.mid(tab + 1));
    }
    return dump;
}

// The keys whose value differs (or that one side lacks), with both values.
QString differences(const Dump &before, const Dump &after)
{
    QSet<QString> keys;
    for (const QString &key : before.keys() + after.keys()) {
        if (before.value(key, QStringLiteral("(absent)")) != after.value(key, QStringLiteral("(absent)")))
            keys.insert(key);
    }
    QStringList sorted = keys.values();
    // A set has no fixed order. Sorting makes the text repeatable, and the expected lists in the
    // tables have to be written in this same order.
    sorted.sort();
    QStringList told;
    for (const QString &key : sorted)
        told << QStringLiteral("%1: %2 -> %3").arg(key, before.value(key), after.value(key));
    return told.join(QLatin1String("; "));
}

// Takes the keys back out of a differences() text: "velmail status: a -> b; velmail sync/mail: c
// -> d" gives the two keys before the colons. Tests that care which keys moved, but not to which
// values, compare this list.
QStringList keysOf(const QString &told)
{
    QStringList keys;
    for (const QString &each : told.split(QLatin1String("; "), Qt::SkipEmptyParts))
        keys << each.section(QLatin1Char(':'), 0, 0);
    // The two are equal only when there are no differences, so in practice this logs the old and
    // new values, which the returned list leaves out.
    if (keys.join(QLatin1Char(' ')) != told)
        qInfo().noquote() << "differences:" << told;
    return keys;
}

// What signond holds for the identity, but its secret.
QString identityDump(quint32 id)
{
    // Zero stands for an account without stored credentials, so there is nothing to ask signond
    // for.
    if (id == 0)
        return QStringLiteral("(none)");
    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::existingIdentity(id));
    QSignalSpy info(identity.get(), &SignOn::Identity::info);
    QSignalSpy error(identity.get(), &SignOn::Identity::error);
    identity->queryInfo();
    // Either signal ends the wait. An error or 20 seconds of silence leaves the info spy empty,
    // and that is what tells a failure from an answer.
    if (!QTest::qWaitFor([&] { return !info.isEmpty() || !error.isEmpty(); }, 20000) || info.isEmpty())
        return QStringLiteral("(no answer)");
    const auto answer = info.first().first().value<SignOn::IdentityInfo>();
    // Lists are joined with commas and fields with bars, so that one string comparison covers them
    // all. The secret is checked separately through SignondTools.
    return QStringList {answer.userName(), answer.caption(), answer.methods().join(QLatin1Char(',')),
                        answer.accessControlList().join(QLatin1Char(',')), answer.owner()}
        .join(QLatin1Char('|'));
}

// Runs SQL on the accounts database in another process.
bool sql(const QString &statement)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {qEnvironmentVariable("ACCOUNTS") + QStringLiteral("/accounts.db"), statement});
    // True only if sqlite3 ran to its end and reported success, so a statement that was rejected
    // cannot pass unnoticed.
    return sqlite.waitForFinished(20000) && sqlite.exitCode() == 0;
}

// The triggers live in the database file, so they stop inserts and deletes on Settings from any
// process, this one included. Reading still works, which lets the page run and the dumps be taken
// meanwhile.
const QString RefuseWrites = QStringLiteral(
    "CREATE TRIGGER refuse_insert BEFORE INSERT ON Settings BEGIN SELECT RAISE(ABORT, 'refused'); END;"
    "CREATE TRIGGER refuse_delete BEFORE DELETE ON Settings BEGIN SELECT RAISE(ABORT, 'refused'); END;");
// IF EXISTS lets cleanup() run this after every test, whether or not the triggers were ever made.
const QString AllowWrites =
    QStringLiteral("DROP TRIGGER IF EXISTS refuse_insert; DROP TRIGGER IF EXISTS refuse_delete;");

// Takes the id out of the dump, where a value reads as type, blank, number: "u 12" gives 12. A
// missing key gives an empty string and so 0, which identityDump() understands as no identity.
quint32 credentialsId(Accounts::AccountId id)
{
    const QString value = dumpAccount(id).value(QStringLiteral("velmail CredentialsId"));
    return value.section(QLatin1Char(' '), 1).toUInt();
}

// Several pages own a button of the same name, and findChild() might return one on a page that is
// hidden. This returns the first that is visible, or null.
template <typename T>
T *visible(QObject *root, const QString &name)
{
    for (T *candidate : root->findChildren<T *>(name)) {
        if (candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

} // namespace

// Each test makes an account, dumps it, opens it with edit(), acts on the pages as a user would,
// goes out through leave() and dumps it again. The verdict is the set of keys that differ between
// the two dumps, together with the identity and secret in signond where they matter. The process
// object runs inside the test program, so its pages and signals can be reached directly, while the
// database is read by a separate sqlite3. One process object exists at a time, and init() removes
// all accounts, so the tests do not depend on each other.
class TestEditRoundTrip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void leftUnchanged_data();
    void leftUnchanged();
    void oneChange_data();
    void oneChange();
    void cancelledChoicesAreNotSavedLater_data();
    void cancelledChoicesAreNotSavedLater();
    void editsSurviveTheCertificatePage_data();
    void editsSurviveTheCertificatePage();
    void refusedSaveChangesNothing();
    void failedWriteOnLeavingIsNoSuccess();
    void readBackThatCannotRunIsSaid();
    void lockedDatabase();
    void childPagesTitledByTheirRow();
    void damagedValuesShownAsTheyAre_data();
    void damagedValuesShownAsTheyAre();

private:
    // An account as the creation flow stores it, with these services on.
    Accounts::AccountId createOurs(bool mail, bool calendar, bool contacts);
    // An account of this provider written straight through the accounts
    // library, the way another program may: `mail` in the mail service.
    Accounts::AccountId createForeign(const Settings &mail);
    // Starts the settings process on this account; null if it does not start or its window does
    // not show. The caller puts the result in m_process, which the other helpers work on.
    std::unique_ptr<VelPluginProcess> edit(Accounts::AccountId id);
    // The main settings page, or null while no process is open.
    VelManSettingsAppPage *page() const;
    // Opens the child page behind a row; null if the row is missing or another page comes up.
    template <typename Child>
    Child *openChild(const QString &row);
    // Presses Back on the window and says whether the process then ended.
    bool leave();
    void press(const QString &button);

    // Owns the process object and, through it, the window and pages that the tests hold bare
    // pointers to; those are invalid after a reset.
    std::unique_ptr<VelPluginProcess> m_process;
};

void TestEditRoundTrip::initTestCase()
{
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

void TestEditRoundTrip::init()
{
    // The process object has an account open, so it is let go before the accounts are removed.
    m_process.reset();
    TestAccounts::removeAll();
}

void TestEditRoundTrip::cleanup()
{
    m_process.reset();
    QVERIFY(sql(AllowWrites)); // a failed test may have left them
}

// Fills a context the way a finished set-up would and lets the plug-in's own store() write it, so
// the account has exactly the keys this plug-in produces. Returns 0 if storing is not confirmed in
// time.
Accounts::AccountId TestEditRoundTrip::createOurs(bool mail, bool calendar, bool contacts)
{
    // Declared before the context, so the manager that created the account is still there when the
    // context is destroyed.
    Accounts::Manager manager;
    VelAccountSetupContext context(manager.createAccount(ProviderName), AccountsUI::CreateNew);
    SettingsRecord &record = context.settings;
    record.set(Key::EmailAddress, QStringLiteral("john@example.test"));
    record.set(Key::Username, QStringLiteral("john"));
    record.set(Key::Password, Password);
    record.set(Key::Domain, QStringLiteral("CORP"));
    record.set(Key::Enabled, true);
    record.set(Key::ExchangeServer, QStringLiteral("mail.example.test"));
    record.set(Key::Port, 443);
    record.set(Key::SecureConnection, true);
    record.set(Key::ConflictPolicy, int(CFG_CONFLICTPOLICY_SERVERWINS));
    Settings schedule;
    // Reading a schedule from an empty record gives the defaults, and writing it back spells out
    // their keys. The account thus starts with its schedule stored in full.
    scheduleToSettings(scheduleFromSettings(nullptr, &schedule), &schedule);
    record.apply(SettingsChanges::of(schedule));
    record.set(Key::SyncMail, mail);
    // One parameter drives calendar, tasks, notes and the default calendar alike, which is why
    // switching the calendar off later is expected to change four keys.
    record.set(Key::SyncCalendar, calendar);
    record.set(Key::SyncTasks, calendar);
    record.set(Key::SyncNotes, calendar);
    record.set(Key::SyncContacts, contacts);
    record.set(Key::CalendarDefault, calendar);
    record.set(Key::CalendarColor, QStringLiteral("#3366cc"));
    record.set(Key::EmailBoxName, QStringLiteral("Work"));
    record.set(Key::EmailPastTime, int(CFG_PASTTIME_3_DAYS));
    record.set(Key::CalendarPastTime, int(CFG_PASTTIME_2_WEEKS));
    // The spy has to exist before store(), or a quick answer would be missed.
    QSignalSpy stored(&context, &AccountsUI::AbstractSetupContext::stored);
    context.store();
    if (!stored.wait(20000))
        return 0;
    return context.account()->id();
}

// Writes with the accounts library alone and sets no credentials, so credentialsId() is 0 for such
// an account. The values go in just as given, valid or not.
Accounts::AccountId TestEditRoundTrip::createForeign(const Settings &mail)
{
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(ProviderName);
    account->setDisplayName(QStringLiteral("jane"));
    account->setValue(Key::Username, QStringLiteral("jane"));
    // A key in the global scope that this plug-in has no use for. An edit must leave it alone.
    account->setValue(QStringLiteral("x-other/own"), QStringLiteral("kept"));
    account->setEnabled(true);
    // From here on the account object writes to the mail service. The second setEnabled() is
    // therefore a different key from the first, which switched on the account as a whole.
    account->selectService(manager.service(MailServiceName));
    account->setEnabled(true);
    for (auto it = mail.cbegin(); it != mail.cend(); ++it)
        account->setValue(it.key(), it.value());
    // An id of 0 tells the caller that the write failed.
    return account->syncAndBlock() ? account->id() : 0;
}

std::unique_ptr<VelPluginProcess> TestEditRoundTrip::edit(Accounts::AccountId id)
{
    // A std::list never moves its elements, so the argv pointers handed out earlier stay valid as
    // more are added; a vector would move them.
    static std::list<ProcessArguments> keep; // the process keeps argv for its life
    keep.emplace_back(QStringList {QStringLiteral("velplugin"), QStringLiteral("--edit"), QString::number(id)});
    auto process = std::make_unique<VelPluginProcess>(keep.back().count, keep.back().pointers.data());
    // A window that does not show counts as a failed start, since clicks sent to it later would
    // not act as a user's do.
    if (!process->start() || !QTest::qWaitForWindowExposed(process->window()))
        return nullptr;
    return process;
}

VelManSettingsAppPage *TestEditRoundTrip::page() const
{
    return m_process ? m_process->window()->findChild<VelManSettingsAppPage *>() : nullptr;
}

template <typename Child>
Child *TestEditRoundTrip::openChild(const QString &row)
{
    auto *unfoldable = page()->findChild<UnfoldableWidgetPage *>(row);
    if (!unfoldable)
        return nullptr;
    QTest::mouseClick(unfoldable->titleItem(), Qt::LeftButton);
    // The new page becomes current only after the event loop has run, so its type is polled. The
    // cast gives null while another page is in front.
    if (!QTest::qWaitFor([this] { return qobject_cast<Child *>(m_process->window()->currentPage()); }))
        return nullptr;
    return qobject_cast<Child *>(m_process->window()->currentPage());
}

void TestEditRoundTrip::press(const QString &button)
{
    // The search covers the whole window, so only a visible button may count; one with the same
    // name on a covered page must not be pressed.
    auto *found = visible<QAbstractButton>(m_process->window(), button);
    // A failure here returns from press() only, not from the test that called it.
    QVERIFY2(found, qPrintable(button));
    found->click();
}

bool TestEditRoundTrip::leave()
{
    // The spy is set before the click because the process may announce the end during the click
    // itself. In that case wait() would look for a second signal and time out, so the count is
    // checked first.
    QSignalSpy quitting(m_process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    m_process->window()->findChild<QAbstractButton *>(QStringLiteral("mBackButton"))->click();
    return !quitting.isEmpty() || quitting.wait(20000);
}

void TestEditRoundTrip::leftUnchanged_data()
{
    // The rows hold functions, not ids: an account made here would be removed by init() before the
    // test ran.
    QTest::addColumn<MakeAccount>("make");
    using Make = MakeAccount;
    QTest::newRow("ours, every service") << Make([](TestEditRoundTrip *t) { return t->createOurs(true, true, true); });
    QTest::newRow("ours, mail only") << Make([](TestEditRoundTrip *t) { return t->createOurs(true, false, false); });
    QTest::newRow("ours, calendar only")
        << Make([](TestEditRoundTrip *t) { return t->createOurs(false, true, false); });
    QTest::newRow("ours, contacts only")
        << Make([](TestEditRoundTrip *t) { return t->createOurs(false, false, true); });
    QTest::newRow("ours, no service") << Make([](TestEditRoundTrip *t) { return t->createOurs(false, false, false); });
    // Values this plug-in's own store need not write in this form, such as a port kept as an
    // unsigned number. Written back as a signed 443 it would mean the same, but its type in the
    // dump would differ.
    QTest::newRow("another writer's, odd but valid") << Make([](TestEditRoundTrip *t) {
        return t->createForeign({{Key::ExchangeServer, QStringLiteral("mail.example.test")},
                                 {Key::Port, 443u},
                                 {Key::SecureConnection, true},
                                 {Key::SyncMail, true},
                                 {Key::SyncCalendar, true},
                                 {Key::ScheduleEnabled, true},
                                 {Key::PeakSchedule, 0}, // automatic
                                 {Key::OffPeakSchedule, -1},
                                 {Key::Status, int(defaultAccountStatus)},
                                 {Key::Type, MailMessageType},
                                 {Key::ServiceType, ServiceTypeValue}});
    });
    // Words where numbers belong, numbers no choice stands for, and a certificate that does not
    // exist. Opening and leaving must not replace them with defaults.
    QTest::newRow("another writer's, damaged") << Make([](TestEditRoundTrip *t) {
        return t->createForeign({{Key::ExchangeServer, QStringLiteral("mail.example.test")},
                                 {Key::Port, QStringLiteral("https")},
                                 {Key::ConflictPolicy, 7},
                                 {Key::EmailPastTime, 7},
                                 {Key::CalendarPastTime, QStringLiteral("soon")},
                                 {Key::Certificate, QStringLiteral("no-such-certificate")},
                                 {Key::Status, QStringLiteral("not a number")},
                                 {Key::Type, MailMessageType},
                                 {Key::ServiceType, ServiceTypeValue}});
    });
}

void TestEditRoundTrip::leftUnchanged()
{
    QFETCH(MakeAccount, make);
    const Accounts::AccountId id = make(this);
    QVERIFY(id != 0);
    const Dump before = dumpAccount(id);
    // An empty dump would make the comparison at the end meaningless.
    QVERIFY(!before.isEmpty());
    const QString identityBefore = identityDump(credentialsId(id));

    m_process = edit(id);
    QVERIFY(m_process);
    QVERIFY(leave());
    // The text itself is compared with an empty one, so a failure prints the keys and both of
    // their values.
    QCOMPARE(differences(before, dumpAccount(id)), QString());
    QCOMPARE(identityDump(credentialsId(id)), identityBefore);
    // Accounts written by createForeign() have no credentials, hence no secret to compare.
    if (credentialsId(id) != 0)
        QVERIFY(SignondTools::secretMatches(credentialsId(id), Password));
}

void TestEditRoundTrip::oneChange_data()
{
    QTest::addColumn<ChangeAccount>("change");
    QTest::addColumn<QStringList>("changed");
    using Change = ChangeAccount;
    // The row name is captured by value, as the inner function runs long after this table function
    // has returned.
    auto toggle = [](const QString &row) {
        return Change([row](TestEditRoundTrip *t) {
            t->page()->findChild<UnfoldableWidgetPage *>(row)->activationSwitch()->click();
        });
    };
    // The first entry is the row in the Accounts table, keyed by display name and provider as
    // dumpAccount() builds it. Switching the account off also reaches the services, the default
    // mail mark and the mail status.
    QTest::newRow("account switched off")
        << Change([](TestEditRoundTrip *t) { t->page()->findChild<MButton *>(QStringLiteral("accountSwitch"))->click(); })
        << QStringList {QStringLiteral("(account) john vel"), QStringLiteral("global enabled"),
                        QStringLiteral("velcalendar enabled"), QStringLiteral("velmail email/default"),
                        QStringLiteral("velmail enabled"), QStringLiteral("velmail status")};
    QTest::newRow("calendar switched off")
        << toggle(QStringLiteral("calendarNotesPage"))
        << QStringList {QStringLiteral("velmail calendar/default"), QStringLiteral("velmail sync/calendar"),
                        QStringLiteral("velmail sync/notes"), QStringLiteral("velmail sync/tasks")};
    // The mail status moves together with the switch, so two keys are expected for one click.
    QTest::newRow("mail switched off") << toggle(QStringLiteral("mailPage"))
                                       << QStringList {QStringLiteral("velmail status"),
                                                       QStringLiteral("velmail sync/mail")};
    QTest::newRow("schedule switched off")
        << Change([](TestEditRoundTrip *t) {
               // The schedule row is wrapped in a widget of its own, so its switch is reached
               // through section() and not by the shared toggle.
               t->page()->findChild<SyncScheduleWidget *>(QStringLiteral("syncScheduleWidget"))->section()->activationSwitch()->click();
           })
        << QStringList {QStringLiteral("velmail schedule/enabled")};
    QTest::newRow("mail page saved") << Change([](TestEditRoundTrip *t) {
        auto *child = t->openChild<MailChildAppPage>(QStringLiteral("mailPage"));
        // A failed QVERIFY leaves only this lambda. oneChange() checks for that once the lambda
        // has returned.
        QVERIFY(child);
        child->findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"))->setText(QStringLiteral("Office"));
        t->press(QStringLiteral("saveBtn"));
        // Save stores the change before the page closes, so coming back to the main page is the
        // sign that it went through.
        QTRY_COMPARE(t->m_process->window()->currentPage(), t->page());
    }) << QStringList {QStringLiteral("velmail email/email_box_name")};
    QTest::newRow("additional settings saved") << Change([](TestEditRoundTrip *t) {
        auto *child = t->openChild<AdditionalSyncSettingsChildAppPage>(QStringLiteral("additionalPage"));
        QVERIFY(child);
        child->findChild<MComboBox *>(QStringLiteral("syncMailCombo"))->setCurrentIndex(2); // a week
        t->press(QStringLiteral("saveBtn"));
        QTRY_COMPARE(t->m_process->window()->currentPage(), t->page());
    }) << QStringList {QStringLiteral("velmail email/past_time")};
    QTest::newRow("connection saved") << Change([](TestEditRoundTrip *t) {
        auto *child = t->openChild<ConnectionChildAppPage>(QStringLiteral("connectionPage"));
        QVERIFY(child);
        // A bare host name says nothing of port or security, so the server must be the only key
        // that changes.
        child->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"))->setText(QStringLiteral("eas.example.test"));
        t->press(QStringLiteral("saveBtn"));
        QTRY_COMPARE(t->m_process->window()->currentPage(), t->page());
    }) << QStringList {QStringLiteral("velmail connection/exchange_server")};
    QTest::newRow("password changed") << Change([](TestEditRoundTrip *t) {
        t->page()->findChild<MButton *>(QStringLiteral("changePasswordButton"))->click();
        // The dialog is looked up among the top-level widgets, not below the window.
        QTRY_VERIFY(visibleTopLevel<MDialog>(QStringLiteral("velCredentialDialog")));
        auto *dialog = visibleTopLevel<MDialog>(QStringLiteral("velCredentialDialog"));
        auto *field = dialog->findChild<MTextEditVkb *>(QStringLiteral("passwordTextEdit"));
        field->setFocus();
        QTRY_VERIFY(field->text().isEmpty()); // the first touch clears the placeholder
        QTest::keyClicks(field->editor(), NewPassword);
        dialog->findChild<MButton *>(QStringLiteral("saveButtonModel"))->click();
        // No server answers here: stored anyway, on the user's word.
        QTRY_VERIFY_WITH_TIMEOUT(visibleTopLevel<MDialog>(QStringLiteral("velPasswordUncheckedQuestion")), 40000);
        // Yes stores the password although no server could confirm it.
        visibleTopLevel<MDialog>(QStringLiteral("velPasswordUncheckedQuestion"))->button(M::YesButton)->click();
        QTRY_VERIFY(!visibleTopLevel<MDialog>(QStringLiteral("velCredentialDialog")));
    }) << QStringList {QStringLiteral("velmail time_stamp_password")};
}

void TestEditRoundTrip::oneChange()
{
    QFETCH(ChangeAccount, change);
    QFETCH(QStringList, changed);
    const Accounts::AccountId id = createOurs(true, true, false);
    QVERIFY(id != 0);
    {
        // Stored in another second than the edit's.
        Accounts::Manager manager;
        // The account is reopened with a manager of its own, limited to this block, so that
        // nothing of it remains when edit() starts.
        Accounts::Account *account = manager.account(id);
        account->selectService(manager.service(MailServiceName));
        // Set before the first dump is taken. A password saved within the same second as the
        // account would otherwise produce the same text, and the change would not show.
        account->setValue(Key::PasswordTimeStamp, QStringLiteral("Mon Jan 1 09:00:00 2024"));
        QVERIFY(account->syncAndBlock());
    }
    const Dump before = dumpAccount(id);
    const QString identityBefore = identityDump(credentialsId(id));
    m_process = edit(id);
    QVERIFY(m_process);
    change(this);
    // Checks made inside the row's function return from that function only. Without this line the
    // test would go on after a failed step.
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(leave());
    QCOMPARE(keysOf(differences(before, dumpAccount(id))), changed);
    // Holds for the password row as well: a new secret must not disturb the user name, caption,
    // methods, access list or owner.
    QCOMPARE(identityDump(credentialsId(id)), identityBefore);
    // The dump shows only the time stamp of a password change, as the secret itself is in signond.
    // So this row alone expects the new one there, and all others must still match the old.
    const bool passwordChanged = changed.contains(QStringLiteral("velmail time_stamp_password"));
    QVERIFY(SignondTools::secretMatches(credentialsId(id), passwordChanged ? NewPassword : Password));
}

void TestEditRoundTrip::cancelledChoicesAreNotSavedLater_data()
{
    QTest::addColumn<bool>("saveLater");
    // The second row opens the page again and saves it without touching anything, which would
    // bring out choices left over from the cancelled visit.
    QTest::newRow("left after Cancel") << false;
    QTest::newRow("saved on a later visit") << true;
}

void TestEditRoundTrip::cancelledChoicesAreNotSavedLater()
{
    QFETCH(bool, saveLater);
    const Accounts::AccountId id = createOurs(true, true, false);
    const Dump before = dumpAccount(id);
    m_process = edit(id);
    QVERIFY(m_process);
    auto *child = openChild<AdditionalSyncSettingsChildAppPage>(QStringLiteral("additionalPage"));
    QVERIFY(child);
    // Two lists are moved away from their stored entries, so a reset that covered only one of them
    // would be noticed.
    child->findChild<MComboBox *>(QStringLiteral("syncMailCombo"))->setCurrentIndex(3);
    child->findChild<MComboBox *>(QStringLiteral("syncCalendarCombo"))->setCurrentIndex(3);
    press(QStringLiteral("cancelButton"));
    QTRY_COMPARE(m_process->window()->currentPage(), page());
    if (saveLater) {
        // The very same page object comes back, with its lists still in it. It has to be filled
        // from the record again on each visit, or the cancelled entry 3 would still be selected.
        QCOMPARE(openChild<AdditionalSyncSettingsChildAppPage>(QStringLiteral("additionalPage")), child);
        QCOMPARE(child->findChild<MComboBox *>(QStringLiteral("syncMailCombo"))->currentIndex(), 1); // 3 days
        press(QStringLiteral("saveBtn"));
        QTRY_COMPARE(m_process->window()->currentPage(), page());
    }
    QVERIFY(leave());
    // Empty for both rows: a Save on the second visit has nothing to report.
    QCOMPARE(differences(before, dumpAccount(id)), QString());
}

void TestEditRoundTrip::editsSurviveTheCertificatePage_data()
{
    // The name of the button that ends the visit to the connection page. The steps before it are
    // the same in both rows.
    QTest::addColumn<QString>("finish");
    QTest::addColumn<QStringList>("changed");
    QTest::newRow("saved") << QStringLiteral("saveBtn")
                           << QStringList {QStringLiteral("velmail certificate"),
                                           QStringLiteral("velmail connection/exchange_server")};
    // Cancel on the connection page drops the typed server and the chosen certificate together.
    QTest::newRow("cancelled") << QStringLiteral("cancelButton") << QStringList();
}

void TestEditRoundTrip::editsSurviveTheCertificatePage()
{
    QFETCH(QString, finish);
    QFETCH(QStringList, changed);
    const Accounts::AccountId id = createOurs(true, false, false);
    const Dump before = dumpAccount(id);
    m_process = edit(id);
    QVERIFY(m_process);
    auto *connection = openChild<ConnectionChildAppPage>(QStringLiteral("connectionPage"));
    QVERIFY(connection);
    auto *server = connection->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"));
    // Typed but not saved: this text exists only in the field while the certificate page is in
    // front.
    server->setText(QStringLiteral("typed.example.test"));

    // To the certificate page and back with a choice.
    QTest::mouseClick(connection->findChild<UnfoldableWidgetPage *>(QStringLiteral("certificateWidget"))->titleItem(),
                      Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<CertificateChildAppPage *>(m_process->window()->currentPage()));
    auto *certificates = qobject_cast<CertificateChildAppPage *>(m_process->window()->currentPage());
    // The signals are sent by hand, first the choice and then the way back, so the test needs no
    // certificate in any store.
    Q_EMIT certificates->certificateChosen(QStringLiteral("chosen-certificate"));
    Q_EMIT certificates->backButtonClicked();
    QTRY_COMPARE(m_process->window()->currentPage(), connection);
    // Coming back must not fill the page from the record again, which would lose what was typed.
    QCOMPARE(server->text(), QStringLiteral("typed.example.test"));
    // Pending until the connection page is saved.
    QVERIFY(!static_cast<VelAccountSetupContext *>(m_process->setupContext())->settings.holds(Key::Certificate));

    press(finish);
    QTRY_COMPARE(m_process->window()->currentPage(), page());
    QVERIFY(leave());
    QCOMPARE(keysOf(differences(before, dumpAccount(id))), changed);
}

void TestEditRoundTrip::refusedSaveChangesNothing()
{
    const Accounts::AccountId id = createOurs(true, false, false);
    const Dump before = dumpAccount(id);
    m_process = edit(id);
    QVERIFY(m_process);
    auto *context = static_cast<VelAccountSetupContext *>(m_process->setupContext());
    auto *mail = openChild<MailChildAppPage>(QStringLiteral("mailPage"));
    QVERIFY(mail);
    // The mailbox name may not be empty, so this makes the Save one that the check refuses.
    mail->findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"))->setText(QString());
    press(QStringLiteral("saveBtn"));
    QTRY_VERIFY(visible<MBanner>(m_process->window(), QStringLiteral("velErrorBanner")));
    QCOMPARE(m_process->window()->currentPage(), mail);
    // The refused value must not stay in the context's record either, or leaving would try to
    // store it.
    QVERIFY(!context->settings.holds(Key::EmailBoxName));

    press(QStringLiteral("cancelButton"));
    QTRY_COMPARE(m_process->window()->currentPage(), page());
    QVERIFY(leave()); // nothing left behind that the check refuses
    QCOMPARE(differences(before, dumpAccount(id)), QString());
}

void TestEditRoundTrip::failedWriteOnLeavingIsNoSuccess()
{
    const Accounts::AccountId id = createOurs(true, false, false);
    const Dump before = dumpAccount(id);
    m_process = edit(id);
    QVERIFY(m_process);
    // The switch changes the pending settings, and the write comes when the user leaves. The
    // database can therefore be made to refuse after the click.
    page()->findChild<UnfoldableWidgetPage *>(QStringLiteral("mailPage"))->activationSwitch()->click();

    // The database refuses every write of the account's settings.
    QVERIFY(sql(RefuseWrites));
    // leave() is not used here: it would wait 20 seconds for a signal that must not come.
    QSignalSpy quitting(m_process.get(), &AccountsUI::ProviderPluginProcess::quitting);
    m_process->window()->findChild<QAbstractButton *>(QStringLiteral("mBackButton"))->click();
    // The failure has to be shown to the user, with the main page still in front and the process
    // still running.
    QTRY_VERIFY(visible<MBanner>(m_process->window(), QStringLiteral("velErrorBanner")));
    QCOMPARE(m_process->window()->currentPage(), page());
    QVERIFY(quitting.isEmpty());
    QVERIFY(m_process->changesUnstored()); // ended now, the exit status would say so
    // The refused write must leave nothing half done: the dump is still the one from before.
    QCOMPARE(differences(before, dumpAccount(id)), QString());

    // Once the database takes it, leaving stores and ends.
    QVERIFY(sql(AllowWrites));
    // The same pending change is tried again without a second click on the switch, so it must have
    // been kept after the failure.
    QVERIFY(leave());
    QVERIFY(!m_process->changesUnstored());
    QCOMPARE(keysOf(differences(before, dumpAccount(id))),
             QStringList({QStringLiteral("velmail status"), QStringLiteral("velmail sync/mail")}));
}

// Another program holds the database locked while a page saves: the window
// goes on, Cancel takes the change back, and once the lock is gone nothing
// of the cancelled change is stored; a later Save is.
// The read-back helper is broken (here: missing): a Save says so, with its
// own words, and stays; once it is back, the same Save goes.
void TestEditRoundTrip::readBackThatCannotRunIsSaid()
{
    const Accounts::AccountId id = createOurs(true, false, false);
    m_process = edit(id);
    QVERIFY(m_process);
    auto *mail = openChild<MailChildAppPage>(QStringLiteral("mailPage"));
    QVERIFY(mail);
    mail->findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"))->setText(QStringLiteral("Checked"));
    QTemporaryDir dir;
    // The directory exists but the file in it does not, so the helper cannot be started. The
    // process object lives in this program, so setting the variable here is enough for it to see
    // it.
    qputenv("VEL_READBACK", dir.filePath(QStringLiteral("none")).toUtf8());
    press(QStringLiteral("saveBtn"));
    QTRY_VERIFY(visible<MBanner>(m_process->window(), QStringLiteral("velErrorBanner")));
    // The text is checked because other failures use the same banner; this one has words of its
    // own.
    QCOMPARE(visible<MBanner>(m_process->window(), QStringLiteral("velErrorBanner"))->title(),
             qtTrId("qtn_asnc::settings_check_failed"));
    // The typed name stays on the page, which is what lets the second press below succeed without
    // typing again.
    QCOMPARE(m_process->window()->currentPage(), mail);

    // The variable belongs to the whole test program, so it has to go before the retry and before
    // the tests that follow.
    qunsetenv("VEL_READBACK");
    press(QStringLiteral("saveBtn"));
    QTRY_COMPARE_WITH_TIMEOUT(m_process->window()->currentPage(), page(), 20000);
    // A dump value is the type, a blank and the stored text in its quotes.
    QCOMPARE(dumpAccount(id).value(QStringLiteral("velmail email/email_box_name")), QStringLiteral("s 'Checked'"));
}

// Follows one write through a locked database: Save starts it, the interface keeps running, Cancel
// returns at once, and after the release the database ends up as it was.
void TestEditRoundTrip::lockedDatabase()
{
    const Accounts::AccountId id = createOurs(true, false, false);
    const Dump before = dumpAccount(id);
    m_process = edit(id);
    QVERIFY(m_process);
    DatabaseLock lock;
    // Taken after the process has opened the account and before Save, so it is the write that
    // meets the lock.
    QVERIFY(lock.hold());

    auto *mail = openChild<MailChildAppPage>(QStringLiteral("mailPage"));
    QVERIFY(mail);
    mail->findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"))->setText(QStringLiteral("Cancelled"));
    // Counts the writes this account object completes; the figure is needed after the lock is
    // released.
    QSignalSpy synced(m_process->account(), &Accounts::Account::synced);
    press(QStringLiteral("saveBtn"));
    // True right after the click: the write is under way in the background and press() has already
    // returned.
    QVERIFY(page()->isWriting());
    QVERIFY(page()->isProgressIndicatorVisible());

    // The event loop runs on: a 20 ms timer keeps its time.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    int ticks = 0;
    QTimer timer;
    // Each tick measures the time since the one before and keeps the longest. Had the write
    // blocked the event loop for three seconds, one gap would come out near 3000 ms, however
    // punctual the other ticks were.
    connect(&timer, &QTimer::timeout, this, [&] {
        longestGap = qMax(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
        ++ticks;
    });
    timer.start(20);
    // 25 ticks at 20 ms take about half a second, long enough for the write to be waiting on the
    // lock while they are counted.
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 25, 20000);
    // A wide limit against 20 ms, so that a busy machine does not fail the test while a blocking
    // call of a second or more still does.
    QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
    QVERIFY(page()->isWriting()); // still waiting for the database
    QCOMPARE(m_process->window()->currentPage(), mail);

    press(QStringLiteral("cancelButton"));
    // The lock is still held here, so Cancel cannot have waited for the database.
    QTRY_COMPARE(m_process->window()->currentPage(), page());
    QVERIFY(!page()->isProgressIndicatorVisible());

    // The lock goes: the write that waited lands, and is written over.
    QVERIFY(lock.release());
    // Two writes have to finish: the first, already under way, stores the cancelled name, and the
    // second puts the old one back. Looking after the first would find the cancelled name in the
    // database.
    QTRY_COMPARE_WITH_TIMEOUT(synced.count(), 2, 20000);
    QCOMPARE(differences(before, dumpAccount(id)), QString());

    // And now a Save is stored.
    mail = openChild<MailChildAppPage>(QStringLiteral("mailPage"));
    QVERIFY(mail);
    // The page shows the stored name again and not the cancelled one.
    QCOMPARE(mail->findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"))->text(), QStringLiteral("Work"));
    mail->findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"))->setText(QStringLiteral("Saved"));
    press(QStringLiteral("saveBtn"));
    QTRY_COMPARE_WITH_TIMEOUT(m_process->window()->currentPage(), page(), 20000);
    // The dump from before the lock is still the measure, so this also shows that nothing of the
    // cancelled visit came along with the later Save.
    QCOMPARE(keysOf(differences(before, dumpAccount(id))), QStringList {QStringLiteral("velmail email/email_box_name")});
}

// Deep in the settings the title says where the user is: the row's title.
void TestEditRoundTrip::childPagesTitledByTheirRow()
{
    m_process = edit(createOurs(true, true, false));
    QVERIFY(m_process);
    // Collected so that the titles can also be compared with one another at the end.
    QStringList titles;
    // The calendar row hands over to the calendar application.
    for (const char *row : {"mailPage", "syncScheduleWidget", "additionalPage", "connectionPage"}) {
        auto *unfoldable = page()->findChild<UnfoldableWidgetPage *>(QLatin1String(row));
        // The schedule's name belongs to a SyncScheduleWidget, so the search above does not yield
        // its row; the row is the section inside that widget.
        if (auto *schedule = page()->findChild<SyncScheduleWidget *>(QLatin1String(row)))
            unfoldable = schedule->section();
        QVERIFY2(unfoldable, row);
        QTest::mouseClick(unfoldable->titleItem(), Qt::LeftButton);
        QTRY_VERIFY2(m_process->window()->currentPage() != page(), row);
        MApplicationPage *child = m_process->window()->currentPage();
        QCOMPARE(child->title(), unfoldable->titleItem()->title());
        titles << child->title();
        // The connection page leads one level deeper. The certificate page is opened and closed
        // from here, and the connection page must be in front again before the step back below.
        if (qstrcmp(row, "connectionPage") == 0) {
            auto *certificateRow = child->findChild<UnfoldableWidgetPage *>(QStringLiteral("certificateWidget"));
            QTest::mouseClick(certificateRow->titleItem(), Qt::LeftButton);
            QTRY_VERIFY(qobject_cast<CertificateChildAppPage *>(m_process->window()->currentPage()));
            QCOMPARE(m_process->window()->currentPage()->title(), certificateRow->titleItem()->title());
            Q_EMIT m_process->window()->currentPage()->backButtonClicked();
            QTRY_COMPARE(m_process->window()->currentPage(), child);
        }
        Q_EMIT child->backButtonClicked();
        QTRY_COMPARE(m_process->window()->currentPage(), page());
    }
    titles.removeDuplicates();
    // Four different titles for four rows. Titles that were all blank would pass each comparison
    // with their row and fail here.
    QCOMPARE(titles.size(), 4);
}

void TestEditRoundTrip::damagedValuesShownAsTheyAre_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("port, not a number") << Key::Port << QVariant(QStringLiteral("https"));
    QTest::newRow("port, out of range") << Key::Port << QVariant(70000);
    QTest::newRow("port, zero") << Key::Port << QVariant(0);
    QTest::newRow("conflict policy, unknown") << Key::ConflictPolicy << QVariant(7);
    // An invalid QVariant stands for a key that is not stored at all.
    QTest::newRow("conflict policy, absent") << Key::ConflictPolicy << QVariant();
    QTest::newRow("certificate, unknown") << Key::Certificate << QVariant(QStringLiteral("no-such-certificate"));
}

void TestEditRoundTrip::damagedValuesShownAsTheyAre()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // A valid account to start from, in which one key is replaced or removed, so that what the
    // page shows can be put down to that key.
    Settings mail {{Key::ExchangeServer, QStringLiteral("mail.example.test")},
                   {Key::Port, 443},
                   {Key::ConflictPolicy, 1}};
    if (value.isValid())
        mail[key] = value;
    else
        mail.remove(key);
    const Accounts::AccountId id = createForeign(mail);
    QVERIFY(id != 0);
    const Dump before = dumpAccount(id);
    m_process = edit(id);
    QVERIFY(m_process);
    auto *connection = openChild<ConnectionChildAppPage>(QStringLiteral("connectionPage"));
    QVERIFY(connection);
    ConnectionWidPage *panel = connection->panel();
    if (key == Key::Port) {
        // A port that is no usable number leaves the field empty with a prompt to fill it in. The
        // page does not put a default there, which would look like the stored value.
        QCOMPARE(panel->portText(), QString());
        QCOMPARE(connection->findChild<MTextEditVkb *>(QStringLiteral("portTextEdit"))->prompt(),
                 qtTrId("qtn_mail::fill_in_port_infobanner"));
    } else if (key == Key::ConflictPolicy) {
        // No entry is selected, for an unknown policy as for an absent one, so the user is not
        // shown a policy the account does not have.
        QCOMPARE(panel->conflictPolicy(), -1);
    } else {
        // The row says that the certificate is unknown and does not pass it off as no certificate.
        QCOMPARE(connection->findChild<UnfoldableWidgetPage *>(QStringLiteral("certificateWidget"))
                     ->titleItem()
                     ->subtitle(),
                 qtTrId("qtn_certman::certificate_unknown"));
    }
    // Saved with another change, the damaged value stays as it is.
    connection->findChild<MTextEditVkb *>(QStringLiteral("serverTextEdit"))->setText(QStringLiteral("eas.example.test"));
    // The port or policy left unset on the page must not hold up a Save that changes something
    // else.
    press(QStringLiteral("saveBtn"));
    QTRY_COMPARE(m_process->window()->currentPage(), page());
    QVERIFY(leave());
    QCOMPARE(keysOf(differences(before, dumpAccount(id))),
             QStringList {QStringLiteral("velmail connection/exchange_server")});
}

QTEST_MAIN(TestEditRoundTrip)
#include "tst_editroundtrip.moc"
