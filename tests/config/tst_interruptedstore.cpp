// SPDX-License-Identifier: LGPL-2.1-or-later
// A store killed (SIGKILL) at each of its points, in a child process against
// the real accounts database and the real signond, and what the next start
// makes of what it left.
#include <velaccountsetupcontext.h>
#include <velinterruptedstores.h>

#include <Accounts/Manager>
#include <SignOn/IdentityInfo>
#include <testaccounts.h>

#include <signondtools.h>
#include <storedaccounts.h>

#include <QtTest>

#include <csignal>
#include <map>

using namespace VelUtils;

namespace {

// The presence of this variable, not its value, makes killedWhileStoring() act as the child. The
// parent puts it only into the environment it hands to QProcess, so it never takes that branch
// itself.
const char ChildVariable[] = "VEL_STORE_CHILD";

// The keys an account holds, scope by scope ("" is the account's own).
using KeysByScope = std::map<QString, QStringList>;

// Collects key names, not values, so two accounts of different users compare equal when they hold
// the same settings. The lists are sorted because the comparison must not depend on the order
// allKeys() gives.
KeysByScope keysOf(Accounts::Account *account)
{
    KeysByScope keys;
    account->selectService();
    keys[QString()] = account->allKeys();
    for (const Accounts::Service &service : account->services()) {
        account->selectService(service);
        keys[service.name()] = account->allKeys();
    }
    // The account's own scope is selected again on leaving. killedWhileStoring() relies on it when
    // it reads the sync target straight after calling this.
    account->selectService();
    for (auto &scope : keys)
        scope.second.sort();
    return keys;
}

// A key that is not set reads as an empty string, which the callers' toUInt() turns into 0. Like
// keysOf(), this leaves the account's own scope selected.
QString mailValue(Accounts::Account *account, const QString &key)
{
    account->selectService(VelAccountSetupContext::findVelService(account, MailServiceType, MailServiceName));
    const QString value = account->valueAsString(key);
    account->selectService();
    return value;
}

// The identities signond holds that this plug-in made.
QList<quint32> ourIdentities()
{
    QList<quint32> ids;
    for (const SignOn::IdentityInfo &info : SignondTools::identities()) {
        if (info.caption() == ProviderName && info.accessControlList().contains(SsoAccessToken))
            ids << info.id();
    }
    return ids;
}

// Identities of ours that no account refers to.
QList<quint32> orphans()
{
    Accounts::Manager manager;
    QSet<quint32> used;
    for (Accounts::AccountId id : manager.accountList())
        used << mailValue(manager.account(id), Key::CredentialsId).toUInt();
    QList<quint32> left;
    for (quint32 id : ourIdentities()) {
        if (!used.contains(id))
            left << id;
    }
    return left;
}

// The next start: what it repairs, with a manager of its own.
bool repair()
{
    Accounts::Manager manager;
    // wait() counts only emissions made after it begins, so done() has to come from the event
    // loop, within 10 s. The manager is declared first and so outlives the wait.
    QSignalSpy done(VelInterruptedStores::repair(&manager), &VelInterruptedStores::done);
    return done.wait(10000);
}

// Every account gets the same set of keys and only the user and the default calendar flag differ.
// That lets the test take the first account's keys as the measure for the new one.
void fill(SettingsRecord &settings, const QString &user, bool calendarDefault)
{
    settings.set(Key::EmailAddress, user + QStringLiteral("@example.com"));
    settings.set(Key::Password, QStringLiteral("s3cr3t-Pa55-word"));
    settings.set(Key::Username, user);
    settings.set(Key::Domain, QStringLiteral("CORP"));
    settings.set(Key::Enabled, true);
    settings.set(Key::SyncContacts, true);
    settings.set(Key::SyncCalendar, true);
    settings.set(Key::CalendarDefault, calendarDefault);
}

// Stores a new account in this process; its id, or 0.
Accounts::AccountId storeNew(Accounts::Manager *manager, const QString &user, bool calendarDefault)
{
    SettingsRecord settings;
    fill(settings, user, calendarDefault);
    return StoredAccounts::storeNew(manager, settings.values());
}

} // namespace

// One data row runs in two processes. The parent stores two accounts, starts this same binary for
// the same row, and checks the database and signond after the child's death and again after
// repair(). The child only stores a third account and is expected never to finish.
class TestInterruptedStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedWhileStoring_data();
    void killedWhileStoring();
};

void TestInterruptedStore::killedWhileStoring_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("accountSaved"); // the new account is in the database after the kill
    QTest::addColumn<bool>("orphanLeft"); // and an identity of ours that no account names
    QTest::addColumn<bool>("syncTargetLeft"); // and the new account has its sync target
    QTest::addColumn<int>("defaultHolders"); // accounts holding the default calendar

    // An identity is an orphan from the moment signond makes it until the first database write
    // names it, so no row expects both a saved account and an orphan.
    QTest::newRow("asking signond") << "sso-request" << false << false << false << 1;
    QTest::newRow("while signond answers") << "sso-answer" << false << true << false << 1;
    QTest::newRow("before the database write") << "save:1" << false << true << false << 1;
    // Two holders: the new account was written with the flag set while the first still has its
    // own. Once the flag has moved the count is 1 again, with the new account as the holder.
    QTest::newRow("first write landed, not yet marked") << "saved:1" << true << false << false << 2;
    QTest::newRow("before the sync target") << "save:2" << true << false << false << 2;
    QTest::newRow("taking the default calendar") << "save:3" << true << false << true << 2;
    QTest::newRow("default calendar moved, stored() not yet") << "saved:4" << true << false << true << 1;
    QTest::newRow("after stored()") << "stored" << true << false << true << 1;
}

