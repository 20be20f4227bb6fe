// SPDX-License-Identifier: LGPL-2.1-or-later
#include <qmailaddress.h>

#include <QtTest>

// Gives QMailAddress one string per row and compares isEmailAddress() with the verdict in that
// row. The data slot fills the table, first with the accepted forms and then with the refused
// ones, and QtTest runs the test slot once for each row. The rows share no state, so a new case is
// simply one more row.
class TestQMailAddress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isEmailAddress_data();
    void isEmailAddress();
};

void TestQMailAddress::isEmailAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("plain") << QStringLiteral("john.doe@example.com") << true;
    QTest::newRow("single-label domain") << QStringLiteral("admin@localhost") << true;
    QTest::newRow("atext specials") << QStringLiteral("a!#$%&'*+-/=?^_`{|}~z@example.com") << true;
    QTest::newRow("quoted local part") << QStringLiteral("\"john doe\"@example.com") << true;
    // Without the C++ escapes the text is "a\"b"@example.com: a backslash lets a quote stand
    // inside the quoted part.
    QTest::newRow("quoted with escaped quote") << QStringLiteral("\"a\\\"b\"@example.com") << true;
    // An @ inside the quotes belongs to the local part. Without quotes, as in "two ats" below, a
    // second @ makes the address invalid.
    QTest::newRow("quoted with @") << QStringLiteral("\"a@b\"@example.com") << true;
    QTest::newRow("domain literal") << QStringLiteral("user@[192.0.2.1]") << true;
    QTest::newRow("utf-8 local part and domain") << QStringLiteral("j\u00fcrgen@b\u00fccher.de") << true;
    // The longest local part allowed; the row with 65 letters is the other side of this limit.
    QTest::newRow("local part of 64") << QString(64, QLatin1Char('a')) + QStringLiteral("@example.com") << true;

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("no at") << QStringLiteral("john.example.com") << false;
    QTest::newRow("nothing after at") << QStringLiteral("john@") << false;
    QTest::newRow("nothing before at") << QStringLiteral("@example.com") << false;
    QTest::newRow("two ats") << QStringLiteral("a@b@example.com") << false;
    QTest::newRow("leading dot") << QStringLiteral(".john@example.com") << false;
    QTest::newRow("trailing dot in local") << QStringLiteral("john.@example.com") << false;
    QTest::newRow("double dot") << QStringLiteral("jo..hn@example.com") << false;
    QTest::newRow("domain double dot") << QStringLiteral("john@example..com") << false;
    QTest::newRow("domain trailing dot") << QStringLiteral("john@example.com.") << false;
    QTest::newRow("space in local part") << QStringLiteral("john doe@example.com") << false;
    QTest::newRow("space in domain") << QStringLiteral("john@exam ple.com") << false;
    // The text is judged as it stands: spaces around a valid address are not forgiven.
    QTest::newRow("surrounding space") << QStringLiteral(" john@example.com ") << false;
    // The address inside is fine, but the whole text has to be the address, without a name or
    // brackets.
    QTest::newRow("display name") << QStringLiteral("John Doe <john@example.com>") << false;
    QTest::newRow("angle brackets") << QStringLiteral("<john@example.com>") << false;
    QTest::newRow("comment") << QStringLiteral("john(work)@example.com") << false;
    QTest::newRow("unterminated quote") << QStringLiteral("\"john@example.com") << false;
    QTest::newRow("quoted then text") << QStringLiteral("\"john\"x@example.com") << false;
    QTest::newRow("bad domain literal") << QStringLiteral("user@[1.2.3.4") << false;
    QTest::newRow("comma") << QStringLiteral("a,b@example.com") << false;
    QTest::newRow("local part of 65") << QString(65, QLatin1Char('a')) + QStringLiteral("@example.com") << false;
    // Two characters and 253 more make 255, one over the limit.
    QTest::newRow("address over 254") << QStringLiteral("a@") + QString(253, QLatin1Char('b')) << false;
}

void TestQMailAddress::isEmailAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(QMailAddress(text).isEmailAddress(), valid);
}

QTEST_GUILESS_MAIN(TestQMailAddress)
#include "tst_qmailaddress.moc"
