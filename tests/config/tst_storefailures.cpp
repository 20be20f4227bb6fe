// SPDX-License-Identifier: LGPL-2.1-or-later
// A new account's store failing at each of its steps, against the real
// accounts database and the real signond: afterwards there is no account,
// no identity and no token of it, the user was told at once, and the same
// set-up stores the account when tried again. And values the read-back
// must carry whole.
#include <accountsnapshot.h>
#include <storedvalues.h>
#include <velaccountsetupcontext.h>
#include <velaccountwrite.h>
#include <velinterruptedstores.h>
#include <velreadback.h>
#include <velstorelock.h>

#include <Accounts/Manager>
#include <SignOn/AuthSession>
#include <SignOn/IdentityInfo>
#include <databaselock.h>
#include <recordingfeedback.h>
#include <signondtools.h>
#include <storedaccounts.h>
#include <syncengineclient.h>
#include <testaccounts.h>
#include <translationpackages.h>

#include <QtTest>

#include <csignal>
#include <dlfcn.h>
#include <memory>

using namespace VelUtils;

namespace {

// The identities signond holds that this plug-in made.
QList<quint32> ourIdentities()
{
    QList<quint32> ids;
    for (const SignOn::IdentityInfo &info : SignondTools::identities()) {
        if (info.caption() == ProviderName)
            ids << info.id();
    }
    return ids;
}

// Rows of signond's per-identity store (where its plugins keep tokens), read
// by another process; -1 when it cannot be read.
int storedDataRows()
{
    const QString secrets = qEnvironmentVariable("SSO_STORAGE_PATH") + QStringLiteral("/signon-secrets.db");
    if (!QFileInfo::exists(secrets))
        return 0;
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), secrets, QStringLiteral("SELECT COUNT(*) FROM STORE;")});
    if (!sqlite.waitForFinished(20000) || sqlite.exitCode() != 0)
        return -1;
    return sqlite.readAllStandardOutput().trimmed().toInt();
}

// Accounts of this provider in the database, counted by another process (a
// second manager here would drop the locks of the test's own).
int ourAccounts()
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"),
                                             qEnvironmentVariable("ACCOUNTS") + QStringLiteral("/accounts.db"),
                                             QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE provider = '%1';").arg(ProviderName)});
    if (!sqlite.waitForFinished(20000) || sqlite.exitCode() != 0)
        return -1;
    return sqlite.readAllStandardOutput().trimmed().toInt();
}

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velplugin");
}

// A read-back helper that does what a broken installation would.
QString fakeReadBack(const QTemporaryDir &dir, const QByteArray &script)
{
    const QString path = dir.filePath(QStringLiteral("readback"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + script + '\n') < 0)
        return QString();
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

VelOAuthGrant testGrant()
{
    VelOAuthGrant grant;
    grant.clientId = QStringLiteral("app-1");
    grant.scope = QStringLiteral("EAS.AccessAsUser.All offline_access");
    grant.tokenEndpoint = QUrl(QStringLiteral("https://login.example.test/api/oidc/token"));
    grant.accessToken = "access-token-store";
    grant.refreshToken = "refresh-token-store";
    grant.expiresInSeconds = 3600;
    grant.receivedAt = QDateTime::currentSecsSinceEpoch();
    return grant;
}

// signond's plugin process of our token plugin, serving this test's signond.
qint64 tokenPluginPid()
{
    const qint64 signond = SignondTools::signondPid();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!cmdline.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        const QByteArray status = stat.readAll();
        const qint64 parent = status.mid(status.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
        if (arguments.value(0).endsWith("signonpluginprocess") && arguments.contains("veloauth2") && parent == signond)
            return entry.toLongLong();
    }
    return 0;
}

// The process is gone, or dead and not yet reaped (a zombie).
bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray status = stat.readAll();
    return status.mid(status.lastIndexOf(')') + 2).startsWith('Z');
}

// Files whose name starts with "core" in `folder`.
QStringList coreFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("core*")}, QDir::Files);
}

// Set by a test: signond stops just as the tokens leave for it.
bool stopSignondWhenSeeding = false;

} // namespace

