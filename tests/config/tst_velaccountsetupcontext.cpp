// SPDX-License-Identifier: LGPL-2.1-or-later
// Storing against the real accounts database (private folder) and the real
// signond (private session bus).
#include <storedvalues.h>
#include <velaccountsetupcontext.h>

#include <Accounts/AccountService>
#include <Accounts/Manager>
#include <SignOn/AuthSession>
#include <SignOn/Identity>
#include <accountsynchandler.h>
#include <localcontactsseed.h>
#include <logcapture.h>
#include <recordingfeedback.h>
#include <storedaccounts.h>
#include <serviceselectionguard.h>
#include <signondtools.h>
#include <syncengineclient.h>
#include <testaccounts.h>
#include <velinterruptedstores.h>
#include <translationpackages.h>

#include <QtDBus>
#include <QtTest>

#include <csignal>

#include <functional>
#include <memory>

using namespace VelUtils;
using namespace SignondTools;

// Lets a QVariant carry the enum, which the tests need to take the state out of a QSignalSpy with
// value<AccountsUI::SyncState>().
Q_DECLARE_METATYPE(AccountsUI::SyncState)

namespace {

// passwordStaysOutOfDatabaseAndLog() searches the log lines and the raw database bytes for this
// text, so it must be something that cannot turn up there by chance.
const QString Password = QStringLiteral("s3cr3t-Pa55-word");

// Sends a request to signond with `request` and runs the event loop until
// the caller's own answer handler quits `loop`, `sender` reports an error,
// or 10 s have passed.
template <typename Sender>
void awaitSignond(Sender *sender, QEventLoop &loop, const std::function<void()> &request)
{
    // `loop` is the receiver of both connections, so they end with it: an error or a time-out that
    // comes after the caller has returned reaches nothing.
    QObject::connect(sender, &Sender::error, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // The connections come before the request. A quit() before exec() has no effect, so the answer
    // must arrive through the event loop. This function does not say how the wait ended; callers
    // see that from what their own handler set.
    request();
    loop.exec();
}

struct IdentityReading
{
    // Stays false after an error or a time-out, which tells a missing identity from one whose
    // fields are empty.
    bool found = false;
    SignOn::IdentityInfo info;
};

IdentityReading readIdentity(quint32 id)
{
    IdentityReading reading;
    // existingIdentity() needs an id other than 0; the callers check theirs before they come here.
    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::existingIdentity(id));
    QEventLoop loop;
    QObject::connect(identity.get(), &SignOn::Identity::info, &loop, [&](const SignOn::IdentityInfo &info) {
        reading.found = true;
        reading.info = info;
        loop.quit();
    });
    awaitSignond(identity.get(), loop, [&] { identity->queryInfo(); });
    return reading;
}



} // namespace

// The tests share one accounts manager and one recording feedback, and run in the order of the
// slots below. That order matters: the last ones stop or kill the signond that all the others use.
class TestVelAccountSetupContext : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void newAccount_data();
    void newAccount();
    void passwordStaysOutOfDatabaseAndLog();
    void oauthAccountForSyncEngines();
    void syncEngineReadsAuthData_data();
    void syncEngineReadsAuthData();
    void failedValidationWritesNothing();
    void defaultCalendarMovesToNewAccount();
    void statusFlags_data();
    void statusFlags();
    void existingAccount_data();
    void existingAccount();
    void existingAccountDefaultSender_data();
    void existingAccountDefaultSender();
    void settingStoreWritesListedKeysOnly();
    void importLocalContacts_data();
    void importLocalContacts();
    void syncHandlerOutcome_data();
    void syncHandlerOutcome();
    void secondStoreWhileOneIsUnderWay();
    void orphanIdentitiesRemoved();
    // Stops signond for a while, then lets it go on.
    void lateSsoAnswerLeavesNoIdentity();
    // These kill signond, which leaves it unreliable for the rest of the
    // process (the client library does not always reach the next one): last.
    void silentSsoFailsTheStore();
    // Has to stay the very last: it changes the environment the session bus gives to services it
    // starts, and does not change it back, so a signond started later could not open its storage.
    void ssoErrorFailsTheStore();

private:
    std::unique_ptr<VelAccountSetupContext> newContext();
    std::unique_ptr<VelAccountSetupContext> existingContext(Accounts::AccountId id);
    // With the default domain, signond's user name for the account becomes "CORP/john". The record
    // gets no Key::Enabled here; tests that need an enabled account set it themselves.
    static void fillSignIn(SettingsRecord &settings, const QString &domain = QStringLiteral("CORP"));
    static VelOAuthGrant testGrant(const QByteArray &tag);
    Accounts::AccountId storeNew(const QString &username, const Settings &extra = {});
    bool store(VelAccountSetupContext &context);
    QString mailValue(Accounts::AccountId id, const QString &key);

    std::unique_ptr<Accounts::Manager> m_manager;
    RecordingFeedback m_feedback; // what storing shows
};

void TestVelAccountSetupContext::initTestCase()
{
    // Tests compare the recorded banners with qtTrId(), which gives back the bare id when no
    // translation is loaded, so the packages must be there first.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    // QSignalSpy can record an argument only if its type is known to the meta-type system at run
    // time. Both enums are therefore registered before any test makes a spy.
    qRegisterMetaType<AccountsUI::SyncState>("AccountsUI::SyncState");
    qRegisterMetaType<AccountsUI::ErrorCode>("AccountsUI::ErrorCode");
}

