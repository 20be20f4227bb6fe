// SPDX-License-Identifier: LGPL-2.1-or-later
// The provider file's template read without the accounts database (for the
// command-line check): the values the accounts library would give an
// account of the provider, found where it would look.
#include <providertemplate.h>
#include <storedvalues.h>
#include <veloauthclient.h>

#include <QtTest>

// Checks the reader of provider files and the search for such a file. shippedFile() uses both on
// the plug-in's own provider, read() passes small XML texts through a temporary file, and path()
// steers the search with environment variables over two folders it fills. shippedFile() depends on
// the environment the program was started with, so it has to run before path(), which points the
// data folders elsewhere.
class TestProviderTemplate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shippedFile();
    void read_data();
    void read();
    void path();
};

// The values an account of the shipped provider starts with.
void TestProviderTemplate::shippedFile()
{
    const QString file = ProviderTemplate::path(VelUtils::ProviderName);
    // The ending tells the file under test from an installed one: a path such as
    // /usr/share/accounts/providers/vel.provider would not match.
    QVERIFY2(file.endsWith(QLatin1String("data/accounts/providers/vel.provider")), qPrintable(file));
    const VelUtils::Settings values = ProviderTemplate::read(file);
    QCOMPARE(values.value(QStringLiteral("accounts_limit")), QVariant(3));
    QCOMPARE(values.value(QStringLiteral("oauth/browser")), QVariant(false));
    const VelOAuthClient client = VelOAuthClient::read(VelUtils::StoredValues(&values, nullptr));
    QVERIFY(!client.isConfigured()); // no client is built in
    QCOMPARE(client.authority, QUrl(QStringLiteral("https://login.microsoftonline.com/organizations/v2.0")));
    QCOMPARE(client.hostedServer, QStringLiteral("outlook.office365.com"));
}

void TestProviderTemplate::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<VelUtils::Settings>("values");

    // Group names are joined with slashes, so "c" in "h" in "g" becomes "g/h/c". "d" follows the
    // closed inner group and must be "g/d", so closing a group drops just its own name. Spaces
    // around a text are cut.
    QTest::newRow("groups nest, types kept")
        << QByteArray(R"(<provider id="x"><name>X</name><template>
            <setting name="a">one</setting>
            <group name="g"><setting name="b" type="b">true</setting>
              <group name="h"><setting name="c" type="i">7</setting></group>
              <setting name="d">after</setting></group>
            <setting name="e"> spaced </setting></template></provider>)")
        << VelUtils::Settings {{QStringLiteral("a"), QStringLiteral("one")},
                               {QStringLiteral("g/b"), true},
                               {QStringLiteral("g/h/c"), 7},
                               {QStringLiteral("g/d"), QStringLiteral("after")},
                               {QStringLiteral("e"), QStringLiteral("spaced")}};
    QTest::newRow("settings outside the template are not its")
        << QByteArray(R"(<provider><setting name="a">x</setting><template/></provider>)") << VelUtils::Settings();
    // The template is well formed here, but the root element is not a provider, so nothing is
    // taken from it.
    QTest::newRow("not a provider file")
        << QByteArray(R"(<service><template><setting name="a">x</setting></template></service>)")
        << VelUtils::Settings();
    // The setting itself is complete before the text breaks off, and still must not be returned.
    QTest::newRow("broken: nothing, rather than half") << QByteArray(R"(<provider><template><setting name="a">x</setting>)")
                                                       << VelUtils::Settings();
}

void TestProviderTemplate::read()
{
    QFETCH(QByteArray, file);
    QFETCH(VelUtils::Settings, values);
    QTemporaryFile provider;
    QVERIFY(provider.open());
    provider.write(file);
    // Closing writes out the buffered text for the reader, which opens the file by name; the file
    // stays until the object goes.
    provider.close();
    QCOMPARE(ProviderTemplate::read(provider.fileName()), values);
}

// Where the accounts library looks: $AG_PROVIDERS alone when set, else the
// data folders, the user's first.
void TestProviderTemplate::path()
{
    QTemporaryDir home;
    QTemporaryDir system;
    // Both folders get the same file, empty because the search looks for its presence, so the
    // first answer shows which folder comes first.
    for (const QString &folder : {home.path(), system.path()}) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/accounts/providers")));
        QFile file(folder + QStringLiteral("/accounts/providers/p.provider"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QByteArray saved = qgetenv("AG_PROVIDERS");
    // While this variable is set the data folders are not searched, so it has to be out of the way
    // for the first checks.
    qunsetenv("AG_PROVIDERS");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // The folder that does not exist comes first, so the search has to go on past it.
    qputenv("XDG_DATA_DIRS", (QStringLiteral("/nonexistent:") + system.path()).toUtf8());
    QCOMPARE(ProviderTemplate::path(QStringLiteral("p")), home.path() + QStringLiteral("/accounts/providers/p.provider"));
    // With the user's copy gone, the same search must fall back to the system folder.
    QVERIFY(QFile::remove(home.path() + QStringLiteral("/accounts/providers/p.provider")));
    QCOMPARE(ProviderTemplate::path(QStringLiteral("p")), system.path() + QStringLiteral("/accounts/providers/p.provider"));
    QCOMPARE(ProviderTemplate::path(QStringLiteral("none")), QString());
    // The system folder still holds the file found above, so an empty result shows that the
    // variable shuts the data folders out.
    qputenv("AG_PROVIDERS", home.path().toUtf8());
    QCOMPARE(ProviderTemplate::path(QStringLiteral("p")), QString()); // only there
    qputenv("AG_PROVIDERS", saved);
}

QTEST_GUILESS_MAIN(TestProviderTemplate)
#include "tst_providertemplate.moc"