// The hand-over of the tokens to signond, as the library sends it; the test
// may stall signond at that moment.
void SignOn::AuthSession::process(const SignOn::SessionData &sessionData, const QString &mechanism)
{
    using Real = void (*)(SignOn::AuthSession *, const SignOn::SessionData &, const QString &);
    static const Real real =
        reinterpret_cast<Real>(dlsym(RTLD_NEXT, "_ZN6SignOn11AuthSession7processERKNS_11SessionDataERK7QString"));
    if (stopSignondWhenSeeding) {
        stopSignondWhenSeeding = false;
        ::kill(pid_t(SignondTools::signondPid()), SIGSTOP);
    }
    real(this, sessionData, mechanism);
}

class TestStoreFailures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void failedStepTakesEverythingBack_data();
    void failedStepTakesEverythingBack();
    void valuesReadBackWhole_data();
    void valuesReadBackWhole();
    void saveAfterALockStoresTheChange();
    // These stop or kill signond's processes: last.
    void signondStalledWhileSeeding();
    void tokenPluginKeepsNoCore();

private:
    std::unique_ptr<VelAccountSetupContext> newContext(bool oauth);

    std::unique_ptr<Accounts::Manager> m_manager;
    RecordingFeedback m_feedback;
    int m_users = 0;
};

void TestStoreFailures::initTestCase()
{
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    m_manager = std::make_unique<Accounts::Manager>();
    qRegisterMetaType<AccountsUI::ErrorCode>("AccountsUI::ErrorCode");
    qRegisterMetaType<VelReadBack::Result>("VelReadBack::Result");
    qRegisterMetaType<VelReadBack::Values>("VelReadBack::Values");
}

void TestStoreFailures::init()
{
    TestAccounts::removeAll();
    qunsetenv("VEL_READBACK");
    // What a failed row may have left in the way.
    for (const QString &path : {dataFolder() + QStringLiteral("/storing"), VelStoreLock::path()}) {
        if (!QFileInfo(path).isDir() || path == VelStoreLock::path())
            QFile::remove(path);
        if (path == VelStoreLock::path())
            QDir(path).removeRecursively();
    }
    m_feedback.errors.clear();
}

std::unique_ptr<VelAccountSetupContext> TestStoreFailures::newContext(bool oauth)
{
    auto context = std::make_unique<VelAccountSetupContext>(m_manager->createAccount(ProviderName),
                                                            AccountsUI::CreateNew);
    context->setFeedback(&m_feedback);
    SettingsRecord &settings = context->settings;
    // A user of its own each time: the accounts library may still show the
    // last row's account, which ag-tool removed.
    const QString user = QStringLiteral("john%1").arg(++m_users);
    settings.set(Key::EmailAddress, user + QStringLiteral("@example.com"));
    settings.set(Key::Enabled, true);
    settings.set(Key::SyncContacts, true);
    settings.set(Key::CalendarDefault, true);
    settings.set(Key::SyncCalendar, true);
    if (oauth) {
        context->setOAuthGrant(testGrant());
    } else {
        settings.set(Key::Password, QStringLiteral("s3cr3t-Pa55-word"));
        settings.set(Key::Username, user);
        settings.set(Key::Domain, QStringLiteral("CORP"));
    }
    return context;
}

void TestStoreFailures::failedStepTakesEverythingBack_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("oauth");
    QTest::addColumn<QString>("message"); // what the user is told

    const QString busy = QStringLiteral("qtn_asnc::store_lock_busy");
    const QString folder = QStringLiteral("qtn_asnc::store_folder_error");
    const QString check = QStringLiteral("qtn_asnc::store_check_failed");
    const QString generic = QStringLiteral("qtn_mail::generic_error");
    QTest::newRow("lock held by another set-up") << "lock-held" << false << busy;
    QTest::newRow("lock file unusable") << "lock-file" << false << folder;
    QTest::newRow("mark folder unusable") << "mark" << false << folder;
    QTest::newRow("database locked: writes late") << "write-late" << false << generic;
    QTest::newRow("database locked: writes late, OAuth") << "write-late" << true << generic;
    QTest::newRow("read-back missing") << "readback-missing" << false << check;
    QTest::newRow("read-back fails") << "readback-fails" << false << check;
    QTest::newRow("read-back prints garbage") << "readback-garbage" << false << check;
    QTest::newRow("read-back prints garbage, OAuth") << "readback-garbage" << true << check;
    QTest::newRow("read-back late") << "readback-late" << true << check;
    QTest::newRow("read-back: not as written") << "readback-other" << false << generic;
}