void TestVelAccountSetupContext::init()
{
    TestAccounts::removeAll();
    // One manager for the whole run, as a plug-in process has: managers made
    // and dropped in turn can close the database file late, which drops the
    // locks of the one in use.
    if (!m_manager)
        m_manager = std::make_unique<Accounts::Manager>();
    // The feedback outlives each test, so its records are emptied here. An invalid answer stands
    // for a question closed unanswered, as in the rows of importLocalContacts().
    m_feedback.errors.clear();
    m_feedback.questions.clear();
    m_feedback.answer = QVariant();
}

void TestVelAccountSetupContext::cleanup()
{
}

std::unique_ptr<VelAccountSetupContext> TestVelAccountSetupContext::newContext()
{
    // The new account exists only in memory until it is stored, which is why
    // failedValidationWritesNothing() can expect an empty account list after calling this.
    Accounts::Account *account = m_manager->createAccount(ProviderName);
    // QVERIFY returns without a value and cannot be used in a function that returns one, so a
    // refusal ends the whole run here.
    if (!account)
        qFatal("the accounts database refused a new account: %s", qPrintable(m_manager->lastError().message()));
    auto context = std::make_unique<VelAccountSetupContext>(account, AccountsUI::CreateNew);
    context->setFeedback(&m_feedback);
    return context;
}

std::unique_ptr<VelAccountSetupContext> TestVelAccountSetupContext::existingContext(Accounts::AccountId id)
{
    auto context = std::make_unique<VelAccountSetupContext>(m_manager->account(id), AccountsUI::EditExisting);
    context->setFeedback(&m_feedback);
    return context;
}

void TestVelAccountSetupContext::fillSignIn(SettingsRecord &settings, const QString &domain)
{
    settings.set(Key::EmailAddress, QStringLiteral("john@example.com"));
    settings.set(Key::Password, Password);
    settings.set(Key::Username, QStringLiteral("john"));
    settings.set(Key::Domain, domain);
}

bool TestVelAccountSetupContext::store(VelAccountSetupContext &context)
{
    return StoredAccounts::store(context);
}

// Stores through the shared manager and gives the new id, or 0 on failure, which callers check.
// `extra` is applied last and so wins over the sign-in values: {SyncContacts, false} is stored
// just as given.
Accounts::AccountId TestVelAccountSetupContext::storeNew(const QString &username, const Settings &extra)
{
    SettingsRecord settings;
    fillSignIn(settings);
    settings.set(Key::Username, username);
    settings.set(Key::Enabled, true);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        settings.set(it.key(), it.value());
    return StoredAccounts::storeNew(m_manager.get(), settings.values(), &m_feedback);
}

QString TestVelAccountSetupContext::mailValue(Accounts::AccountId id, const QString &key)
{
    // Read by another process: what is on disk, not what is pending.
    return TestAccounts::storedValue(id, MailServiceName, key);
}

void TestVelAccountSetupContext::newAccount_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("otherEnabledMailAccount");
    QTest::addColumn<QString>("ssoUser");
    QTest::addColumn<bool>("preferredSender");

    // The user name at signond is the domain, a slash and the name. The slash stays when the
    // domain is empty: "CORP" gives "CORP/john", an empty one gives "/john".
    QTest::newRow("first account, with domain") << QStringLiteral("CORP") << false << QStringLiteral("CORP/john")
                                                << true;
    QTest::newRow("first account, no domain") << QString() << false << QStringLiteral("/john") << true;
    QTest::newRow("another enabled e-mail account") << QStringLiteral("CORP") << true
                                                    << QStringLiteral("CORP/john") << false;
}

