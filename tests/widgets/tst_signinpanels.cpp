// SPDX-License-Identifier: LGPL-2.1-or-later
// The sign-in, connection and certificate panels.
#include <advancedlistitem.h>
#include <appliedpanel.h>
#include <authwidpage.h>
#include <certificatewidpage.h>
#include <connectionwidpage.h>
#include <mtexteditvkb.h>
#include <unfoldablewidgetpage.h>

#include <logcapture.h>
#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mcombobox.h>
#include <mlist.h>
#include <mlistitem.h>
#include <panelwindow.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QAccessible>
#include <QtTest>

using namespace VelUtils;

namespace {

// Drives the sign-in, connection and certificate panels over in-memory Settings records, reaching
// their inner fields by object name through this helper, which returns null when no field has the
// name. The sign-in panel writes to the record as text is entered. The connection panel does so
// when the last constructor argument is true, as on the service page; with false, building it or
// using its SSL switch leaves the record untouched. Tests that depend on focus or on opening a
// page put the panel in a PanelWindow, and the others use it without showing it.
MTextEditVkb *fieldOf(QWidget *panel, const char *name)
{
    return panel->findChild<MTextEditVkb *>(QLatin1String(name));
}

} // namespace

class TestSignInPanels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void emptyFieldsSignal();
    void filledAtConstruction();
    void showPassword();
    void inputError_data();
    void inputError();
    void creationDefaults();
    void port_data();
    void port();
    void sslSwitchRewritesPort_data();
    void sslSwitchRewritesPort();
    void refreshKeepsStoredPort();
    void pastedServer_data();
    void pastedServer();
    void conflictPolicy();
    void advancedSettings_data();
    void advancedSettings();
    void certificateListFirstRow();
    void certificateRowOpensItsPage();
    void screenshots();
};

void TestSignInPanels::initTestCase()
{
    // qtTrId() returns the bare id when no translation is loaded, so the error texts compared
    // below would prove little without the packages.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

void TestSignInPanels::emptyFieldsSignal()
{
    Settings settings;
    AuthWidPage panel(&settings, nullptr);
    appliedTo(&settings, &panel);
    QSignalSpy notEmpty(&panel, &AuthWidPage::fieldsNotEmpty);
    QVERIFY(!panel.anyFieldFilled());

    QTest::keyClicks(fieldOf(&panel, "domainTextEdit")->editor(), QStringLiteral("C"));
    QCOMPARE(notEmpty.count(), 1);
    QCOMPARE(notEmpty.last().first().toBool(), true);
    QTest::keyClicks(fieldOf(&panel, "domainTextEdit")->editor(), QStringLiteral("ORP"));
    QCOMPARE(notEmpty.count(), 1); // the field had text already
    // Another field's first character changes which fields are empty: said again.
    QTest::keyClicks(fieldOf(&panel, "usernameTextEdit")->editor(), QStringLiteral("john"));
    QCOMPARE(notEmpty.count(), 2);
    QCOMPARE(notEmpty.last().first().toBool(), true);
    QCOMPARE(settings.value(Key::Domain), QVariant(QStringLiteral("CORP")));
    QCOMPARE(settings.value(Key::Username), QVariant(QStringLiteral("john")));

    fieldOf(&panel, "domainTextEdit")->setText(QString());
    QCOMPARE(notEmpty.last().first().toBool(), true);
    fieldOf(&panel, "usernameTextEdit")->setText(QString());
    QCOMPARE(notEmpty.count(), 4);
    QCOMPARE(notEmpty.last().first().toBool(), false);
    QVERIFY(!panel.anyFieldFilled());
}

// The creation page connects after the panel filled itself from the record.
void TestSignInPanels::filledAtConstruction()
{
    Settings settings {{Key::EmailAddress, QStringLiteral("john@example.com")}};
    AuthWidPage panel(&settings, nullptr);
    // A signal sent from the constructor has no listener yet, so a page that connects later has to
    // ask for the state.
    QVERIFY(panel.anyFieldFilled());
    QCOMPARE(fieldOf(&panel, "emailAddrTextEdit")->text(), QStringLiteral("john@example.com"));
}

// Dots until the user asks to see what was typed; a new panel starts hidden.
void TestSignInPanels::showPassword()
{
    for (int round = 0; round < 2; ++round) {
        Settings settings {{Key::Password, QStringLiteral("pw")}};
        AuthWidPage panel(&settings, nullptr);
        MTextEditVkb *field = fieldOf(&panel, "passwordMTextEdit");
        auto *toggle = panel.findChild<MButton *>(QStringLiteral("showPasswordButton"));
        QVERIFY(!toggle->isChecked());
        QCOMPARE(toggle->accessibleName(), qtTrId("qtn_comm::show_password"));
        QCOMPARE(field->echoMode(), MTextEditModel::Password);
        toggle->click();
        QCOMPARE(field->echoMode(), MTextEditModel::Normal);
        if (round == 1) {
            toggle->click();
            QCOMPARE(field->echoMode(), MTextEditModel::Password);
        }
    }
}

void TestSignInPanels::inputError_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");

    const QString email = QStringLiteral("john@example.com");
    const QString user = QStringLiteral("john");
    const QString password = QStringLiteral("pw");
    // With everything empty it is the missing address that gets reported, not the user name or
    // password.
    QTest::newRow("all empty") << QString() << QString() << QString() << qtTrId("qtn_mail::fill_in_email_infobanner");
    QTest::newRow("no user name: the address signs in") << email << QString() << password << QString();
    // The password is asked for when the server turns out to want one.
    QTest::newRow("no password") << email << user << QString() << QString();
    // The rejected address is inserted into the message, so the user sees what was wrong.
    QTest::newRow("no at sign") << QStringLiteral("john.example.com") << user << password
                                << qtTrId("qtn_mail::invalidemailaddress").arg(QStringLiteral("john.example.com"));
    QTest::newRow("fine, no domain") << email << user << password << QString();
}