void TestStoreFailures::failedStepTakesEverythingBack()
{
    QFETCH(QString, step);
    QFETCH(bool, oauth);
    QFETCH(QString, message);

    const QList<quint32> identitiesBefore = ourIdentities();
    const int tokenRowsBefore = storedDataRows();
    QVERIFY(tokenRowsBefore >= 0);
    auto context = newContext(oauth);
    // Short only for the step whose bound the row passes: a busy machine
    // must not make another step, or the taking back, outlive its bound.
    const auto bound = [&step](const char *row) { return step == QLatin1String(row) ? 300 : 20000; };
    context->setStoreBoundsMs(bound("lock-held"), bound("write-late"), bound("readback-late"));

    QTemporaryDir dir;
    QProcess holder;
    DatabaseLock databaseLock;
    std::function<void()> mend = [] {};
    if (step == QLatin1String("lock-held")) {
        QVERIFY(QDir().mkpath(dataFolder()));
        // --no-fork: the lock goes with the process the test kills.
        holder.start(QStringLiteral("flock"), {QStringLiteral("--no-fork"), VelStoreLock::path(), QStringLiteral("sleep"),
                                               QStringLiteral("60")});
        QVERIFY(holder.waitForStarted());
        QTRY_VERIFY(QFileInfo::exists(VelStoreLock::path()));
        mend = [&holder] {
            holder.kill();
            holder.waitForFinished();
        };
    } else if (step == QLatin1String("lock-file") || step == QLatin1String("mark")) {
        // What cannot be opened for writing, even by root.
        const QString path = step == QLatin1String("mark") ? dataFolder() + QStringLiteral("/storing")
                                                            : VelStoreLock::path();
        QDir(path).removeRecursively();
        QFile::remove(path);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (step == QLatin1String("mark")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        mend = [path] {
            QDir(path).removeRecursively();
            QFile::remove(path);
        };
    } else if (step == QLatin1String("write-late")) {
        // Another program holds the database: the first write waits past
        // its bound, then lands once the lock goes, and is taken back.
        QVERIFY(databaseLock.hold());
        mend = [&databaseLock] { databaseLock.release(); };
    } else if (step == QLatin1String("readback-missing")) {
        qputenv("VEL_READBACK", dir.filePath(QStringLiteral("none")).toUtf8());
    } else {
        const QByteArray script = step == QLatin1String("readback-fails") ? "exit 4"
            : step == QLatin1String("readback-garbage")                  ? "echo 'account\tvel\t1'"
            : step == QLatin1String("readback-late")                     ? "exec sleep 30"
                                                                          : "echo '{\"provider\":\"vel\",\"scopes\":{}}'";
        const QString program = fakeReadBack(dir, script);
        QVERIFY(!program.isEmpty());
        qputenv("VEL_READBACK", program.toUtf8());
    }

    QSignalSpy stored(context.get(), &AccountsUI::AbstractSetupContext::stored);
    QSignalSpy failed(context.get(), &AccountsUI::AbstractSetupContext::error);
    context->store();
    QVERIFY(failed.wait(30000));
    // Taking back what was made has all the time it needs (its writes start
    // once the cause goes).
    context->setStoreBoundsMs(20000, 20000, 20000);
    QCOMPARE(stored.count(), 0);
    QCOMPARE(m_feedback.errors.size(), 1);
    QVERIFY2(m_feedback.errors.first().startsWith(qtTrId(qPrintable(message)).section(QLatin1Char('%'), 0, 0)),
             qPrintable(m_feedback.errors.first()));

    // The cause goes; what the store made goes too, once signond and the
    // database have answered (they may still be holding it).
    mend();
    qunsetenv("VEL_READBACK");
    QTRY_COMPARE_WITH_TIMEOUT(ourAccounts(), 0, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(ourIdentities(), identitiesBefore, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(storedDataRows(), tokenRowsBefore, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(VelInterruptedStores::markPath()), 20000);

    // The same set-up tries again: a whole account, which a sync engine
    // signs in to.
    m_feedback.errors.clear();
    context->setStoreBoundsMs(20000, 20000, 20000);
    QVERIFY(StoredAccounts::store(*context));
    QCOMPARE(m_feedback.errors, QStringList());
    const Accounts::AccountId id = context->account()->id();
    QCOMPARE(ourAccounts(), 1);
    QCOMPARE(TestAccounts::storedValue(id, QString(), Key::SyncTarget), VelAccountSetupContext::syncTarget(id));
    QCOMPARE(TestAccounts::storedValue(id, MailServiceName, Key::CalendarDefault), QStringLiteral("true"));
    const SyncEngineClient::Answer answer = SyncEngineClient::askToken(m_manager->account(id));
    QCOMPARE(answer.error, 0);
    QVERIFY(ourIdentities().contains(answer.credentialsId));
    if (oauth) {
        QCOMPARE(answer.accessToken, QByteArray("access-token-store"));
        QCOMPARE(m_manager->account(id)->displayName(), context->settings.value(Key::EmailAddress).toString());
    } else {
        QCOMPARE(answer.secret, QStringLiteral("s3cr3t-Pa55-word"));
    }
}

void TestStoreFailures::valuesReadBackWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("tab") << QStringLiteral("Regards,\tJohn");
    QTest::newRow("line breaks") << QStringLiteral("John\nExample Ltd\r\n");
    QTest::newRow("control characters and a backslash") << QStringLiteral("a\x01\x1f\\n\\b");
    QTest::newRow("long") << QString(200000, QLatin1Char('x'));
    QTest::newRow("non-Latin") << QStringLiteral("Иван Петров · 山田太郎 · محمد 👋");
}

// A new account, then a change as the settings page writes it: both read
// back as written (a value the read-back could not carry would be taken
// for a changed account and fail the store).
void TestStoreFailures::valuesReadBackWhole()
{
    QFETCH(QString, value);
    auto context = newContext(false);
    context->settings.set(Key::Signature, value);
    QVERIFY(StoredAccounts::store(*context));
    const Accounts::AccountId id = context->account()->id();
    QCOMPARE(TestAccounts::storedValue(id, MailServiceName, Key::Signature), value);

    Accounts::Account *account = context->account();
    StoredValues::write(account, Scope::Mail, Key::Signature, value + value.left(3));
    VelAccountWrite write(account);
    QSignalSpy written(&write, &VelAccountWrite::finished);
    write.start();
    QVERIFY(written.wait(20000));
    QCOMPARE(written.first().first().toBool(), true);
    VelReadBack readBack;
    QSignalSpy read(&readBack, &VelReadBack::finished);
    readBack.start(id);
    QVERIFY(read.wait(20000));
    QCOMPARE(read.first().at(0).value<VelReadBack::Result>(), VelReadBack::Result::Found);
    QCOMPARE(write.written().firstDifference(read.first().at(2).value<VelReadBack::Values>()), QString());
    QCOMPARE(TestAccounts::storedValue(id, MailServiceName, Key::Signature), value + value.left(3));
}

// A Save that waited past its bound for a locked database, then a second
// Save: the second one's change is what the database holds once the lock
// goes (the first write's landing must not put the old values back).
void TestStoreFailures::saveAfterALockStoresTheChange()
{
    auto context = newContext(false);
    context->settings.set(Key::Signature, QStringLiteral("before"));
    QVERIFY(StoredAccounts::store(*context));
    Accounts::Account *account = context->account();
    const Accounts::AccountId id = account->id();
    const AccountSnapshot saved(account);

    DatabaseLock lock;
    QVERIFY(lock.hold());

    VelAccountWrite write(account);
    write.setBoundMs(300);
    QSignalSpy written(&write, &VelAccountWrite::finished);
    StoredValues::write(account, Scope::Mail, Key::Signature, QStringLiteral("first save"));
    write.start();
    QVERIFY(written.wait(20000));
    QCOMPARE(written.takeFirst().first().toBool(), false);
    write.abandon(saved); // as the page does when a write fails

    StoredValues::write(account, Scope::Mail, Key::Signature, QStringLiteral("second save"));
    write.setBoundMs(20000);
    write.start();
    QVERIFY(lock.release());
    QVERIFY(written.wait(20000));
    QCOMPARE(written.first().first().toBool(), true);
    QCOMPARE(TestAccounts::storedValue(id, MailServiceName, Key::Signature), QStringLiteral("second save"));
}

// signond stops as the new identity's tokens are handed over: the store
// fails at its bound and says so; the mark keeps the identity for the next
// start; and once signond goes on, the identity and its tokens go, with no
// stray identity left.
void TestStoreFailures::signondStalledWhileSeeding()
{
    const int identitiesBefore = SignondTools::identities().size();
    const int tokenRowsBefore = storedDataRows();
    QVERIFY(identitiesBefore >= 0 && tokenRowsBefore >= 0);
    const qint64 signond = SignondTools::signondPid();
    QVERIFY(signond > 0);

    auto context = newContext(true);
    context->setSsoTimeoutMs(500);
    QSignalSpy failed(context.get(), &AccountsUI::AbstractSetupContext::error);
    stopSignondWhenSeeding = true;
    context->store();
    QVERIFY(failed.wait(30000));
    QVERIFY(!stopSignondWhenSeeding); // it stopped while seeding, not before
    QCOMPARE(m_feedback.errors, QStringList {qtTrId("qtn_mail::generic_error")});
    // The undo gave up waiting for signond once the store lock is free again.
    QTRY_VERIFY_WITH_TIMEOUT(QProcess::execute(QStringLiteral("flock"), {QStringLiteral("--nonblock"), VelStoreLock::path(),
                                                                         QStringLiteral("true")})
                                 == 0,
                             10000);
    QFile mark(VelInterruptedStores::markPath());
    QVERIFY(mark.open(QIODevice::ReadOnly));
    QVERIFY2(mark.readAll().contains("identity "), "the mark names the identity left");

    QCOMPARE(::kill(pid_t(signond), SIGCONT), 0);
    QTRY_COMPARE_WITH_TIMEOUT(SignondTools::identities().size(), identitiesBefore, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(storedDataRows(), tokenRowsBefore, 20000);
    QCOMPARE(ourAccounts(), 0);
    VelInterruptedStores::endStoring(); // what the next start would do with it
}

// signond's process for our token plugin, which holds the tokens in memory,
// writes no core file when it crashes.
void TestStoreFailures::tokenPluginKeepsNoCore()
{
    // This machine writes core files into the crashing process's folder:
    // seen with a process of our own first.
    QTemporaryDir dir;
    QProcess control;
    control.setWorkingDirectory(dir.path());
    control.start(QStringLiteral("prlimit"), {QStringLiteral("--core=unlimited"), QStringLiteral("sleep"), QStringLiteral("60")});
    QVERIFY(control.waitForStarted());
    QTRY_VERIFY(QFile::exists(QStringLiteral("/proc/%1/exe").arg(control.processId())));
    QTRY_COMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(control.processId())).symLinkTarget(), QStringLiteral("/usr/bin/sleep"));
    ::kill(pid_t(control.processId()), SIGSEGV);
    QVERIFY(control.waitForFinished(20000));
    if (!QTest::qWaitFor([&] { return !coreFiles(dir.path()).isEmpty(); }, 5000))
        QSKIP("this machine writes no core file into the crashing process's folder (kernel.core_pattern)");

    // An OAuth account: signond's plugin process holds its tokens.
    auto context = newContext(true);
    QVERIFY(StoredAccounts::store(*context));
    qint64 plugin = 0;
    QTRY_VERIFY((plugin = tokenPluginPid()) > 0);
    const QString folder = QFileInfo(QStringLiteral("/proc/%1/cwd").arg(plugin)).symLinkTarget();
    const QStringList before = coreFiles(folder);
    QProcess limit;
    limit.start(QStringLiteral("prlimit"), {QStringLiteral("--pid"), QString::number(plugin), QStringLiteral("--core=unlimited")});
    QVERIFY(limit.waitForFinished(20000) && limit.exitCode() == 0);
    QCOMPARE(::kill(pid_t(plugin), SIGSEGV), 0);
    // A core is written before the process becomes a zombie.
    QTRY_VERIFY_WITH_TIMEOUT(processEnded(plugin), 20000);
    QCOMPARE(coreFiles(folder), before);
}

QTEST_MAIN(TestStoreFailures)
#include "tst_storefailures.moc"