void TestVelAccountSetupContext::newAccount()
{
    QFETCH(QString, domain);
    QFETCH(bool, otherEnabledMailAccount);
    QFETCH(QString, ssoUser);
    QFETCH(bool, preferredSender);

    // storeNew() sets Key::Enabled, which makes this the enabled rival that keeps the new account
    // from becoming the preferred sender.
    if (otherEnabledMailAccount)
        QVERIFY(storeNew(QStringLiteral("other")) != 0);

    auto context = newContext();
    fillSignIn(context->settings, domain);
    context->settings.set(Key::Enabled, true);
    context->settings.set(Key::SyncContacts, true);
    context->settings.set(Key::GalEnabled, true);
    QVERIFY(store(*context));

    Accounts::Account *account = context->account();
    const Accounts::AccountId id = account->id();
    QVERIFY(id != 0);

    // Global scope.
    account->selectService();
    QCOMPARE(account->valueAsString(Key::Domain), domain);
    QCOMPARE(account->valueAsString(Key::Username), QStringLiteral("john"));
    QCOMPARE(account->displayName(), QStringLiteral("john"));
    QCOMPARE(account->valueAsBool(Key::GalEnabled), true);
    // The sync target is built from the account's id: account 7 has "Vel#7".
    QCOMPARE(account->valueAsString(Key::SyncTarget), QStringLiteral("Vel#%1").arg(id));
    QVERIFY(account->enabled());

    // Mail service: the record but the password and the GAL switch.
    const Accounts::Service mail = context->getVelService(MailServiceType, MailServiceName);
    // From here on reads and contains() are about the mail service. The checks above and below use
    // the same Account object, so each group must select its own scope first.
    account->selectService(mail);
    QVERIFY(account->enabled());
    QCOMPARE(account->valueAsString(Key::EmailAddress), QStringLiteral("john@example.com"));
    QCOMPARE(account->valueAsString(Key::UriPath), DefaultUriPath);
    QVERIFY(!account->contains(Key::Password));
    QVERIFY(!account->contains(Key::GalEnabled));
    QCOMPARE(account->valueAsBool(Key::ContactsAccount), true);
    QCOMPARE(account->valueAsInt(Key::Type), MailMessageType);
    QCOMPARE(account->valueAsString(Key::ServiceType), ServiceTypeValue);
    // The time depends on when the test runs, so only its form is checked: text that Qt::TextDate
    // can parse back.
    QVERIFY(QDateTime::fromString(account->valueAsString(Key::PasswordTimeStamp), Qt::TextDate).isValid());
    QCOMPARE(account->valueAsBool(Key::EmailDefault), preferredSender);
    // Only the preferred sender bit may differ between the rows. It is masked out of the default
    // status and every other bit must be as it was.
    const quint64 expected = preferredSender ? defaultAccountStatus
                                             : (defaultAccountStatus & ~QMailAccount::PreferredSender);
    QCOMPARE(account->valueAsUInt64(Key::Status), expected);

    // Calendar service.
    account->selectService(context->getVelService(CalendarServiceType, CalendarServiceName));
    // The record never set Key::SyncCalendar, so this also pins down what a missing calendar
    // switch leads to: an enabled service.
    QVERIFY(account->enabled());

    // The SSO identity.
    account->selectService(mail);
    // The calendar service was selected a moment ago, so mail had to be chosen again before this
    // read. The id must not be 0 before it goes to readIdentity().
    const quint32 credentialsId = account->valueAsUInt64(Key::CredentialsId);
    QVERIFY(credentialsId != 0);
    const IdentityReading identity = readIdentity(credentialsId);
    QVERIFY(identity.found);
    QCOMPARE(identity.info.userName(), ssoUser);
    QCOMPARE(identity.info.caption(), ProviderName);
    QCOMPARE(identity.info.methods(), QList<QString>{SsoMethod});
    QCOMPARE(identity.info.accessControlList(), QStringList{SsoAccessToken});
    QVERIFY(secretMatches(credentialsId, Password));

    // On disk, the sync target too (it holds the id, known only after a first save).
    {
        QCOMPARE(TestAccounts::storedValue(id, QString(), Key::SyncTarget), QStringLiteral("Vel#%1").arg(id));
    }

    // Another process sees it on disk.
    QProcess agTool;
    // ag-tool takes the account id, the service and the key with its type in front. Its output is
    // searched below rather than compared whole, since it may hold more than the value, such as a
    // line end.
    agTool.start(QStringLiteral("ag-tool"), {QStringLiteral("get-service"), QString::number(id), MailServiceName,
                                             QStringLiteral("string:connection/uri_path")});
    QVERIFY(agTool.waitForFinished());
    QVERIFY2(agTool.readAllStandardOutput().contains("/Microsoft-Server-ActiveSync"), "ag-tool did not see the account");
}

void TestVelAccountSetupContext::passwordStaysOutOfDatabaseAndLog()
{
    QStringList log;
    bool stored = false;
    {
        // The capture covers storing and settingStore(), and its lines are copied out before it
        // goes. The checks come after the block, so that nothing they print is part of what they
        // examine.
        LogCapture capture;
        auto context = newContext();
        fillSignIn(context->settings);
        stored = store(*context);
        // The settings page may list "password" among changed keys: still not written.
        context->settingStore({Key::Password, Key::Username});
        // Changes to an account stay in memory until they are synced. Without this, something
        // still pending would be missing from the database bytes searched below.
        context->account()->syncAndBlock();
        log = capture.lines();
    }
    QVERIFY(stored);
    // An empty log would let the loop below pass without having looked at anything. The check on
    // databaseBytes() guards the other search in the same way.
    QVERIFY(!log.isEmpty());
    for (const QString &line : qAsConst(log))
        QVERIFY2(!line.contains(Password), qPrintable(line));
    QVERIFY(!databaseBytes().isEmpty());
    QVERIFY2(!databaseBytes().contains(Password.toUtf8()), "the password reached the accounts database");
}

// A finished sign-in's grant, its tokens named after `tag`.
VelOAuthGrant TestVelAccountSetupContext::testGrant(const QByteArray &tag)
{
    // The tag keeps grants apart: "Q1" gives "access-token-Q1" and "refresh-token-Q1", so a test
    // can tell which sign-in an answer belongs to. The access token runs out an hour from now, so
    // it is still valid while the test asks for it.
    VelOAuthGrant grant;
    grant.clientId = QStringLiteral("app-1");
    grant.scope = QStringLiteral("EAS.AccessAsUser.All offline_access");
    grant.tokenEndpoint = QUrl(QStringLiteral("https://login.example.test/api/oidc/token"));
    grant.accessToken = "access-token-" + tag;
    grant.refreshToken = "refresh-token-" + tag;
    grant.expiresInSeconds = 3600;
    grant.receivedAt = QDateTime::currentSecsSinceEpoch();
    return grant;
}