void TestSignInPanels::inputError()
{
    QFETCH(QString, email);
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, error);

    Settings settings;
    AuthWidPage panel(&settings, nullptr);
    fieldOf(&panel, "emailAddrTextEdit")->setText(email);
    fieldOf(&panel, "usernameTextEdit")->setText(username);
    fieldOf(&panel, "passwordMTextEdit")->setText(password);
    // The check runs when asked for and returns the text to show; an empty text means that there
    // is no complaint.
    QCOMPARE(panel.inputError(), error);
}

void TestSignInPanels::creationDefaults()
{
    // Neither writes the record; the service page seeds a new account's
    // connection itself.
    Settings fresh;
    ConnectionWidPage service(&fresh, nullptr, nullptr, true);
    QVERIFY(fresh.isEmpty());
    QVERIFY(service.changes().isEmpty());
    Settings existing;
    ConnectionWidPage connection(&existing, nullptr, nullptr, false);
    QVERIFY(existing.isEmpty());
}

void TestSignInPanels::port_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");

    // 1 and 65535 are the two ends of the usable port range, so both are accepted as typed.
    QTest::newRow("1") << QStringLiteral("1") << QStringLiteral("1") << 1;
    QTest::newRow("65535") << QStringLiteral("65535") << QStringLiteral("65535") << 65535;
    // 0 and 65536 lie just outside the range. The field goes back to the stored 8080 and the
    // record keeps it.
    QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("8080") << 8080;
    QTest::newRow("65536") << QStringLiteral("65536") << QStringLiteral("8080") << 8080;
    QTest::newRow("a letter") << QStringLiteral("80a") << QStringLiteral("8080") << 8080;
    // A sign or a space is refused although the digits after it form a valid port: the text must
    // consist of digits only.
    QTest::newRow("a sign") << QStringLiteral("+443") << QStringLiteral("8080") << 8080;
    QTest::newRow("a space") << QStringLiteral(" 443") << QStringLiteral("8080") << 8080;
    // An empty field stays empty so that a new number can be typed, while the record keeps the
    // last valid port.
    QTest::newRow("empty") << QString() << QString() << 8080;
}

