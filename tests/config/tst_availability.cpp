// SPDX-License-Identifier: LGPL-2.1-or-later
// The questions about the other accounts: contacts and GAL availability, the
// account limit, duplicates, and the count of local contacts.
#include <synccontacts.h>
#include <syncgal.h>
#include <velaccountapppage.h>
#include <velaccountchecks.h>
#include <velaccountsetupcontext.h>

#include <Accounts/Manager>
#include <testaccounts.h>

#include <QtTest>

#include <memory>

using namespace VelUtils;

namespace {

// One stored account, as a row of a table describes it.
struct Seed
{
    // The defaults describe an account of the provider under test with empty names and both
    // contacts flags off, so a row sets only the fields it is about.
    QString provider = ProviderName;
    QString username;
    QString domain;
    QString server;
    bool contactsAccount = false;
    bool syncContacts = false;
};

// Stores one account through a manager of its own. The tests open theirs afterwards, so the checks
// read what was stored, not objects left over from seeding.
Accounts::AccountId seedAccount(const Seed &seed)
{
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(seed.provider);
    // User name and domain go into the global scope, the server and the contacts flags into the
    // mail service's. A value set under the wrong selection would land in the other scope.
    account->selectService();
    account->setValue(Key::Username, seed.username);
    account->setValue(Key::Domain, seed.domain);
    account->setEnabled(true);
    const Accounts::ServiceList services = account->services(MailServiceType);
    // A provider without a mail service still gets its account, but with the global values alone:
    // server and flags are then dropped.
    if (!services.isEmpty()) {
        account->selectService(services.first());
        // Enabling is kept per scope: the call above switched on the account as a whole, this one
        // its mail service.
        account->setEnabled(true);
        account->setValue(Key::ExchangeServer, seed.server);
        account->setValue(Key::ContactsAccount, seed.contactsAccount);
        account->setValue(Key::SyncContacts, seed.syncContacts);
    }
    // A new account has id 0 until it is written, so the id may be read only after this.
    account->syncAndBlock();
    return account->id();
}

void setMultipleContacts(bool on)
{
    QSettings options(QStringLiteral("Brindle"), QStringLiteral("activesync"));
    options.setValue(QStringLiteral("Options/MultipleContacts"), on);
    // Writes the option out at once, so that settings objects opened later, also in a child
    // process, read the new value.
    options.sync();
}

} // namespace

// Test tables carry their cells as QVariant, which needs these types declared at global scope
// before a column uses them.
Q_DECLARE_METATYPE(Seed)
Q_DECLARE_METATYPE(QList<Seed>)

class TestAvailability : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void contactsSync_data();
    void contactsSync();
    void contactsSyncFollowsListOrder();
    void galAndLocalContacts_data();
    void galAndLocalContacts();
    void accountsLimit_data();
    void accountsLimit();
    void sameAccount_data();
    void sameAccount();
};

// Runs before each test function and each row, in the child process too.
// contactsSyncFollowsListOrder relies on the option being off without setting it itself.
void TestAvailability::init()
{
    TestAccounts::removeAll();
    setMultipleContacts(false);
}

void TestAvailability::contactsSync_data()
{
    QTest::addColumn<bool>("multipleContacts");
    QTest::addColumn<QList<Seed>>("seeds");
    QTest::addColumn<int>("askingFor"); // index into seeds, or -1: an account being created
    QTest::addColumn<bool>("available");

    Seed velContacts;
    velContacts.contactsAccount = true;
    Seed otherProvider;
    otherProvider.provider = QStringLiteral("othermail");
    otherProvider.contactsAccount = true;
    const Seed plain;

    // An account with contacts is there, yet another may have them: the option overrides the
    // refusal that the third row expects.
    QTest::newRow("option allows several") << true << QList<Seed>{velContacts} << -1 << true;
    QTest::newRow("no e-mail accounts") << false << QList<Seed>{} << -1 << true;
    // The account without contacts is stored first, so finding one that does not claim them must
    // not settle the answer. The contactsAccount flag is enough to refuse; syncContacts stays
    // false here.
    QTest::newRow("another vel account has contacts") << false << QList<Seed>{plain, velContacts} << -1 << false;
    QTest::newRow("other provider's contacts do not count") << false << QList<Seed>{otherProvider} << -1 << true;
}