// An account that signs in with OAuth: no password, the tokens kept by
// signond's plugin (never in the database or the log), and what a sync
// engine reads (Accounts::AuthData) leads it to the access token.
void TestVelAccountSetupContext::oauthAccountForSyncEngines()
{
    const VelOAuthGrant grant = testGrant("Q1");

    QStringList log;
    Accounts::AccountId id = 0;
    {
        LogCapture capture;
        auto context = newContext();
        // Only the address and the grant are given, with no password, user name or domain, so this
        // also shows that such a record passes the store's check.
        context->settings.set(Key::EmailAddress, QStringLiteral("john@example.com"));
        context->setOAuthGrant(grant);
        QVERIFY(store(*context));
        id = context->account()->id();
        log = capture.lines();
    }
    QCOMPARE(TestAccounts::storedValue(id, QString(), Key::AuthMethod), QStringLiteral("veloauth2"));
    // Parameters for the sign-in are stored one key each: the Key::AuthParameters prefix followed
    // by the parameter's name.
    QCOMPARE(TestAccounts::storedValue(id, QString(), Key::AuthParameters + QStringLiteral("ClientId")),
             QStringLiteral("app-1"));
    // Both tokens are looked for in both places. The database is searched as bytes, while log
    // lines are text and need the conversion.
    for (const QByteArray &secret : {grant.accessToken, grant.refreshToken}) {
        QVERIFY2(!databaseBytes().contains(secret), "a token reached the accounts database");
        for (const QString &line : qAsConst(log))
            QVERIFY2(!line.contains(QString::fromLatin1(secret)), qPrintable(line));
    }

    // A sync engine, through the standard AuthData chain.
    Accounts::Account *account = m_manager->account(id);
    Accounts::AccountService mail(account, account->services(QStringLiteral("e-mail")).value(0));
    const Accounts::AuthData auth = mail.authData();
    QCOMPARE(auth.method(), QStringLiteral("veloauth2"));
    QCOMPARE(auth.mechanism(), QStringLiteral("web_server"));
    const quint32 credentials = auth.credentialsId();
    QVERIFY(credentials != 0);
    // Asks anew on every call instead of keeping a token, so the second use, after the second
    // sign-in, shows what signond holds by then.
    auto accessToken = [account] { return SyncEngineClient::askToken(account).accessToken; };
    QCOMPARE(accessToken(), grant.accessToken);
    const ServiceSelectionGuard keep(account);
    // credentialsId() is read from `account` further down, and must be read with the mail service
    // selected to be compared with what the AuthData gave.
    account->selectService(mail.service());

    // Signed in again on the settings page: the same identity, new tokens.
    VelOAuthGrant again = grant;
    // Everything but the tokens stays as in the first grant, so a different answer later can only
    // come from the new tokens.
    again.accessToken = "access-token-Q2";
    again.refreshToken = "refresh-token-Q2";
    {
        auto context = existingContext(id);
        context->setOAuthGrant(again);
        QVERIFY(store(*context));
    }
    // The account must go on naming the same identity. A new sign-in replaces what that identity
    // holds, not the identity.
    QCOMPARE(account->credentialsId(), credentials);
    QCOMPARE(accessToken(), again.accessToken);
    QVERIFY(!databaseBytes().contains(again.refreshToken));
}

// What a standard sync engine reads (Accounts::AuthData: credentialsId(),
// method(), mechanism(), parameters()) gets it signed in, for the mail and
// the calendar service alike: a token for an OAuth account, the password
// for one that signs in with a password. An account stored by an earlier
// version (a signed integer in the mail service only) works after one edit.
void TestVelAccountSetupContext::syncEngineReadsAuthData_data()
{
    QTest::addColumn<bool>("oauth");
    QTest::addColumn<QString>("serviceType");
    QTest::addColumn<bool>("storedBefore");
    // Two ways to sign in, two services and two histories give eight rows, with tags such as
    // "password, e-mail" and "OAuth, calendar, stored before, edited once".
    for (const bool oauth : {false, true}) {
        for (const char *type : {"e-mail", "calendar"}) {
            QTest::addRow("%s, %s", oauth ? "OAuth" : "password", type) << oauth << QString::fromLatin1(type) << false;
            QTest::addRow("%s, %s, stored before, edited once", oauth ? "OAuth" : "password", type)
                << oauth << QString::fromLatin1(type) << true;
        }
    }
}

void TestVelAccountSetupContext::syncEngineReadsAuthData()
{
    QFETCH(bool, oauth);
    QFETCH(QString, serviceType);
    QFETCH(bool, storedBefore);

    const VelOAuthGrant grant = testGrant("A1");
    Accounts::AccountId id = 0;
    {
        auto context = newContext();
        // The OAuth rows get a password in the record too. The grant is set after it, and the
        // answer must still be a token.
        fillSignIn(context->settings);
        context->settings.set(Key::Enabled, true);
        if (oauth)
            context->setOAuthGrant(grant);
        QVERIFY(store(*context));
        id = context->account()->id();
    }
    Accounts::Account *account = m_manager->account(id);
    if (storedBefore) {
        // As an earlier version left it: an int in the mail service only,
        // no sign-in keys for a password.
        const quint32 identity = account->valueAsUInt64(Key::CredentialsId);
        {
            const ServiceSelectionGuard keep(account);
            account->selectService();
            // Without this key in the account's own scope, only the mail service leads to the
            // identity, and a sync engine for the calendar finds none.
            account->remove(Key::CredentialsId);
            if (!oauth) {
                account->remove(Key::AuthMethod);
                account->remove(Key::AuthMechanism);
            }
            account->selectService(StoredValues::service(account, Scope::Mail));
            // The cast matters: the value is stored with its type, and the older form is a signed
            // integer where the current one is unsigned.
            account->setValue(Key::CredentialsId, int(identity));
        }
        QVERIFY(account->syncAndBlock());
        // Makes sure the old state was really produced. Otherwise the row could pass without the
        // edit having repaired anything.
        QVERIFY(!StoredValues::hasCredentialsIdForAll(account));
        // One edit: the settings page's Back, with nothing changed.
        auto context = existingContext(id);
        QVERIFY(store(*context));
        QVERIFY(account->syncAndBlock());
    }
    QVERIFY(StoredValues::hasCredentialsIdForAll(account));

    const SyncEngineClient::Answer answer = SyncEngineClient::askToken(account, serviceType);
    // Checked before the fields of the answer, so that a failure shows the sync engine's message
    // and not just an empty token or password.
    QVERIFY2(answer.error == 0, qPrintable(answer.message));
    QVERIFY(answer.credentialsId != 0);
    if (oauth) {
        QCOMPARE(answer.method, QStringLiteral("veloauth2"));
        QCOMPARE(answer.accessToken, grant.accessToken);
    } else {
        QCOMPARE(answer.method, QStringLiteral("password"));
        QCOMPARE(answer.secret, Password);
        QCOMPARE(answer.userName, QStringLiteral("CORP/john"));
    }
}