void TestSignInPanels::port()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);

    Settings settings {{Key::Port, 8080}, {Key::SecureConnection, false}};
    ConnectionWidPage panel(&settings, nullptr, nullptr, true);
    appliedTo(&settings, &panel);
    fieldOf(&panel, "portTextEdit")->setText(typed);
    QCOMPARE(panel.portText(), shown);
    QCOMPARE(settings.value(Key::Port), QVariant(stored));
    QCOMPARE(panel.port(), stored);
}

void TestSignInPanels::sslSwitchRewritesPort_data()
{
    QTest::addColumn<bool>("serviceSelection");
    QTest::newRow("service page") << true;
    QTest::newRow("connection page") << false;
}

void TestSignInPanels::sslSwitchRewritesPort()
{
    QFETCH(bool, serviceSelection);

    Settings settings {{Key::Port, 8443}, {Key::SecureConnection, true}};
    ConnectionWidPage panel(&settings, nullptr, nullptr, serviceSelection);
    appliedTo(&settings, &panel);
    auto *ssl = panel.findChild<MButton *>(QStringLiteral("useSSLButton"));
    ssl->click();
    QCOMPARE(panel.portText(), QStringLiteral("80"));
    QCOMPARE(settings.value(Key::Port), QVariant(serviceSelection ? 80 : 8443));
    QCOMPARE(settings.value(Key::SecureConnection), QVariant(!serviceSelection));
    ssl->click();
    QCOMPARE(panel.portText(), QStringLiteral("443"));
    QCOMPARE(settings.value(Key::Port), QVariant(serviceSelection ? 443 : 8443));
}

// Showing the panel again must not turn a discovered http://host:8080 into 80.
void TestSignInPanels::refreshKeepsStoredPort()
{
    Settings settings {{Key::ExchangeServer, QStringLiteral("mail.example.com")}, {Key::SecureConnection, true},
                       {Key::Port, 443}};
    ConnectionWidPage panel(&settings, nullptr, nullptr, true);
    // The record is changed from outside, and the panel learns of it only through
    // updateAppearance(). That refresh also turns the SSL switch off, which must not rewrite the
    // port as a click would.
    settings[Key::SecureConnection] = false;
    settings[Key::Port] = 8080;
    panel.updateAppearance();
    QCOMPARE(panel.portText(), QStringLiteral("8080"));
    QVERIFY(!panel.secureConnection());
    QCOMPARE(settings.value(Key::Port), QVariant(8080));
}

void TestSignInPanels::pastedServer_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<int>("port");

    // The record starts with TLS on and port 443.
    QTest::newRow("https URL") << QStringLiteral("https://mail.example.com") << QStringLiteral("mail.example.com")
                               << true << 443;
    // The scheme turns the secure connection off, the explicit 8080 wins over the standard 80, and
    // the path is dropped.
    QTest::newRow("http URL with port and path") << QStringLiteral("http://mail.example.com:8080/owa")
                                                 << QStringLiteral("mail.example.com") << false << 8080;
    // The scheme is recognised in upper case as well.
    QTest::newRow("ActiveSync path") << QStringLiteral("HTTPS://mail.example.com/Microsoft-Server-ActiveSync")
                                     << QStringLiteral("mail.example.com") << true << 443;
    // Without a scheme or a port there is nothing to override, so the secure connection and port
    // 443 stay.
    QTest::newRow("host and path") << QStringLiteral("mail.example.com/EWS/Exchange.asmx")
                                   << QStringLiteral("mail.example.com") << true << 443;
    // A port alone changes the port and leaves the secure connection on.
    QTest::newRow("host and port") << QStringLiteral("mail.example.com:8443") << QStringLiteral("mail.example.com")
                                   << true << 8443;
    QTest::newRow("blanks around") << QStringLiteral("  mail.example.com ") << QStringLiteral("mail.example.com")
                                   << true << 443;
    // Blanks are trimmed first, so a field holding nothing else counts as having no server.
    QTest::newRow("blank only") << QStringLiteral("   ") << QString() << true << 443;
    // Only http and https addresses are taken apart; other text is stored whole and changes
    // neither the secure flag nor the port.
    QTest::newRow("another scheme stays") << QStringLiteral("ftp://mail.example.com")
                                          << QStringLiteral("ftp://mail.example.com") << true << 443;
}