// Two accounts that both synchronise contacts: the one listed first keeps
// the right, the other is refused.
void TestAvailability::contactsSyncFollowsListOrder()
{
    Seed both;
    both.syncContacts = true;
    both.contactsAccount = true;
    seedAccount(both);
    seedAccount(both);
    Accounts::Manager manager;
    // The ids come from the manager's list, not from seedAccount(), because the expected answers
    // depend on the order of that list.
    const Accounts::AccountIdList ids = manager.accountList(MailServiceType);
    // A failed comparison leaves the function, so ids.at(1) below is never out of range.
    QCOMPARE(ids.size(), 2);
    QVERIFY(SyncContacts::checkContactsSyncAvailable(&manager, ids.at(0)));
    QVERIFY(!SyncContacts::checkContactsSyncAvailable(&manager, ids.at(1)));
}

void TestAvailability::contactsSync()
{
    QFETCH(bool, multipleContacts);
    QFETCH(QList<Seed>, seeds);
    QFETCH(int, askingFor);
    QFETCH(bool, available);

    setMultipleContacts(multipleContacts);
    QList<Accounts::AccountId> ids;
    for (const Seed &seed : seeds)
        ids.append(seedAccount(seed));
    Accounts::Manager manager;
    // Id 0 stands for an account not stored yet, which is what -1 in the table means.
    const Accounts::AccountId id = askingFor >= 0 ? ids.at(askingFor) : 0;
    QCOMPARE(SyncContacts::checkContactsSyncAvailable(&manager, id), available);
}

void TestAvailability::galAndLocalContacts_data()
{
    QTest::addColumn<QStringList>("managers");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<bool>("gal");
    QTest::addColumn<int>("localContacts");

    // Of the five entries, three are both "addressbook" and "Contact". The group and the "Vel#7"
    // contact are not local contacts, hence the expected 3.
    const QString book = QStringLiteral("addressbook Contact\naddressbook Contact\naddressbook Group\n"
                                        "Vel#7 Contact\naddressbook Contact\n");
    const QStringList all {QStringLiteral("tracker"), QStringLiteral("aggregated"), QStringLiteral("activesync")};
    QTest::newRow("all back-ends") << all << book << true << 3;
    QTest::newRow("empty address book") << all << QString() << true << 0;
    // Taking away activesync costs the GAL but not the count, which stays 3.
    QTest::newRow("no activesync") << QStringList{QStringLiteral("tracker"), QStringLiteral("aggregated")} << book
                                   << false << 3;
    // With activesync alone the GAL is unavailable as well, and the count is 0 although the book
    // is the same.
    QTest::newRow("no aggregated") << QStringList{QStringLiteral("activesync")} << book << false << 0;
    QTest::newRow("no back-ends at all") << QStringList{} << book << false << 0;
}

// The contact back-ends are found once per process: each row runs in a child
// process that sees only the row's back-ends.
void TestAvailability::galAndLocalContacts()
{
    QFETCH(QStringList, managers);
    QFETCH(QString, seed);
    QFETCH(bool, gal);
    QFETCH(int, localContacts);

    // The child enters this same function with the variable set. It prints its answers for the
    // parent to compare and returns before the code below could start another child.
    if (qEnvironmentVariableIsSet("VEL_AVAILABILITY_CHILD")) {
        Accounts::Manager manager;
        VelAccountSetupContext context(manager.createAccount(ProviderName), AccountsUI::CreateNew);
        std::printf("gal=%d local=%d\n", int(SyncGAL::checkGALSyncAvailable(&manager, 0)),
                    context.localContactsCount());
        return;
    }

    QTemporaryDir dir;
    QFile seedFile(dir.filePath(QStringLiteral("contacts")));
    QVERIFY(seedFile.open(QIODevice::WriteOnly));
    seedFile.write(seed.toUtf8());
    // Closing flushes the entries to disk before the child opens the file.
    seedFile.close();

    QStringList paths;
    for (const QString &name : managers)
        paths << QStringLiteral(CONTACTS_PLUGINS) + QLatin1Char('/') + name;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEL_AVAILABILITY_CHILD"), QStringLiteral("1"));
    // Without back-ends the path names the temporary directory, which holds only the contacts file
    // and so offers no plug-in.
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), paths.isEmpty() ? dir.path() : paths.join(QLatin1Char(':')));
    env.insert(QStringLiteral("VEL_CONTACTS_TRACKER"), seedFile.fileName());
    child.setProcessEnvironment(env);
    // The argument "function:tag" limits the child to the current row, for example
    // "galAndLocalContacts:no aggregated". Passed as a list element, a tag with spaces stays one
    // argument.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("galAndLocalContacts:%1").arg(QString::fromLatin1(QTest::currentDataTag()))});
    // False when the child does not start or takes longer than 30 seconds.
    QVERIFY(child.waitForFinished(30000));
    const QByteArray out = child.readAllStandardOutput();
    // For the first row this is "gal=1 local=3". It is searched for within the output, since the
    // test framework prints its own lines around it.
    const QByteArray expected = "gal=" + QByteArray::number(int(gal)) + " local=" + QByteArray::number(localContacts);
    QVERIFY2(out.contains(expected), out.constData());
}