void TestVelAccountSetupContext::failedValidationWritesNothing()
{
    LogCapture capture;
    auto context = newContext();
    fillSignIn(context->settings);
    context->settings.set(Key::Password, QString());
    // A copy taken before store(), to show that a refused store leaves the record as the user
    // filled it in.
    const Settings before = context->settings.values();
    QSignalSpy stored(context.get(), &AccountsUI::AbstractSetupContext::stored);
    QSignalSpy failed(context.get(), &AccountsUI::AbstractSetupContext::error);
    // Nothing waits here: the counts are read as soon as store() returns, so the refusal must be
    // signalled from inside it.
    context->store();

    QCOMPARE(stored.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(context->settings.values(), before);
    QVERIFY(m_manager->accountList().isEmpty());
    QVERIFY(capture.text().contains(QStringLiteral("Missing or wrong settings:")));
    // The signal's second argument is the message. The one banner shown must carry that same text.
    QCOMPARE(m_feedback.errors, QStringList {failed.first().at(1).toString()});
}

void TestVelAccountSetupContext::defaultCalendarMovesToNewAccount()
{
    // Both keys are needed for the first account to hold the default, because an account that does
    // not sync its calendar does not get it, as the second half shows.
    const Settings calendarDefault {{Key::CalendarDefault, true}, {Key::SyncCalendar, true}};
    const Accounts::AccountId first = storeNew(QStringLiteral("a"), calendarDefault);
    QVERIFY(first != 0);
    QCOMPARE(mailValue(first, Key::CalendarDefault), QStringLiteral("true"));

    // The new account asks for the default but does not sync its calendar.
    auto context = newContext();
    fillSignIn(context->settings);
    context->settings.set(Key::CalendarDefault, true);
    context->settings.set(Key::SyncCalendar, false);
    QVERIFY(store(*context));

    // The first account loses the default although the new one does not get it, so after this
    // store neither holds it.
    QCOMPARE(mailValue(first, Key::CalendarDefault), QStringLiteral("false"));
    QCOMPARE(mailValue(context->account()->id(), Key::CalendarDefault), QStringLiteral("false"));
}

void TestVelAccountSetupContext::statusFlags_data()
{
    QTest::addColumn<QVariant>("syncMail"); // invalid: absent
    QTest::addColumn<QVariant>("includeSignature");
    QTest::addColumn<quint64>("set");
    QTest::addColumn<quint64>("cleared");

    // Both bits are tested as one mask. Each row names the bits that must be set and those that
    // must be clear; bits in neither mask are not looked at.
    const quint64 sourceSink = QMailAccount::MessageSource | QMailAccount::MessageSink;
    QTest::newRow("sync/mail absent") << QVariant() << QVariant() << sourceSink << quint64(QMailAccount::AppendSignature);
    // A mask of 0 asks for nothing, since status & 0 equals 0 for any status. This row therefore
    // checks only that both bits are clear.
    QTest::newRow("sync/mail off") << QVariant(false) << QVariant() << quint64(0) << sourceSink;
    QTest::newRow("signature on") << QVariant(true) << QVariant(true)
                                  << (sourceSink | QMailAccount::AppendSignature) << quint64(0);
}

void TestVelAccountSetupContext::statusFlags()
{
    QFETCH(QVariant, syncMail);
    QFETCH(QVariant, includeSignature);
    QFETCH(quint64, set);
    QFETCH(quint64, cleared);

    auto context = newContext();
    fillSignIn(context->settings);
    // An invalid QVariant leaves the key out of the record altogether, which is a different case
    // from storing false: a missing switch counts as on.
    if (syncMail.isValid())
        context->settings.set(Key::SyncMail, syncMail);
    if (includeSignature.isValid())
        context->settings.set(Key::IncludeSignature, includeSignature);
    QVERIFY(store(*context));
    const quint64 status = mailValue(context->account()->id(), Key::Status).toULongLong();
    // Compared with the whole mask and not just with non-zero, so that one of two wanted bits is
    // not enough.
    QCOMPARE(status & set, set);
    QCOMPARE(status & cleared, quint64(0));
}

void TestVelAccountSetupContext::existingAccount_data()
{
    QTest::addColumn<bool>("withPassword");
    QTest::addColumn<bool>("identityMissing");

    QTest::newRow("no password: no SSO work") << false << false;
    QTest::newRow("new password: identity updated") << true << false;
    QTest::newRow("identity gone: replaced") << true << true;
}

void TestVelAccountSetupContext::existingAccount()
{
    QFETCH(bool, withPassword);
    QFETCH(bool, identityMissing);

    const Accounts::AccountId id = storeNew(QStringLiteral("john"));
    QVERIFY(id != 0);
    quint32 oldIdentity = mailValue(id, Key::CredentialsId).toUInt();
    QVERIFY(oldIdentity != 0);
    // Points the account at an id this test made no identity for, as if signond had lost it. The
    // store must notice and make a new identity instead of updating.
    if (identityMissing) {
        Accounts::Account *account = m_manager->account(id);
        account->setValue(Key::CredentialsId, 999999); // mail service still selected
        account->syncAndBlock();
        oldIdentity = 999999;
    }

    auto context = existingContext(id);
    context->settings.set(Key::Enabled, true);
    context->settings.set(Key::Signature, QStringLiteral("Regards"));
    const QString newPassword = QStringLiteral("n3w-Pa55");
    if (withPassword)
        context->settings.set(Key::Password, newPassword);

    // Connected before store() because without a new password stored() comes from inside that
    // call, where a later spy would miss it.
    QSignalSpy stored(context.get(), &AccountsUI::AbstractSetupContext::stored);
    context->store();
    if (!withPassword) {
        QCOMPARE(stored.count(), 1); // at once, inside store()
    } else {
        // A new password has to go to signond first, so store() must return with the outcome still
        // open. An emission here would mean success was reported too early.
        QCOMPARE(stored.count(), 0);
        QVERIFY(stored.wait(60000));
    }
    // mailValue() reads through another process, so anything the store left pending has to reach
    // the disk before the checks.
    context->account()->syncAndBlock();

    QCOMPARE(mailValue(id, Key::Signature), QStringLiteral("Regards"));
    const quint32 identity = mailValue(id, Key::CredentialsId).toUInt();
    if (identityMissing)
        QVERIFY(identity != oldIdentity && identity != 0);
    else
        QCOMPARE(identity, oldIdentity);
    // In the row without a password this checks that the edit left the old one in place at
    // signond.
    QVERIFY(secretMatches(identity, withPassword ? newPassword : Password));
    // The test gives the second record neither user name nor domain, so the replaced identity's
    // name must come from what the account already held.
    if (identityMissing)
        QCOMPARE(readIdentity(identity).info.userName(), QStringLiteral("CORP/john"));
}

void TestVelAccountSetupContext::existingAccountDefaultSender_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled: unchanged") << true;
    QTest::newRow("disabled: no longer default sender") << false;
}