void TestInterruptedStore::killedWhileStoring()
{
    QFETCH(QString, point);
    QFETCH(bool, accountSaved);
    QFETCH(bool, orphanLeft);
    QFETCH(bool, syncTargetLeft);
    QFETCH(int, defaultHolders);

    if (qEnvironmentVariableIsSet(ChildVariable)) {
        Accounts::Manager manager;
        VelAccountSetupContext context(manager.createAccount(ProviderName), AccountsUI::CreateNew);
        fill(context.settings, QStringLiteral("new"), true);
        QSignalSpy stored(&context, &AccountsUI::AbstractSetupContext::stored);
        // In this row the child kills itself from a handler of the signal. It is connected before
        // store() so that an emission from inside store() is caught as well.
        if (point == QLatin1String("stored"))
            connect(&context, &AccountsUI::AbstractSetupContext::stored, [] { std::raise(SIGKILL); });
        context.store();
        // stored() may come inside store(), which wait() would miss, hence the look at the spy
        // first. A child that gets this far ends normally, and the parent then fails the row.
        QVERIFY(!stored.isEmpty() || stored.wait(60000));
        return;
    }

    // Two accounts stored whole, the first with the default calendar.
    TestAccounts::removeAll();
    QVERIFY(repair()); // no identities of earlier rows
    Accounts::AccountId first = 0;
    Accounts::AccountId second = 0;
    {
        Accounts::Manager manager;
        first = storeNew(&manager, QStringLiteral("first"), true);
        second = storeNew(&manager, QStringLiteral("second"), false);
    }
    QVERIFY(first != 0 && second != 0);
    QVERIFY(orphans().isEmpty());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(ChildVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("VEL_TEST_KILL"), point);
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KILL_LIBRARY));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The argument is function:tag, for example "killedWhileStoring:before the database write", so
    // the child runs this one row and fetches the same `point`.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("killedWhileStoring:%1").arg(QString::fromLatin1(QTest::currentDataTag()))});
    // Longer than the child's own 60 s wait, so a child that nothing kills still ends by itself
    // and is reported by the next check.
    QVERIFY(child.waitForFinished(90000));
    QVERIFY2(child.exitStatus() == QProcess::CrashExit, "the store ended before it was killed");

    // What the kill left.
    Accounts::AccountId made = 0;
    {
        Accounts::Manager manager;
        for (Accounts::AccountId id : manager.accountList()) {
            if (id != first && id != second)
                made = id;
        }
        QCOMPARE(made != 0, accountSaved);
        int holders = 0;
        for (Accounts::AccountId id : manager.accountList())
            holders += mailValue(manager.account(id), Key::CalendarDefault) == QLatin1String("true");
        QCOMPARE(holders, defaultHolders);
        if (made != 0) {
            // Saved in one piece, the sync target aside.
            Accounts::Account *account = manager.account(made);
            KeysByScope expected = keysOf(manager.account(first));
            // Up to the second save the account's own scope lacks just this key. Any other missing
            // or extra key means the first write was not whole.
            if (!syncTargetLeft)
                expected[QString()].removeAll(Key::SyncTarget);
            QCOMPARE(keysOf(account), expected);
        }
    }
    QCOMPARE(!orphans().isEmpty(), orphanLeft);

    // The next start.
    QVERIFY(repair());
    // Opened after the repair, so it reads the repaired state and not one cached before.
    Accounts::Manager manager;
    if (made != 0) {
        Accounts::Account *account = manager.account(made);
        QCOMPARE(keysOf(account), keysOf(manager.account(first)));
        QCOMPARE(account->valueAsString(Key::SyncTarget), VelAccountSetupContext::syncTarget(made));
        QVERIFY(ourIdentities().contains(mailValue(account, Key::CredentialsId).toUInt()));
    }
    QList<Accounts::AccountId> holders;
    for (Accounts::AccountId id : manager.accountList()) {
        if (mailValue(manager.account(id), Key::CalendarDefault) == QLatin1String("true"))
            holders << id;
    }
    // A saved new account ends as the only holder: "saved:1" goes from two holders to the new one.
    // Where it was never saved, as in "save:1", the first account keeps the flag.
    QCOMPARE(holders, QList<Accounts::AccountId>{made != 0 ? made : first});
    QCOMPARE(orphans(), QList<quint32>());
    const QDir marks(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/velplugin/storing"));
    QCOMPARE(marks.entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestInterruptedStore)
#include "tst_interruptedstore.moc"