// Taken apart when the field loses focus, never while typing.
void TestSignInPanels::pastedServer()
{
    QFETCH(QString, typed);
    QFETCH(QString, host);
    QFETCH(bool, secure);
    QFETCH(int, port);

    Settings settings {{Key::SecureConnection, true}, {Key::Port, 443}};
    auto *panel = appliedTo(&settings, new ConnectionWidPage(&settings, nullptr, nullptr, true));
    PanelWindow window(panel, QStringLiteral("Connection"));
    MTextEditVkb *server = fieldOf(panel, "serverTextEdit");
    server->setFocus();
    QTRY_VERIFY(server->hasFocus());
    server->setText(typed);
    QCOMPARE(server->text(), typed); // as typed while typing
    fieldOf(panel, "portTextEdit")->setFocus();
    QTRY_VERIFY(!server->hasFocus());
    QCOMPARE(server->text(), host);
    QCOMPARE(settings.value(Key::ExchangeServer), QVariant(host));
    QCOMPARE(settings.value(Key::SecureConnection), QVariant(secure));
    QCOMPARE(settings.value(Key::Port), QVariant(port));
    QCOMPARE(panel->serverText(), host);
}

void TestSignInPanels::conflictPolicy()
{
    Settings settings {{Key::ConflictPolicy, 1}};
    ConnectionWidPage panel(&settings, nullptr, nullptr, true);
    appliedTo(&settings, &panel);
    auto *combo = panel.findChild<MComboBox *>(QStringLiteral("policyCombo"));
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentText(), qtTrId("qtn_asnc::server_wins"));
    combo->setCurrentIndex(0);
    QCOMPARE(settings.value(Key::ConflictPolicy), QVariant(0));
    QCOMPARE(panel.conflictPolicy(), 0);
}

void TestSignInPanels::advancedSettings_data()
{
    QTest::addColumn<Settings>("stored");
    QTest::addColumn<bool>("unfolded");
    QTest::addColumn<bool>("applied"); // the security-policy switch

    QTest::newRow("nothing stored") << Settings() << false << true;
    QTest::newRow("policies applied") << Settings {{Key::DisableProvision, false}} << false << true;
    QTest::newRow("policies not applied") << Settings {{Key::DisableProvision, true}} << true << false;
    QTest::newRow("an organisation's client")
        << Settings {{Key::OAuthClientId, QStringLiteral("org-app")}} << true << true;
}

// Folded away unless the account uses them; the switch says what happens
// when it is on, and is stored the other way round.
void TestSignInPanels::advancedSettings()
{
    QFETCH(Settings, stored);
    QFETCH(bool, unfolded);
    QFETCH(bool, applied);

    for (bool serviceSelection : {false, true}) {
        Settings settings = stored;
        auto *panel = appliedTo(&settings, new ConnectionWidPage(&settings, nullptr, nullptr, serviceSelection));
        PanelWindow window(panel, QStringLiteral("Connection"));
        auto *advanced = panel->findChild<QWidget *>(QStringLiteral("advancedSettings"));
        auto *apply = panel->findChild<MButton *>(QStringLiteral("applyPoliciesSwitch"));
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(advanced->isVisible(), unfolded);
        QCOMPARE(apply->isChecked(), applied);
        auto *row = panel->findChild<UnfoldableWidgetPage *>(QStringLiteral("advancedRow"));
        QTest::mouseClick(row->titleItem(), Qt::LeftButton);
        QTRY_COMPARE(advanced->isVisible(), !unfolded);
        if (!advanced->isVisible())
            QTest::mouseClick(row->titleItem(), Qt::LeftButton);
        QTRY_VERIFY(apply->isVisible());
        apply->click();
        const QVariant disabled(applied); // switched off: not applied
        if (serviceSelection)
            QCOMPARE(settings.value(Key::DisableProvision), disabled);
        else
            QCOMPARE(panel->changes().value(Key::DisableProvision), disabled);
    }
}