void TestVelAccountSetupContext::existingAccountDefaultSender()
{
    QFETCH(bool, enabled);
    const Accounts::AccountId id = storeNew(QStringLiteral("john"));
    // The starting point: the only enabled account is the default sender. Without it the disabled
    // row could pass with nothing having changed.
    QCOMPARE(mailValue(id, Key::EmailDefault), QStringLiteral("true"));

    auto context = existingContext(id);
    context->settings.set(Key::Enabled, enabled);
    QVERIFY(store(*context));
    const quint64 status = mailValue(id, Key::Status).toULongLong();
    // bool() turns the masked bit, whatever its position, into true or false so that it can be
    // compared with `enabled`.
    QCOMPARE(bool(status & QMailAccount::PreferredSender), enabled);
    QCOMPARE(mailValue(id, Key::EmailDefault), enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

void TestVelAccountSetupContext::settingStoreWritesListedKeysOnly()
{
    const Accounts::AccountId id = storeNew(QStringLiteral("john"));
    auto context = existingContext(id);
    // The domain is changed but not listed below, and must be written all the same. The calendar
    // name is the opposite case: changed, not listed, and not to be written.
    context->settings.set(Key::Domain, QStringLiteral("NEWDOM"));
    context->settings.set(Key::Signature, QStringLiteral("changed"));
    context->settings.set(Key::CalendarName, QStringLiteral("not listed"));
    context->settings.set(Key::IncludeSignature, true);
    context->settings.set(Key::GalEnabled, true);

    QSignalSpy stored(context.get(), &AccountsUI::AbstractSetupContext::stored);
    context->settingStore({Key::Signature, Key::IncludeSignature, Key::GalEnabled});
    QCOMPARE(stored.count(), 1);
    context->account()->syncAndBlock();

    QCOMPARE(mailValue(id, Key::Signature), QStringLiteral("changed"));
    QCOMPARE(mailValue(id, Key::GalEnabled), QStringLiteral("true")); // listed, so written too
    // An empty string means the key never reached the database, as this account was stored without
    // a calendar name.
    QCOMPARE(mailValue(id, Key::CalendarName), QString());
    // The listed signature switch shows up in two places: as its own key and as a bit of the
    // status, which is worked out again on each such store.
    QVERIFY(mailValue(id, Key::Status).toULongLong() & QMailAccount::AppendSignature);
    QCOMPARE(TestAccounts::storedValue(id, QString(), Key::Domain), QStringLiteral("NEWDOM"));

    // A list naming nothing of the record writes only domain and status.
    context->settingStore({QStringLiteral("no/such/key")});
    // The signal counts calls, not changes: a list that matches nothing still ends in a second
    // stored().
    QCOMPARE(stored.count(), 2);
}

void TestVelAccountSetupContext::importLocalContacts_data()
{
    QTest::addColumn<bool>("syncedContactsBefore");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("stored"); // global "contacts/import_local"

    // An empty string in the last column means the key was never written. That differs from
    // "false", which is a given answer.
    QTest::newRow("yes") << false << QVariant(true) << 1 << QStringLiteral("true");
    QTest::newRow("no") << false << QVariant(false) << 1 << QStringLiteral("false");
    QTest::newRow("closed unanswered") << false << QVariant() << 1 << QString();
    QTest::newRow("contacts synchronised already") << true << QVariant(true) << 0 << QString();
}

// Switching contacts on for an existing account asks whether the contacts
// already on the device go into it; the answer lands in the global scope.
void TestVelAccountSetupContext::importLocalContacts()
{
    QFETCH(bool, syncedContactsBefore);
    QFETCH(QVariant, answer);
    QFETCH(int, questions);
    QFETCH(QString, stored);

    // Two contacts and one group. The question must name 2, so groups are not counted.
    const LocalContactsSeed seed("addressbook Contact\naddressbook Contact\naddressbook Group\n");
    QVERIFY(seed.isWritten());

    const Accounts::AccountId id = storeNew(QStringLiteral("john"), {{Key::SyncContacts, syncedContactsBefore}});
    QVERIFY(id != 0);
    auto context = existingContext(id);
    context->settings.set(Key::SyncContacts, true);
    // The recording feedback gives this as the user's reply. In the row with contacts synchronised
    // already it is true but never asked for, so nothing may be stored.
    m_feedback.answer = answer;
    QVERIFY(store(*context));

    QCOMPARE(m_feedback.questions, questions ? QList<int> {2} : QList<int>());
    // What is on disk.
    QCOMPARE(TestAccounts::storedValue(id, QString(), Key::ImportLocalContacts), stored);
    QVERIFY(!TestAccounts::storedValue(id, QString(), Key::SyncTarget).isEmpty());
    // The answer belongs to the account as a whole, so the mail service must not hold a copy of
    // it.
    QCOMPARE(mailValue(id, Key::ImportLocalContacts), QString());
}


void TestVelAccountSetupContext::syncHandlerOutcome_data()
{
    QTest::addColumn<bool>("validateOnly");
    QTest::addColumn<bool>("completeRecord");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("banner");

    QTest::newRow("validated") << true << true << int(AccountsUI::Validated) << false;
    QTest::newRow("validation failed") << true << false << int(AccountsUI::ValidationFailed) << true;
    QTest::newRow("stored") << false << true << int(AccountsUI::Stored) << false;
    // A record that fails its check during store() counts as a failed store, not as a failed
    // validation: the state follows the request that was made.
    QTest::newRow("store of a record that fails its check") << false << false << int(AccountsUI::StoringFailed)
                                                            << true;
}

// The framework's sync handler hears the one outcome of each request.
void TestVelAccountSetupContext::syncHandlerOutcome()
{
    QFETCH(bool, validateOnly);
    QFETCH(bool, completeRecord);
    QFETCH(int, state);
    QFETCH(bool, banner);

    auto context = newContext();
    fillSignIn(context->settings);
    if (!completeRecord)
        context->settings.set(Key::Password, QString());
    AccountsUI::AccountSyncHandler handler;
    QSignalSpy outcome(&handler, &AccountsUI::AccountSyncHandler::syncStateChanged);
    if (validateOnly)
        handler.validate({context.get()});
    else
        handler.store({context.get()});
    // Waits for the count to be exactly 1. The time allowed covers signond's answer, while a
    // refused record is reported much sooner.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 1, 60000);
    QCOMPARE(int(outcome.first().first().value<AccountsUI::SyncState>()), state);
    QCOMPARE(m_feedback.errors.size(), int(banner));
    // An account may exist only after a store of a complete record. For the "stored" row the right
    // side is false || false, so the list must not be empty; in the other three it must be.
    QCOMPARE(m_manager->accountList().isEmpty(), validateOnly || !completeRecord);
}

// A store() while one waits for signond is ignored: the handler hears the first one's outcome, once.
void TestVelAccountSetupContext::secondStoreWhileOneIsUnderWay()
{
    auto context = newContext();
    fillSignIn(context->settings);
    AccountsUI::AccountSyncHandler handler;
    QSignalSpy outcome(&handler, &AccountsUI::AccountSyncHandler::syncStateChanged);
    QSignalSpy stored(context.get(), &AccountsUI::AbstractSetupContext::stored);
    handler.store({context.get()});
    // Called with no event loop in between, so the first store cannot have had signond's answer
    // yet and is still under way.
    handler.store({context.get()});
    QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 1, 60000);
    QCOMPARE(int(outcome.first().first().value<AccountsUI::SyncState>()), int(AccountsUI::Stored));
    QCOMPARE(stored.count(), 1);
    // A second store that went ahead unseen could still leave another account, so the database is
    // checked as well as the signals.
    QCOMPARE(m_manager->accountList().size(), 1);
}

namespace {

// Declared ahead because the definition stands further down. Unnamed namespaces in one source file
// are the same namespace, so both name one function.
QList<quint32> identityIds();

// Stores an identity as this plug-in makes them (or, `ours` false, as
// another program might) and returns its id.
quint32 storeIdentity(bool ours)
{
    SignOn::IdentityInfo info;
    // The caption is the only difference between the two kinds. The method and the access list are
    // the same, so the removal has to go by the caption to spare the foreign one.
    info.setCaption(ours ? ProviderName : QStringLiteral("other"));
    info.setMethod(SsoMethod, {SsoMethod});
    info.setUserName(QStringLiteral("/left"));
    info.setSecret(QStringLiteral("left-behind"), true);
    info.setAccessControlList({SsoAccessToken});
    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::newIdentity(info));
    // Remains 0 when signond reports an error or does not answer in time; the caller checks for
    // that.
    quint32 stored = 0;
    QEventLoop loop;
    QObject::connect(identity.get(), &SignOn::Identity::credentialsStored, &loop, [&](quint32 id) {
        stored = id;
        loop.quit();
    });
    awaitSignond(identity.get(), loop, [&] { identity->storeCredentials(info); });
    return stored;
}

// Runs the removal and returns how many it removed (-1: no answer).
int removeOrphans(Accounts::Manager *manager)
{
    // -1 is kept apart from 0, which means that the repair finished and found nothing to remove,
    // the very result expected while another process is storing.
    int removed = -1;
    QEventLoop loop;
    QObject::connect(VelInterruptedStores::repair(manager), &VelInterruptedStores::done, &loop, [&](int count) {
        removed = count;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return removed;
}

} // namespace

// Identities this plug-in left without an account go; those in use, other
// programs' ones, and any while another process is storing stay.
void TestVelAccountSetupContext::orphanIdentitiesRemoved()
{
    const Accounts::AccountId id = storeNew(QStringLiteral("john"));
    QVERIFY(id != 0);
    const quint32 inUse = mailValue(id, Key::CredentialsId).toUInt();
    const quint32 orphan = storeIdentity(true);
    const quint32 foreign = storeIdentity(false);
    QVERIFY(orphan != 0 && foreign != 0);

    // Another process of ours is storing: nothing goes.
    QProcess other;
    // A real process is needed, since the mark's file name is its process id and the repair must
    // take that process for alive.
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(other.waitForStarted());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/velplugin/storing");
    QVERIFY(QDir().mkpath(folder));
    // The mark is left empty: its name alone, the process id, is enough to hold the removal back.
    QFile mark(folder + QLatin1Char('/') + QString::number(other.processId()));
    QVERIFY(mark.open(QIODevice::WriteOnly));
    mark.close();
    QCOMPARE(removeOrphans(m_manager.get()), 0);
    QVERIFY(identityIds().contains(orphan));

    // It ended (killed, say): its mark is cleared and the orphan goes.
    other.kill();
    // Waiting also reaps the child, so its process id no longer exists when the repair looks
    // again.
    QVERIFY(other.waitForFinished());
    QVERIFY(removeOrphans(m_manager.get()) >= 1); // earlier tests' accounts are gone too
    const QList<quint32> left = identityIds();
    QVERIFY(!left.contains(orphan));
    // The other half of the check: the repair must not take an identity that an account still
    // names.
    QVERIFY(left.contains(inUse));
    QVERIFY(left.contains(foreign));
    QVERIFY(!QFile::exists(mark.fileName()));
}

// signond holds the store without answering: the context's own time-out
// fails it, with the banner.
void TestVelAccountSetupContext::silentSsoFailsTheStore()
{
    QVERIFY(storeNew(QStringLiteral("first")) != 0); // signond is up
    const qint64 pid = signondPid();
    // A pid of 0 must not get through: kill() would then signal the test's own process group.
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);

    auto context = newContext();
    fillSignIn(context->settings);
    // signond is stopped and cannot answer, so this short bound is what ends the store.
    context->setSsoTimeoutMs(300);
    AccountsUI::AccountSyncHandler handler;
    QSignalSpy outcome(&handler, &AccountsUI::AccountSyncHandler::syncStateChanged);
    handler.store({context.get()});
    QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 1, 60000);
    ::kill(pid_t(pid), SIGKILL);
    // SIGKILL ends a stopped process too. Waiting until signond has left the bus keeps later tests
    // from talking to the dying one.
    QTRY_COMPARE(signondPid(), qint64(0)); // gone from the bus: the next use starts another
    QCOMPARE(int(outcome.first().first().value<AccountsUI::SyncState>()), int(AccountsUI::StoringFailed));
    QCOMPARE(m_feedback.errors, QStringList {qtTrId("qtn_mail::generic_error")});
}