void TestAvailability::accountsLimit_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("otherProvider");
    QTest::addColumn<bool>("reached");

    // The first two rows pin the limit at three stored accounts. The one being created is not
    // written, so it does not count: two stored leave room for it.
    QTest::newRow("2 of 3") << 2 << 0 << false;
    QTest::newRow("3 of 3") << 3 << 0 << true;
    // Four accounts are stored in all, but only two belong to this provider.
    QTest::newRow("others' accounts do not count") << 2 << 2 << false;
}

void TestAvailability::accountsLimit()
{
    QFETCH(int, existing);
    QFETCH(int, otherProvider);
    QFETCH(bool, reached);

    for (int i = 0; i < existing; ++i)
        seedAccount(Seed());
    Seed other;
    other.provider = QStringLiteral("othermail");
    for (int i = 0; i < otherProvider; ++i)
        seedAccount(other);

    Accounts::Manager manager;
    auto *context = new VelAccountSetupContext(manager.createAccount(ProviderName), AccountsUI::CreateNew);
    // The creation page works with the mail service selected.
    context->account()->selectService(context->getVelService(MailServiceType, MailServiceName));
    VelAccountAppPage page(context, false);
    QCOMPARE(page.isAccountsLimitReached(), reached);
    // Asking about the limit must leave the mail service selected, or values the page sets
    // afterwards would go to another scope.
    QCOMPARE(context->account()->selectedService().name(), MailServiceName);
    delete context;
}

// Each row after the first changes one thing against the triple that sameAccount() enters: john,
// CORP, mail.example.com.
void TestAvailability::sameAccount_data()
{
    QTest::addColumn<Seed>("stored");
    QTest::addColumn<bool>("same");

    Seed seed;
    seed.username = QStringLiteral("john");
    seed.domain = QStringLiteral("CORP");
    seed.server = QStringLiteral("mail.example.com");
    QTest::newRow("same triple") << seed << true;
    Seed upper = seed;
    // "John" against "john" is another account: user names are compared with case.
    upper.username = QStringLiteral("John");
    QTest::newRow("user name differs in case") << upper << false;
    Seed domain = seed;
    // The domain too differs in case only, and that is enough.
    domain.domain = QStringLiteral("corp");
    QTest::newRow("domain differs") << domain << false;
    Seed server = seed;
    server.server = QStringLiteral("mail2.example.com");
    QTest::newRow("server differs") << server << false;
    Seed other = seed;
    // The triple is unchanged here, so the provider alone makes the difference.
    other.provider = QStringLiteral("othermail");
    QTest::newRow("other provider") << other << false;
}

void TestAvailability::sameAccount()
{
    QFETCH(Seed, stored);
    QFETCH(bool, same);

    seedAccount(stored);
    Accounts::Manager manager;
    // This account is never written, so a match can come only from the seeded one.
    VelAccountSetupContext context(manager.createAccount(ProviderName), AccountsUI::CreateNew);
    context.settings.set(Key::Username, QStringLiteral("john"));
    context.settings.set(Key::Domain, QStringLiteral("CORP"));
    context.settings.set(Key::ExchangeServer, QStringLiteral("mail.example.com"));
    context.settings.set(Key::EmailAddress, QStringLiteral("other@address.example")); // plays no part
    QCOMPARE(VelAccountChecks::sameAccountExists(&context, Q_FUNC_INFO), same);
}

// The generated main() also reads the "function:tag" argument with which galAndLocalContacts()
// starts this program again.
QTEST_MAIN(TestAvailability)
#include "tst_availability.moc"
