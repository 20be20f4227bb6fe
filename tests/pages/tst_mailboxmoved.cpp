// SPDX-License-Identifier: LGPL-2.1-or-later
// A mailbox that moved (HTTP 451) on the real test host names: followed
// where the server says, and found again with Autodiscover where it says
// nothing; the account goes on at the new server.
#include <velcheckcredentialsdialog.h>

#include <activesyncanswers.h>
#include <velaccountproof.h>
#include <velaccountsetupcontext.h>
#include <velnetwork.h>

#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mmessagebox.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <testdata.h>
#include <shownfailure.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QtNetwork>
#include <QtTest>

#include <memory>

using namespace VelUtils;
using Answer = ScriptedHttpServer::Answer;

namespace {

// Two servers can both hold port 443 because each one binds its own loopback address. They present
// the same certificate file, so it has to cover the host names of both. The caller owns the server
// and must keep the pointer for as long as the page may connect.
std::unique_ptr<ScriptedHttpServer> httpsOn(const char *address)
{
    return std::make_unique<ScriptedHttpServer>(QHostAddress(QLatin1String(address)), 443,
                                                 TestData::tls(QStringLiteral("hosts.pem")),
                                                 TestData::tls(QStringLiteral("hosts.key")));
}

} // namespace

// The rows share only what initTestCase sets for the whole process; servers, settings, window and
// page are built anew for each row.
class TestMailboxMoved : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void movedAndFoundAgain_data();
    void movedAndFoundAgain();
};

void TestMailboxMoved::initTestCase()
{
    // Without a loaded catalogue qtTrId returns the bare id, which has no %1 for the server's name
    // to fill.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Added to the existing authorities, not put in their place. It has to happen before the first
    // connection, since a changed default does not reach connections already made.
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(TestData::tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);
    QTRY_VERIFY(Network::instance()->isOnline());
}

void TestMailboxMoved::movedAndFoundAgain_data()
{
    QTest::addColumn<QByteArray>("location"); // X-MS-Location of the 451; empty: none
    QTest::addColumn<bool>("discoveryFinds"); // Autodiscover names the new server
    QTest::addColumn<bool>("proven");

    // Autodiscover would name the old server in this row, so a pass means the address in the 451
    // was followed.
    QTest::newRow("moved, new address given")
        << QByteArray("https://example.test/Microsoft-Server-ActiveSync") << false << true;
    QTest::newRow("moved, found again by Autodiscover") << QByteArray() << true << true;
    QTest::newRow("moved, Autodiscover names the same server") << QByteArray() << false << false;
}

void TestMailboxMoved::movedAndFoundAgain()
{
    QFETCH(QByteArray, location);
    QFETCH(bool, discoveryFinds);
    QFETCH(bool, proven);

    // The old server on mail.example.test: it lets the user in and says the
    // mailbox is elsewhere. The new one on example.test, which also answers
    // Autodiscover for the domain.
    auto old = httpsOn("127.0.0.4");
    // Signing in works here and every other request gets the 451, so the move shows only at the
    // first command after OPTIONS.
    old->responder = [location](const ScriptedHttpServer::Request &request) {
        if (request.method == "OPTIONS")
            return ServerAnswers::activeSync();
        return location.isEmpty() ? ActiveSyncAnswers::http(451)
                                  : ActiveSyncAnswers::http(451, {{"X-MS-Location", location}});
    };
    auto moved = httpsOn("127.0.0.2");
    moved->responder = [discoveryFinds](const ScriptedHttpServer::Request &request) {
        // Tested before the method, so any request under this path gets the Autodiscover answer.
        // The match is case-sensitive.
        if (request.path.startsWith("/autodiscover/")) {
            return ServerAnswers::ok(ServerAnswers::autodiscover(
                discoveryFinds ? QStringLiteral("https://example.test/Microsoft-Server-ActiveSync")
                               : QStringLiteral("https://mail.example.test/Microsoft-Server-ActiveSync"),
                QStringLiteral("john@example.test")));
        }
        if (request.method == "OPTIONS")
            return ServerAnswers::activeSync();
        return ActiveSyncAnswers::folderSync();
    };

    VelAccountSetupContext context(nullptr, AccountsUI::CreateNew);
    context.settings.set(Key::EmailAddress, QStringLiteral("john@example.test"));
    context.settings.set(Key::Username, QStringLiteral("john"));
    context.settings.set(Key::Password, QStringLiteral("pw1"));
    context.settings.set(Key::ExchangeServer, QStringLiteral("mail.example.test"));
    context.settings.set(Key::Port, 443);
    context.settings.set(Key::SecureConnection, true);
    MApplicationWindow window;
    window.show();
    // Declared after the context and the window, so it is destroyed before the objects it was
    // given pointers to.
    VelCheckCredentialsDialog page(&context);
    // The spy must be connected before the page appears, or an early signal would go uncounted.
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(&window);
    if (proven) {
        QVERIFY(done.wait(30000));
        QCOMPARE(page.error(), 0);
        // Stored with the server the mailbox is on now.
        QCOMPARE(context.settings.value(Key::ExchangeServer).toString(), QStringLiteral("example.test"));
        QCOMPARE(context.settings.value(Key::Port).toInt(), 443);
        QVERIFY(context.settings.value(Key::SecureConnection).toBool());
        // The stored settings alone would not show that the new server was really asked for its
        // folders.
        QVERIFY(std::any_of(moved->requests.cbegin(), moved->requests.cend(),
                            [](const ScriptedHttpServer::Request &r) { return r.path.contains("Cmd=FolderSync"); }));
        return;
    }
    // The failure is shown on the page first; done is expected once the button is pressed, and
    // exactly once in total.
    QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 30000);
    QCOMPARE(shownFailure(&page)->text(), qtTrId("qtn_asnc::proof_moved").arg(QStringLiteral("mail.example.test")));
    QVERIFY(pressFailureAction(&page, QStringLiteral("checkChangeSettingsButton")));
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(page.error() != 0);
    // Asked once: the same server again is not a loop of checks.
    int folderSyncs = 0;
    // Each match adds 1. A second try at the old server after Autodiscover named it again would
    // make the sum 2.
    for (const ScriptedHttpServer::Request &request : old->requests)
        folderSyncs += request.path.contains("Cmd=FolderSync");
    QCOMPARE(folderSyncs, 1);
}

QTEST_MAIN(TestMailboxMoved)
#include "tst_mailboxmoved.moc"