namespace {

// The ids of the identities signond holds.
QList<quint32> identityIds()
{
    QList<quint32> ids;
    for (const SignOn::IdentityInfo &info : identities())
        ids << info.id();
    return ids;
}

} // namespace

// signond answers after the store gave up on it: the identity it made is
// removed, not left holding a password that no account refers to.
void TestVelAccountSetupContext::lateSsoAnswerLeavesNoIdentity()
{
    QVERIFY(storeNew(QStringLiteral("first")) != 0); // signond is up
    // Taken while signond still runs, since a stopped one could not answer. It holds at least the
    // identity of the account just stored.
    const QList<quint32> before = identityIds();
    QVERIFY(!before.isEmpty());
    const qint64 pid = signondPid();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);

    auto context = newContext();
    fillSignIn(context->settings);
    context->setSsoTimeoutMs(300);
    QSignalSpy failed(context.get(), &AccountsUI::AbstractSetupContext::error);
    context->store();
    QVERIFY(failed.wait(60000));
    // Must come after the failure. If signond went on earlier, its answer could arrive in time and
    // the store would succeed.
    QCOMPARE(::kill(pid_t(pid), SIGCONT), 0); // the late answer comes now
    QTRY_COMPARE_WITH_TIMEOUT(identityIds(), before, 20000);
    // Only the first account is left: the store that was given up made no account either.
    QCOMPARE(m_manager->accountList().size(), 1);
}

