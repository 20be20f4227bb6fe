// SPDX-License-Identifier: LGPL-2.1-or-later
// Which OAuth client an account signs in with: the record's, the account's
// own, or the provider file's; and the tenant put into the authority.
#include <storedvalues.h>
#include <veloauthclient.h>

#include <Accounts/Manager>

#include <QtTest>


using namespace VelUtils;

// Checks which client id, authority and scope come out of the layered values, and how a tenant is
// put into an authority URL. Qt Test fills a table from each _data slot, then runs the slot of the
// same name once per row. read() goes through a real account with a record laid over it, while
// tenantAuthority() sets the fields by hand and needs no account.
class TestVelOAuthClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void tenantAuthority_data();
    void tenantAuthority();

private:
    Accounts::Manager m_manager;
};

void TestVelOAuthClient::read_data()
{
    // A row's values must follow the order of these columns and have exactly their types, so an
    // empty value is written QString() and not as a bare literal.
    QTest::addColumn<QVariantMap>("account"); // the account's own values
    QTest::addColumn<QVariantMap>("record");  // typed on the page, not stored yet
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<QString>("authority"); // with the tenant
    QTest::addColumn<QString>("scope");

    const QString hosted = QStringLiteral("https://login.microsoftonline.com/organizations/v2.0");
    const QString exchange = QStringLiteral("offline_access https://outlook.office.com/EAS.AccessAsUser.All");
    // Both maps are empty, so authority and scope can only come from the provider; the empty
    // client id also makes read() expect isConfigured() to be false.
    QTest::newRow("the provider file's: no client id built in")
        << QVariantMap() << QVariantMap() << QString() << hosted << exchange;
    // The spaces around the id are expected to be trimmed, and the tenant takes the place of
    // "organizations" in the path.
    QTest::newRow("an organisation's own client and tenant")
        << QVariantMap {{Key::OAuthClientId, QStringLiteral(" org-app ")}, {Key::OAuthTenant, QStringLiteral("contoso.example")}}
        << QVariantMap() << QStringLiteral("org-app")
        << QStringLiteral("https://login.microsoftonline.com/contoso.example/v2.0") << exchange;
    // Both layers hold the same key and the record's wins; authority and scope, set in neither,
    // still fall through to the provider's.
    QTest::newRow("typed on the page, over the account's")
        << QVariantMap {{Key::OAuthClientId, QStringLiteral("old-app")}}
        << QVariantMap {{Key::OAuthClientId, QStringLiteral("new-app")}} << QStringLiteral("new-app") << hosted
        << exchange;
    // The scope's outer spaces go and its tab becomes one space, which leaves two words with a
    // single space between them.
    QTest::newRow("another OAuth server altogether")
        << QVariantMap {{Key::OAuthAuthority, QStringLiteral("https://login.example.test/api/oidc")},
                        {Key::OAuthClientId, QStringLiteral("app")},
                        {Key::OAuthScope, QStringLiteral("  EAS.AccessAsUser.All\toffline_access ")}}
        << QVariantMap() << QStringLiteral("app") << QStringLiteral("https://login.example.test/api/oidc")
        << QStringLiteral("EAS.AccessAsUser.All offline_access");
}

void TestVelOAuthClient::read()
{
    QFETCH(QVariantMap, account);
    QFETCH(QVariantMap, record);
    QFETCH(QString, clientId);
    QFETCH(QString, authority);
    QFETCH(QString, scope);

    // The provider's template stands behind the account's own values.
    Accounts::Account *created = m_manager.createAccount(QStringLiteral("vel"));
    for (auto it = account.cbegin(); it != account.cend(); ++it)
        StoredValues::write(created, Scope::Global, it.key(), it.value());
    QVERIFY(created->syncAndBlock());
    // A failing QCOMPARE returns from the function at once, so the cleanup sits in a guard;
    // otherwise a failed row would leave its account in the database. remove() takes effect only
    // with the sync after it.
    auto removed = qScopeGuard([created] {
        created->remove();
        created->syncAndBlock();
        created->deleteLater();
    });
    Settings typed;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        typed[it.key()] = it.value();

    const VelOAuthClient client = VelOAuthClient::read(StoredValues(&typed, created));
    QCOMPARE(client.clientId, clientId);
    QCOMPARE(client.isConfigured(), !clientId.isEmpty());
    QCOMPARE(client.tenantAuthority().toString(), authority);
    QCOMPARE(client.scope, scope);
}

void TestVelOAuthClient::tenantAuthority_data()
{
    QTest::addColumn<QString>("authority");
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<QString>("expected");
    QTest::newRow("common") << QStringLiteral("https://login.microsoftonline.com/common/v2.0")
                            << QStringLiteral("7f0e-11aa") << QStringLiteral("https://login.microsoftonline.com/7f0e-11aa/v2.0");
    QTest::newRow("no tenant: as it is") << QStringLiteral("https://login.microsoftonline.com/common/v2.0") << QString()
                                         << QStringLiteral("https://login.microsoftonline.com/common/v2.0");
    // The path has neither "common" nor "organizations" in it, so the tenant "t" is dropped and
    // the URL stays whole.
    QTest::newRow("nothing to replace") << QStringLiteral("https://login.example.test/api/oidc")
                                        << QStringLiteral("t") << QStringLiteral("https://login.example.test/api/oidc");
    // A tenant is one name: it never reaches another path or host.
    QTest::newRow("a tenant with a path in it")
        << QStringLiteral("https://login.microsoftonline.com/organizations/v2.0") << QStringLiteral("../../evil.test/x")
        << QStringLiteral("https://login.microsoftonline.com/..%2F..%2Fevil.test%2Fx/v2.0");
}

void TestVelOAuthClient::tenantAuthority()
{
    QFETCH(QString, authority);
    QFETCH(QString, tenant);
    QFETCH(QString, expected);
    VelOAuthClient client;
    client.authority = QUrl(authority);
    client.tenant = tenant;
    // Fully encoded text keeps escapes such as %2F in the comparison, which shows that a slash in
    // the tenant stays inside its one path segment.
    QCOMPARE(client.tenantAuthority().toString(QUrl::FullyEncoded), expected);
    // Checked in every row, apart from the expected text: whatever the tenant holds, the server
    // stays the same.
    QCOMPARE(client.tenantAuthority().host(), client.authority.host());
}

QTEST_GUILESS_MAIN(TestVelOAuthClient)
#include "tst_veloauthclient.moc"