void TestSignInPanels::certificateListFirstRow()
{
    Settings settings;
    CertificateWidPage panel(&settings, nullptr);
    QVERIFY(panel.list()->cellCount() >= 1);
    // Nothing stored: the row of no certificate shows it is the choice.
    auto *none = qobject_cast<MListItem *>(panel.list()->cellAt(0));
    QVERIFY(none && none->isSelected());
    QVERIFY(QAccessible::queryAccessibleInterface(none)->state().selected);
    panel.onCertificateClicked(panel.list()->itemModel()->index(0, 0));
    QCOMPARE(panel.selectedCertificate(), QString());
    LogCapture log;
    panel.onCertificateClicked(QModelIndex());
    QVERIFY(log.text().contains(QStringLiteral("index is invalid")));
}

void TestSignInPanels::certificateRowOpensItsPage()
{
    Settings settings;
    auto *panel = new ConnectionWidPage(&settings, nullptr, nullptr, false);
    PanelWindow window(panel, QStringLiteral("Connection"));
    auto *row = panel->findChild<UnfoldableWidgetPage *>(QStringLiteral("certificateWidget"));
    QCOMPARE(row->titleItem()->subtitle(), qtTrId("qtn_certman::issuer_none"));
    QTest::mouseClick(row->titleItem(), Qt::LeftButton);
    // The page is created on the first click, so the pointer is null until then and has to be
    // tested before isVisible().
    QTRY_VERIFY(panel->certificatePage() && panel->certificatePage()->isVisible());
    // A QPointer turns null when its object is deleted, so this one also shows whether the page
    // outlives being closed.
    const QPointer<MApplicationPage> first = panel->certificatePage();
    QVERIFY(first->findChild<CertificateWidPage *>());
    QVERIFY(saveScreenshot(window.window(), QStringLiteral("CertificateWidPage")));
    first->disappear();
    QTRY_VERIFY(!first->isVisible());
    // The second click must bring back the page made by the first instead of building another one.
    QTest::mouseClick(row->titleItem(), Qt::LeftButton);
    QTRY_VERIFY(first->isVisible());
    QCOMPARE(panel->certificatePage(), first.data());
}

void TestSignInPanels::screenshots()
{
    Settings settings {{Key::EmailAddress, QStringLiteral("john@example.com")}, {Key::Username, QStringLiteral("john")}};
    PanelWindow signIn(new AuthWidPage(&settings, nullptr), QStringLiteral("Add Exchange account"));
    QVERIFY(saveScreenshot(signIn.window(), QStringLiteral("AuthWidPage")));

    Settings service {{Key::ExchangeServer, QStringLiteral("mail.example.com")}, {Key::SecureConnection, true},
                      {Key::Port, 443}, {Key::ConflictPolicy, 1}};
    PanelWindow servicePage(new ConnectionWidPage(&service, nullptr, nullptr, true), QStringLiteral("Services"));
    QVERIFY(saveScreenshot(servicePage.window(), QStringLiteral("ConnectionWidPage-serviceSelection")));

    Settings existing {{Key::EmailAddress, QStringLiteral("john@example.com")}, {Key::Domain, QStringLiteral("CORP")},
                       {Key::ExchangeServer, QStringLiteral("mail.example.com")}, {Key::SecureConnection, true},
                       {Key::Port, 443}, {Key::ConflictPolicy, 1}};
    PanelWindow connection(new ConnectionWidPage(&existing, nullptr, nullptr, false), QStringLiteral("Connection"));
    QVERIFY(saveScreenshot(connection.window(), QStringLiteral("ConnectionWidPage")));
    auto *advancedRow = connection.window()->findChild<UnfoldableWidgetPage *>(QStringLiteral("advancedRow"));
    QTest::mouseClick(advancedRow->titleItem(), Qt::LeftButton);
    QTRY_VERIFY(connection.window()->findChild<QWidget *>(QStringLiteral("advancedSettings"))->isVisible());
    QVERIFY(saveScreenshot(connection.window(), QStringLiteral("ConnectionWidPage-advanced")));
}

// Supplies main() with a QApplication; the moc file included below belongs to the Q_OBJECT class
// defined in this source file.
QTEST_MAIN(TestSignInPanels)
#include "tst_signinpanels.moc"