// signond answers with an error (it cannot open its storage).
void TestVelAccountSetupContext::ssoErrorFailsTheStore()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    // Whatever signond is started next gets a storage folder it cannot make.
    QDBusMessage update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    // Sending the map over D-Bus needs its type registered first; without that the message could
    // not be built.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    // The path lies below a regular file, so the folder cannot be created, not even by root.
    QMap<QString, QString> environment {{QStringLiteral("SSO_STORAGE_PATH"), file.fileName() + QStringLiteral("/sso")}};
    update << QVariant::fromValue(environment);
    QVERIFY(QDBusConnection::sessionBus().call(update).type() == QDBusMessage::ReplyMessage);
    // The check for 0 is needed: kill() with 0 would hit this test's own process group.
    if (const qint64 pid = signondPid()) // the last test may have left none
        ::kill(pid_t(pid), SIGKILL);
    // The environment is read when a service starts, so the old signond must be off the bus before
    // the store asks for one, or it would answer with its working storage.
    QTRY_COMPARE(signondPid(), qint64(0));

    auto context = newContext();
    fillSignIn(context->settings);
    context->setSsoTimeoutMs(20000);
    AccountsUI::AccountSyncHandler handler;
    QSignalSpy outcome(&handler, &AccountsUI::AccountSyncHandler::syncStateChanged);
    handler.store({context.get()});
    // The wait is longer than the context's own 20 s bound, so the outcome has time to arrive even
    // if signond never answers.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 1, 25000);
    QCOMPARE(int(outcome.first().first().value<AccountsUI::SyncState>()), int(AccountsUI::StoringFailed));
    QCOMPARE(m_feedback.errors, QStringList {qtTrId("qtn_mail::generic_error")});
}

QTEST_MAIN(TestVelAccountSetupContext)
#include "tst_velaccountsetupcontext.moc"
