// SPDX-License-Identifier: LGPL-2.1-or-later
#include <checksettings.h>
#include <translationpackages.h>

#include <QtTest>

// Feeds small hand-made records to the settings check and compares the message that comes back.
// check_data() pairs each record with the id of the expected message, and check() builds the
// settings map from it and translates the id for the comparison. The translations have to be
// loaded before the first row, which initTestCase() sees to. No account or database takes part.
class TestCheckSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(!qtn_vel::init_translation_packages().isEmpty()); }
    void check_data();
    void check();
};

using Entries = QList<QPair<QString, QVariant>>;
// QTest keeps column values in QVariants, so the list type has to be a declared metatype for
// addColumn() and QFETCH.
Q_DECLARE_METATYPE(Entries)

void TestCheckSettings::check_data()
{
    QTest::addColumn<Entries>("entries"); // an invalid QVariant: entered by an inserting lookup
    QTest::addColumn<QString>("messageId"); // empty: passes (null result)

    const QString empty;
    QTest::newRow("empty record") << Entries {} << QString();
    QTest::newRow("all filled") << Entries {{QStringLiteral("emailaddress"), QStringLiteral("a@b.c")},
                                            {QStringLiteral("password"), QStringLiteral("x")},
                                            {QStringLiteral("username"), QStringLiteral("u")},
                                            {QStringLiteral("email/email_box_name"), QStringLiteral("Work")}}
                                << QString();
    // Both values are empty, so the row fixes which one is reported: the mailbox name, although
    // the user name is listed first.
    QTest::newRow("mailbox name first") << Entries {{QStringLiteral("username"), empty},
                                                    {QStringLiteral("email/email_box_name"), empty}}
                                        << QStringLiteral("qtn_mail::fill_in_mailbox_name");
    QTest::newRow("address before password") << Entries {{QStringLiteral("emailaddress"), empty},
                                                          {QStringLiteral("password"), empty}}
                                             << QStringLiteral("qtn_mail::fill_in_email_infobanner");
    // A key that is present with an invalid value counts as empty, while a missing key passes, as
    // the empty record shows.
    QTest::newRow("password entered, never assigned") << Entries {{QStringLiteral("password"), QVariant()}}
                                                      << QStringLiteral("qtn_acc::fill_in_password_infobanner");
    QTest::newRow("empty user name") << Entries {{QStringLiteral("username"), empty}}
                                     << QStringLiteral("qtn_acc::fill_in_username_infobanner");
    QTest::newRow("blank user name passes") << Entries {{QStringLiteral("username"), QStringLiteral(" ")}}
                                            << QString();
    QTest::newRow("other keys are not looked at")
        << Entries {{QStringLiteral("domain"), empty}, {QStringLiteral("connection/exchange_server"), empty},
                    {QStringLiteral("emailaddress"), QStringLiteral("not an address")}}
        << QString();
}

void TestCheckSettings::check()
{
    QFETCH(Entries, entries);
    QFETCH(QString, messageId);

    VelUtils::Settings settings;
    for (const auto &entry : entries)
        settings[entry.first] = entry.second;
    const QString message = VelUtils::checkSettings(settings);
    if (messageId.isEmpty()) {
        // isNull() is stricter than isEmpty(): an empty but non-null string would fail here.
        QVERIFY2(message.isNull(), qPrintable(message));
    } else {
        // qtTrId() returns the id itself when it finds no translation, so this comparison alone
        // would also hold with no texts loaded.
        QCOMPARE(message, qtTrId(messageId.toLatin1().constData()));
        QVERIFY(message != messageId); // a real text, not the bare id
    }
}

QTEST_GUILESS_MAIN(TestCheckSettings)
#include "tst_checksettings.moc"
