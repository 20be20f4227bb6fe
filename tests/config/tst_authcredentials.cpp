// SPDX-License-Identifier: LGPL-2.1-or-later
#include <authcredentials.h>

#include <QtTest>

// Checks how sign-in settings become a base64 token and which user names are tried when none was
// typed. Both tests are table-driven: the _data() method supplies the rows and the test body runs
// once for each. A null string in a row means that the key is left out of the settings, while an
// empty one is stored as an empty value. userNames() also ties the two functions together, by
// requiring the token to use the first candidate.
class TestAuthCredentials : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void token_data();
    void token();
    void userNames_data();
    void userNames();
};

void TestAuthCredentials::token_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("plain"); // what the token encodes

    // The doubled backslash is C++ escaping: the plain text is CORP\john:pw, with a single one.
    QTest::newRow("with domain") << QStringLiteral("CORP") << QStringLiteral("john") << QStringLiteral("pw")
                                 << QByteArray("CORP\\john:pw");
    QTest::newRow("without domain") << QString() << QStringLiteral("john") << QStringLiteral("pw")
                                    << QByteArray("john:pw");
    // No password: nothing to sign in with, whatever the rest says.
    QTest::newRow("nothing") << QString() << QString() << QString() << QByteArray();
    // Domain and user are both given here, yet the token must be empty, not one with an empty
    // password.
    QTest::newRow("no password") << QStringLiteral("CORP") << QStringLiteral("john") << QString() << QByteArray();
    // Text that fits Latin-1 is encoded one byte to a character: U+00E4 becomes the single byte
    // E4.
    QTest::newRow("Latin-1 password") << QString() << QStringLiteral("j") << QStringLiteral("p\u00e4ss")
                                      << QByteArray("j:p\xe4ss");
    // The password's colon is not escaped. Splitting at the first colon still gives user j and
    // password a:b.
    QTest::newRow("colon in password") << QString() << QStringLiteral("j") << QStringLiteral("a:b")
                                       << QByteArray("j:a:b");
    // Beyond Latin-1: UTF-8, so that different passwords give different tokens.
    QTest::newRow("Cyrillic password") << QString() << QStringLiteral("j")
                                       << QString::fromUtf8("\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c")
                                       << QByteArray("j:\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c");
    // Like the password above, this one has six letters outside Latin-1. An encoding that put a
    // question mark for each would give both rows the same token.
    QTest::newRow("another Cyrillic password") << QString() << QStringLiteral("j")
                                               << QString::fromUtf8("\xd1\x81\xd0\xb5\xd0\xba\xd1\x80\xd0\xb5\xd1\x82")
                                               << QByteArray("j:\xd1\x81\xd0\xb5\xd0\xba\xd1\x80\xd0\xb5\xd1\x82");
    // One character beyond Latin-1 switches the whole text to UTF-8, not just its own part:
    // because of the user name, the password's U+00E4 is now C3 A4 instead of E4.
    QTest::newRow("Cyrillic user, Latin-1 password") << QStringLiteral("CORP") << QString::fromUtf8("\xd0\xb8")
                                                     << QStringLiteral("p\u00e4ss")
                                                     << QByteArray("CORP\\\xd0\xb8:p\xc3\xa4ss");
}

void TestAuthCredentials::token()
{
    QFETCH(QString, domain);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, plain);

    VelUtils::Settings settings;
    if (!domain.isNull())
        settings[VelUtils::Key::Domain] = domain;
    if (!user.isNull())
        settings[VelUtils::Key::Username] = user;
    if (!password.isNull())
        settings[VelUtils::Key::Password] = password;
    const QByteArray token = VelUtils::authCredentials(settings);
    QCOMPARE(QByteArray::fromBase64(token), plain);
    // Decoding skips unknown characters and accepts missing padding, so only this comparison fixes
    // the exact text: john:pw has to come out as am9objpwdw==.
    QCOMPARE(token, plain.toBase64()); // standard alphabet, with padding
    QVERIFY(!settings.contains(VelUtils::Key::Domain) || !domain.isNull()); // reading inserted nothing
}


void TestAuthCredentials::userNames_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("typed") << QStringLiteral("CORP-john") << QStringLiteral("john@example.com")
                           << QStringList {QStringLiteral("CORP-john")};
    QTest::newRow("none typed: the address, then its local part")
        << QString() << QStringLiteral("john@example.com")
        << QStringList {QStringLiteral("john@example.com"), QStringLiteral("john")};
    // The user name is empty but not null, so its key is present, and the result must still be as
    // if nothing had been typed. The spaces around the address must be gone from both names.
    QTest::newRow("typed, then deleted") << QStringLiteral("") << QStringLiteral(" john@example.com ")
                                         << QStringList {QStringLiteral("john@example.com"), QStringLiteral("john")};
    // The local part ends at the last @, since the quoted part holds one of its own; the quotes
    // stay in the name.
    QTest::newRow("quoted local part with @") << QString() << QStringLiteral("\"a@b\"@example.com")
                                              << QStringList {QStringLiteral("\"a@b\"@example.com"),
                                                              QStringLiteral("\"a@b\"")};
    QTest::newRow("no address") << QString() << QString() << QStringList();
}

void TestAuthCredentials::userNames()
{
    QFETCH(QString, user);
    QFETCH(QString, address);
    QFETCH(QStringList, names);
    VelUtils::Settings settings;
    if (!user.isNull())
        settings[VelUtils::Key::Username] = user;
    if (!address.isNull())
        settings[VelUtils::Key::EmailAddress] = address;
    QCOMPARE(VelUtils::userNameCandidates(settings), names);
    // The token signs in as the first.
    settings[VelUtils::Key::Password] = QStringLiteral("pw");
    // For the row without names, value(0) yields an empty string where at(0) would be out of
    // range, and the expected text is then just ":pw".
    QCOMPARE(QByteArray::fromBase64(VelUtils::authCredentials(settings)),
             (names.value(0) + QStringLiteral(":pw")).toUtf8());
}

QTEST_GUILESS_MAIN(TestAuthCredentials)
#include "tst_authcredentials.moc"
