// SPDX-License-Identifier: LGPL-2.1-or-later
// The server and credentials check against HTTP and HTTPS servers on loopback.
#include <velauthenticationfaildsheet.h>
#include <velcheckcredentialsdialog.h>

#include <velaccountsetupcontext.h>
#include <velcertmanager.h>
#include <velcredentialscheck.h>
#include <velnetwork.h>

#include <logcapture.h>
#include <maction.h>
#include <mapplicationwindow.h>
#include <mbanner.h>
#include <mbutton.h>
#include <mmessagebox.h>
#include <mtexteditvkb.h>
#include <activesyncanswers.h>
#include <activesyncwbxml.h>
#include <velaccountproof.h>
#include <velpolicypage.h>
#include <accountsetupfinishedpage.h>
#include <mlabel.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <translationpackages.h>
#include <wardencertman.h>

#include <QtNetwork>
#include <testdata.h>
#include <shownfailure.h>
#include <toplevel.h>

#include <QtTest>

#include <memory>

using namespace VelUtils;
using Answer = ScriptedHttpServer::Answer;

namespace {

using TestData::tls;

using ServerAnswers::activeSync;

} // namespace

// Drives the check page through scripted loopback servers and compares what the user sees, what
// the page reports and what the server recorded. A test points the fresh account context at its
// server with useServer(), shows the page in the window, and waits either for the done signal or
// for a failure panel, whose button then brings done. A successful run has two stages on the wire,
// an OPTIONS request and then the proof's POST commands, so a server that confirms needs answers
// for both. The bearer script, the default TLS configuration and the plain-HTTP permission are
// process-wide: initTestCase() sets them once for all tests.
class TestVelCheckCredentialsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void outcomes_data();
    void outcomes();
    void refusedCredentialsOpenTheSheet();
    void correctedCredentialsPass();
    void cancelInFlight();
    void plainHttpQuestion_data();
    void plainHttpQuestion();
    void proofRefused_data();
    void proofRefused();
    void demandingPolicy_data();
    void demandingPolicy();
    void progressSaysWhatIsHappening();
    void sameDeviceOnEveryAttempt();

private:
    void useServer(const ScriptedHttpServer &server, bool secure);
    std::unique_ptr<VelAccountSetupContext> m_context;
    std::unique_ptr<MApplicationWindow> m_window;
    // Holds the bearer script, so it has to live as long as the test object and not just for one
    // test.
    QTemporaryDir m_dir;
};

void TestVelCheckCredentialsDialog::initTestCase()
{
    // The data functions build their expected texts with qtTrId(), which returns the bare id when
    // no catalogue is loaded. Without this check a missing catalogue could go unnoticed, since ids
    // would be compared with ids.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    // Online through the scripted bearer engine, whatever this machine's interfaces.
    QCoreApplication::setLibraryPaths({QStringLiteral(BEARER_PLUGINS)});
    const QString script = m_dir.filePath(QStringLiteral("script"));
    // The variable and the file it names are both in place before Network::instance() is first
    // used in this test, in the wait below.
    qputenv("VEL_BEARER_SCRIPT", script.toLocal8Bit());
    QVERIFY(writeBearerScript(script, QStringLiteral("capabilities 1\nconfig eth0 wired active\ndefault eth0\n")));
    QTRY_VERIFY(Network::instance()->isOnline());
    // The loopback HTTPS server's own certificate is trusted (tests of the
    // untrusted case use another).
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(tls(QStringLiteral("selfsigned.pem"))));
    // The default configuration applies to connections opened from now on, so this has to come
    // before a page makes its first request. The certificates are added to the existing ones;
    // selfsigned2.pem is left out, which is what makes the "untrusted" row fail.
    QSslConfiguration::setDefaultConfiguration(ssl);
    // The plain-HTTP servers of these tests: allowed (the question itself is
    // tried on another address).
    CertManager::instance()->allowPlainHttp(QStringLiteral("127.0.0.1"));
}

// Runs before each data row as well, so no settings carry over from one row to the next. The
// account is CORP\john with password pw1; no server is set yet, so a test calls useServer() before
// it shows its page.
void TestVelCheckCredentialsDialog::init()
{
    m_context = std::make_unique<VelAccountSetupContext>(nullptr, AccountsUI::CreateNew);
    m_context->settings.set(Key::Username, QStringLiteral("john"));
    m_context->settings.set(Key::Password, QStringLiteral("pw1"));
    m_context->settings.set(Key::Domain, QStringLiteral("CORP"));
    m_window = std::make_unique<MApplicationWindow>();
    m_window->show();
}

void TestVelCheckCredentialsDialog::cleanup()
{
    // The window goes before the context: pages still in its scene, such as the finished page of
    // demandingPolicy(), were given a raw pointer to the context.
    m_window.reset();
    m_context.reset();
}

void TestVelCheckCredentialsDialog::useServer(const ScriptedHttpServer &server, bool secure)
{
    m_context->settings.set(Key::ExchangeServer, QStringLiteral("127.0.0.1"));
    m_context->settings.set(Key::Port, server.serverPort());
    m_context->settings.set(Key::SecureConnection, secure);
}

// One row is one server behaviour with the outcome it must lead to. An error of 0 goes with an
// empty title and text: the page is then expected to finish by itself, without a failure panel.
void TestVelCheckCredentialsDialog::outcomes_data()
{
    QTest::addColumn<QString>("serverKind"); // http, https, untrusted, none, bearer, ntlm (http, a challenge of that kind only)
    QTest::addColumn<int>("status"); // 0: stall
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("title"); // the failure's heading
    QTest::addColumn<QString>("text"); // empty: no failure

    // Shared by the rows whose failure has no wording of its own: 404, 500, a refused connection
    // and a rejected certificate. Those differ only in the error code and the details.
    const QString general = qtTrId("qtn_asnc::setup_check_settings");
    const QString generalTitle = qtTrId("qtn_asnc::setup_connection_error");
    QTest::newRow("confirmed over https") << "https" << 200 << true << 0 << QString() << QString();
    QTest::newRow("confirmed over http") << "http" << 200 << true << 0 << QString() << QString();
    // Status 200 alone does not confirm the server: the same answer without its protocol header is
    // a failure, with an error although HTTP itself succeeded.
    QTest::newRow("no protocol header") << "http" << 200 << false << 3 << qtTrId("qtn_asnc::error_heading_server")
                                        << qtTrId("qtn_asnc::error_server_address");
    // Signed in, and still refused: the mailbox or the device may not use ActiveSync.
    QTest::newRow("403") << "http" << 403 << false << int(QNetworkReply::ContentOperationNotPermittedError)
                         << qtTrId("qtn_asnc::error_heading_forbidden") << qtTrId("qtn_asnc::error_forbidden").arg(QStringLiteral("127.0.0.1"));
    QTest::newRow("404") << "http" << 404 << false << int(QNetworkReply::ContentNotFoundError) << generalTitle
                         << general;
    QTest::newRow("500") << "http" << 500 << false << int(QNetworkReply::InternalServerError) << generalTitle << general;
    // The 200 is never sent: outcomes() destroys the server before the page connects.
    QTest::newRow("connection refused") << "none" << 200 << false << int(QNetworkReply::ConnectionRefusedError)
                                        << generalTitle << general;
    // The 200 is never seen here either, as the TLS handshake ends once the certificate question
    // is answered with reject.
    QTest::newRow("certificate rejected") << "untrusted" << 200 << true << int(QNetworkReply::SslHandshakeFailedError)
                                          << generalTitle << general;
    // Not the password sheet: asking again would change nothing.
    QTest::newRow("a sign-in other than Basic") << "ntlm" << 401 << false << int(QNetworkReply::ContentAccessDenied)
                                                << qtTrId("qtn_asnc::error_heading_sign_in") << qtTrId("qtn_asnc::error_sign_in_not_supported");
    // A token would do, but no client id is configured: the user is told what is missing.
    QTest::newRow("a token wanted, no OAuth client")
        << "bearer" << 401 << false << int(QNetworkReply::ContentAccessDenied)
        << qtTrId("qtn_asnc::oauth_heading_no_client") << qtTrId("qtn_asnc::oauth_no_client").arg(QStringLiteral("127.0.0.1"));
    QTest::newRow("no answer twice") << "http" << 0 << false << int(QNetworkReply::TimeoutError)
                                     << qtTrId("qtn_asnc::error_heading_no_answer") << qtTrId("qtn_asnc::error_no_response");
}

// One body for all rows. It builds the server the row names, lets the page run, follows either the
// success or the failure path, and then checks the first request and the log for every row where
// they exist.
void TestVelCheckCredentialsDialog::outcomes()
{
    QFETCH(QString, serverKind);
    QFETCH(int, status);
    QFETCH(bool, header);
    QFETCH(int, error);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // Held by pointer because the "none" row has to destroy its server before the page appears.
    // The kinds "http", "none", "bearer" and "ntlm" all end in the last branch, a plain HTTP
    // server.
    std::unique_ptr<ScriptedHttpServer> server;
    if (serverKind == QLatin1String("https"))
        server.reset(new ScriptedHttpServer(QHostAddress::LocalHost, 0, tls(QStringLiteral("selfsigned.pem")),
                                            tls(QStringLiteral("selfsigned.key"))));
    else if (serverKind == QLatin1String("untrusted"))
        server.reset(new ScriptedHttpServer(QHostAddress::LocalHost, 0, tls(QStringLiteral("selfsigned2.pem")),
                                            tls(QStringLiteral("selfsigned2.key"))));
    else
        server.reset(new ScriptedHttpServer(QHostAddress::LocalHost, 0));
    // 0 is not an HTTP status, so the stalling row builds an ordinary 200 answer and then marks it
    // as never to be sent.
    Answer answer = activeSync(status == 0 ? 200 : status, header);
    answer.stall = status == 0;
    // Both token and NTLM rows answer 401; the scheme named in this header is what leads them to
    // different headings, a missing OAuth client or a sign-in that is not supported.
    if (serverKind == QLatin1String("bearer"))
        answer.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Bearer realm=\"eas\"")));
    if (serverKind == QLatin1String("ntlm"))
        answer.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("NTLM")));
    server->answer("OPTIONS", answer);
    // Needed by the confirmed rows: after OPTIONS the page posts a FolderSync, and done comes only
    // when that has been answered too.
    server->answer("POST", ActiveSyncAnswers::folderSync());
    useServer(*server, serverKind == QLatin1String("https") || serverKind == QLatin1String("untrusted"));
    // Read while the server still exists, since the "none" row resets the pointer just below. The
    // port then has no listener, so connecting to it is refused.
    const quint16 port = server->serverPort();
    if (serverKind == QLatin1String("none")) {
        server.reset(); // nothing listens there any more
        m_context->settings.set(Key::Port, port);
    }
    // Answers the certificate question of the "untrusted" row. The click is put off by 20 ms so
    // that it falls after the signal has returned, and the dialog is the timer's context object,
    // so nothing is clicked if the dialog has gone by then.
    auto reject = connect(WardenCertmanNotifier::instance(), &WardenCertmanNotifier::questionShown, this,
                          [](QObject *dialog) {
                              QTimer::singleShot(20, dialog, [dialog] {
                                  dialog->findChild<MButton *>(QStringLiteral("wardenRejectButton"))->click();
                              });
                          });

    VelCheckCredentialsDialog page(m_context.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    // Starts before the page appears, so the log of the whole run is there for the password checks
    // at the end.
    LogCapture capture;
    page.appear(m_window.get());
    // Short only where the server stalls: a loaded machine (the sanitizer
    // run) may take longer than that for a TLS handshake.
    if (status == 0)
        page.check()->setTimeoutMs(300);
    // Two ways to done: a confirmed server brings it unasked, while a failure holds it back until
    // the user presses a button on the panel.
    if (text.isEmpty()) {
        QVERIFY(done.wait(10000));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 10000);
        ErrorPanel *failure = shownFailure(&page);
        QCOMPARE(failure->heading(), title);
        QCOMPARE(failure->text(), text);
        // The technical side folded away: where it asked and what came back.
        QVERIFY2(failure->details().contains(QStringLiteral("127.0.0.1")), qPrintable(failure->details()));
        // An HTTP code can be in the details only where an HTTP answer arrived. The 404 row must
        // show "HTTP 404" and the row without the protocol header "HTTP 200"; the stalled, refused
        // and untrusted rows got no answer to quote.
        if (status > 0 && serverKind != QLatin1String("none") && serverKind != QLatin1String("untrusted"))
            QVERIFY2(failure->details().contains(QStringLiteral("HTTP %1").arg(status)), qPrintable(failure->details()));
        QVERIFY(!failure->detailsShown());
        // No Try again where trying again cannot end otherwise.
        const bool hopeless = serverKind == QLatin1String("ntlm") || serverKind == QLatin1String("bearer");
        QCOMPARE(page.findChild<MButton *>(QStringLiteral("checkRetryButton"))->isVisible(), !hopeless);
        if (serverKind == QLatin1String("ntlm"))
            QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelCheckCredentialsDialog-sign-in-not-supported")));
        if (serverKind == QLatin1String("bearer")) {
            failure->findChild<MButton *>(QStringLiteral("errorDetailsToggle"))->click();
            QVERIFY(failure->detailsShown());
            QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelCheckCredentialsDialog-no-oauth-client-details")));
        }
        if (status == 403)
            QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelCheckCredentialsDialog-forbidden")));
        QCOMPARE(done.count(), 0); // only once the user chose what to do
        QVERIFY(pressFailureAction(&page, QStringLiteral("checkChangeSettingsButton")));
        QTRY_COMPARE(done.count(), 1);
    }
    // The notifier is a singleton and the test object outlives the row, so the connection would
    // otherwise stay and add one more handler with each row.
    disconnect(reject);
    QCOMPARE(page.error(), error);
    // Holds for the two 401 rows as well: the sheet is for a refused password, not for a scheme
    // the page cannot use.
    QVERIFY(!page.authenticationSheet());
    if (status == 0)
        QCOMPARE(server->requests.size(), 2); // the request and one retry

    // There is no server left in the "none" row, and the "untrusted" one has no request recorded
    // because its handshake failed; both skip this block.
    if (server && !server->requests.isEmpty()) {
        const ScriptedHttpServer::Request request = server->requests.first();
        QCOMPARE(request.method, QByteArray("OPTIONS"));
        QCOMPARE(request.path, QByteArray("/Microsoft-Server-ActiveSync"));
        // The domain goes before the user name with a single backslash, so what gets encoded is
        // CORP\john:pw1.
        QCOMPARE(request.headers.value("authorization"), QByteArray("Basic ") + QByteArray("CORP\\john:pw1").toBase64());
        QCOMPARE(request.headers.value("user-agent"), QByteArray("Vel-Handset"));
        // Lower-cased before comparing, as the value of a Connection header is not case-sensitive.
        QCOMPARE(request.headers.value("connection").toLower(), QByteArray("close"));
    }
    // Both forms are looked for: a logged Authorization header would not contain "pw1" as such,
    // but its Base64 text gives the password away just the same.
    QVERIFY(!capture.text().contains(QStringLiteral("pw1")));
    QVERIFY(!capture.text().contains(QString::fromLatin1(QByteArray("CORP\\john:pw1").toBase64())));
}

// The server refuses whatever it is sent, so the sheet opens, takes a new password, is refused
// again and is finally cancelled. The request count tells at each step whether the page really
// asked the server.
void TestVelCheckCredentialsDialog::refusedCredentialsOpenTheSheet()
{
    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    server.answer("OPTIONS", activeSync(401, false));
    useServer(server, false);
    // init() sets no address, and the sheet's title is made from it.
    m_context->settings.set(Key::EmailAddress, QStringLiteral("john@example.com"));
    VelCheckCredentialsDialog page(m_context.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window.get());
    QTRY_VERIFY(page.authenticationSheet() && page.authenticationSheet()->isVisible());
    VelAuthenticationFaildSheet *sheet = page.authenticationSheet();
    // Named by the account, for the eye and for a screen reader.
    const QString title = qtTrId("qtn_acc::auth_dial_title").arg(QStringLiteral("john@example.com"));
    QCOMPARE(sheet->findChild<MLabel *>(QStringLiteral("signInTitle"))->text(), title);
    QCOMPARE(sheet->accessibleName(), title);
    // Looks the field up by object name on the one sheet. It stays usable after the second refusal
    // only because the page keeps that sheet instead of making a new one, which is checked further
    // down.
    auto edit = [sheet](const char *name) { return sheet->findChild<MTextEditVkb *>(QLatin1String(name)); };
    QCOMPARE(edit("usernameTextEdit")->text(), QStringLiteral("john"));
    QCOMPARE(edit("passwordTextEdit")->text(), QStringLiteral("pw1"));
    QCOMPARE(edit("domainTextEdit")->text(), QStringLiteral("CORP"));
    QCOMPARE(edit("passwordTextEdit")->echoMode(), MTextEditModel::Password);

    // An empty password is refused on the sheet.
    edit("passwordTextEdit")->setText(QString());
    sheet->findChild<MAction *>(QStringLiteral("sheetSignInAction"))->trigger();
    QTRY_VERIFY(!m_window->findChildren<MBanner *>(QStringLiteral("velErrorBanner")).isEmpty());
    QCOMPARE(m_window->findChildren<MBanner *>().first()->title(), qtTrId("qtn_acc::fill_in_password_infobanner"));
    // Compared once the banner is up, when the action has been dealt with: still the first request
    // only, so the empty password was stopped before the network.
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(sheet->isVisible());

    // Another password, refused again: the same sheet, with what was typed last.
    edit("passwordTextEdit")->setText(QStringLiteral("pw2"));
    sheet->findChild<MAction *>(QStringLiteral("sheetSignInAction"))->trigger();
    QTRY_COMPARE(server.requests.size(), 2);
    QCOMPARE(server.requests.last().headers.value("authorization"),
             QByteArray("Basic ") + QByteArray("CORP\\john:pw2").toBase64());
    QTRY_VERIFY(page.authenticationSheet()->isVisible());
    // Compared as pointers: a second sheet with the same contents would fail here.
    QCOMPARE(page.authenticationSheet(), sheet);
    QCOMPARE(edit("passwordTextEdit")->text(), QStringLiteral("pw2"));
    // The typed password is written to the settings although the server refused it, so the account
    // holds the last attempt and not the pw1 it began with.
    QCOMPARE(m_context->settings.value(Key::Password).toString(), QStringLiteral("pw2"));

    sheet->findChild<MAction *>(QStringLiteral("sheetCancelAction"))->trigger();
    // Compared without waiting: cancelling the sheet has to report done within the trigger() call.
    // The error left behind is that of the refused sign-in.
    QCOMPARE(done.count(), 1);
    QCOMPARE(page.error(), int(QNetworkReply::AuthenticationRequiredError));
    QVERIFY(!sheet->isVisible());
}

// The first OPTIONS carries pw1 and gets a 401; after the sheet, a second OPTIONS with the right
// password is confirmed and the FolderSync follows. The server decides by the header of each
// request, so both stages have to use the corrected password.
void TestVelCheckCredentialsDialog::correctedCredentialsPass()
{
    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    const QByteArray right = QByteArray("Basic ") + QByteArray("john:good").toBase64();
    server.responder = [right](const ScriptedHttpServer::Request &request) {
        if (request.headers.value("authorization") != right)
            return activeSync(401, false);
        return request.method == "POST" ? ActiveSyncAnswers::folderSync() : activeSync();
    };
    useServer(server, false);
    // With no domain the credentials are john:good, without a backslash. The CORP that init() set
    // would never match what the server expects.
    m_context->settings.set(Key::Domain, QString());
    VelCheckCredentialsDialog page(m_context.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window.get());
    QTRY_VERIFY(page.authenticationSheet() && page.authenticationSheet()->isVisible());
    page.authenticationSheet()->findChild<MTextEditVkb *>(QStringLiteral("passwordTextEdit"))->setText(QStringLiteral("good"));
    page.authenticationSheet()->findChild<MAction *>(QStringLiteral("sheetSignInAction"))->trigger();
    QVERIFY(done.wait(10000));
    QCOMPARE(page.error(), 0);
    QCOMPARE(m_context->settings.value(Key::Password).toString(), QStringLiteral("good"));
}

// Cancel during a request leaves the page silently: no done signal and no failure panel, unlike
// the change-settings button, which ends in done with an error.
void TestVelCheckCredentialsDialog::cancelInFlight()
{
    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    Answer never;
    never.stall = true;
    server.answer("OPTIONS", never);
    useServer(server, false);
    VelCheckCredentialsDialog page(m_context.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window.get());
    // Waits until the request has reached the server, so that Cancel really meets one in flight
    // and not a page that has yet to start.
    QTRY_COMPARE(server.requests.size(), 1);
    page.findChild<MButton *>(QStringLiteral("checkCancelButton"))->click();
    // Nothing can be waited for when nothing should happen, so the event loop runs for a while to
    // let a late signal or failure show itself.
    QTest::qWait(200);
    QCOMPARE(done.count(), 0);
    QVERIFY(!shownFailure(&page));
    QVERIFY(m_window->currentPage() != &page);
}

void TestVelCheckCredentialsDialog::plainHttpQuestion_data()
{
    QTest::addColumn<QString>("address"); // a loopback address of its own: asked afresh
    QTest::addColumn<bool>("yes");
    QTest::newRow("confirmed") << QStringLiteral("127.0.0.8") << true;
    QTest::newRow("declined") << QStringLiteral("127.0.0.9") << false;
}

// Before the password first goes over plain HTTP to a host the page asks,
// naming it; Yes sends (and is not asked again for that host), No ends the
// check as Cancel does.
void TestVelCheckCredentialsDialog::plainHttpQuestion()
{
    QFETCH(QString, address);
    QFETCH(bool, yes);

    ScriptedHttpServer server(QHostAddress(address), 0);
    server.answer("OPTIONS", activeSync());
    server.answer("POST", ActiveSyncAnswers::folderSync());
    useServer(server, false);
    m_context->settings.set(Key::ExchangeServer, address);
    VelCheckCredentialsDialog page(m_context.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    // Searched for anew at each use, because the box comes and goes during the test and a kept
    // pointer could outlive it.
    auto question = [] { return visibleTopLevel<MMessageBox>(QStringLiteral("velPlainHttpQuestion")); };
    page.appear(m_window.get());
    QTRY_VERIFY(question());
    QVERIFY(question()->text().contains(address));
    // Answered with what it does; the safe answer is Enter's.
    QCOMPARE(question()->button(M::YesButton)->text(), qtTrId("qtn_asnc::send_unencrypted"));
    QCOMPARE(question()->button(M::YesButton)->styleName(), QStringLiteral("CommonDestructiveButtonInverted"));
    QCOMPARE(question()->button(M::NoButton)->text(), qtTrId("qtn_comm::cancel"));
    QVERIFY(question()->button(M::NoButton)->isDefault());
    QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelCheckCredentialsDialog")));
    QVERIFY(saveScreenshot(question(), QStringLiteral("velPlainHttpQuestion")));
    QCOMPARE(server.requests.size(), 0); // nothing before the answer
    question()->button(yes ? M::YesButton : M::NoButton)->click();
    if (!yes) {
        QTRY_VERIFY(m_window->currentPage() != &page); // gone, as after Cancel
        QTRY_VERIFY(!question());
        QCOMPARE(done.count(), 0);
        QCOMPARE(server.requests.size(), 0);
        return;
    }
    QVERIFY(done.wait(10000));
    QCOMPARE(page.error(), 0);
    // The check, then the proof (over the same allowed plain HTTP).
    QCOMPARE(server.requests.size(), 2);
    QCOMPARE(server.requests.at(1).method, QByteArray("POST"));

    // Asked once per host.
    page.disappear();
    // Showing the page again runs the whole check once more. The wait below is for a second done,
    // and the question must not come back in between.
    page.appear(m_window.get());
    QVERIFY(done.wait(10000));
    QCOMPARE(done.count(), 2);
    QVERIFY(!question());
    // Two rounds of OPTIONS and FolderSync: 2 + 2.
    QCOMPARE(server.requests.size(), 4);
}

namespace {

using Answers = QList<ScriptedHttpServer::Answer>;

// OPTIONS confirmed; the proof's requests answered in turn.
void scriptProof(ScriptedHttpServer &server, const Answers &answers, int *next)
{
    // The list is copied into the responder, since callers pass temporaries, but the counter stays
    // the caller's and must live as long as requests can arrive. OPTIONS uses up no answer. With
    // two answers scripted, a third POST gets HTTP 500, so a request too many shows as a failure
    // instead of repeating the last answer.
    server.responder = [answers, next](const ScriptedHttpServer::Request &request) {
        if (request.method == "OPTIONS")
            return activeSync();
        return *next < answers.size() ? answers.at((*next)++) : ActiveSyncAnswers::http(500);
    };
}

} // namespace

// The answers are those to the POST commands in order. The last column needs to be only a part of
// the panel's details, which may say more.
void TestVelCheckCredentialsDialog::proofRefused_data()
{
    using namespace ActiveSyncAnswers;
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("details");

    QTest::newRow("user disabled") << Answers {folderSync(126)} << qtTrId("qtn_asnc::proof_user_disabled")
                                   << "status 126";
    QTest::newRow("device blocked") << Answers {folderSync(129)} << qtTrId("qtn_asnc::proof_device_blocked")
                                    << "status 129";
    QTest::newRow("too many devices") << Answers {folderSync(177)} << qtTrId("qtn_asnc::proof_too_many_devices")
                                      << "status 177";
    QTest::newRow("policy cannot be met") << Answers {folderSync(141)} << qtTrId("qtn_asnc::proof_policy_not_met")
                                          << "status 141";
    // Two answers, because the wipe is not in the reply to FolderSync: the 449 makes the proof ask
    // for the policy, and the reply to that Provision command carries it.
    QTest::newRow("remote wipe") << Answers {http(449), remoteWipe()} << qtTrId("qtn_asnc::proof_remote_wipe")
                                 << "RemoteWipe";
    QTest::newRow("account blocked") << Answers {http(456)} << qtTrId("qtn_asnc::proof_account_blocked") << "HTTP 456";
    // The address comes from the answer's header and appears twice in the sentence, as the link's
    // target and as its visible text.
    QTest::newRow("password expired")
        << Answers {http(457, {{"X-MS-Credential-Service-Url", "https://pw.example.com/change"}})}
        << qtTrId("qtn_asnc::proof_password_expired_link")
               .arg(QStringLiteral("<a href=\"https://pw.example.com/change\">https://pw.example.com/change</a>"))
        << "HTTP 457";
    QTest::newRow("busy") << Answers {http(503, {{"X-MS-ASThrottle", "CommandFrequency"}})}
                          << qtTrId("qtn_asnc::proof_busy").arg(QStringLiteral("127.0.0.1"))
                          << "HTTP 503, X-MS-ASThrottle CommandFrequency";
    QTest::newRow("moved, not said where") << Answers {http(451)} << qtTrId("qtn_asnc::proof_moved").arg(QStringLiteral("127.0.0.1"))
                                           << "HTTP 451";
    // The first refusal makes the proof try again with a lower version, so two answers are used
    // up. The details list the versions in the order tried, 14.1 and then 14.0.
    QTest::newRow("version refused") << Answers {folderSync(138), folderSync(138)}
                                     << qtTrId("qtn_asnc::proof_version_refused").arg(QStringLiteral("127.0.0.1"))
                                     << "status 138, 14.1, 14.0";
    // HTTP success is not enough: a web page sent with status 200 is refused because its body
    // cannot be decoded.
    QTest::newRow("not WBXML") << Answers {http(200, {}, "<html>It works!</html>")}
                               << qtTrId("qtn_asnc::proof_server_error").arg(QStringLiteral("127.0.0.1"))
                               << "not WBXML";
}

// Confirmed by OPTIONS, refused at the first real command: the refusal in
// words the user can act on, the server's codes under "Details", and no
// confirmation for the page's owner.
void TestVelCheckCredentialsDialog::proofRefused()
{
    QFETCH(Answers, answers);
    QFETCH(QString, sentence);
    QFETCH(QString, details);

    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    int next = 0;
    scriptProof(server, answers, &next);
    useServer(server, false);
    VelCheckCredentialsDialog page(m_context.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window.get());
    page.accountProof()->setRetryDelayMs(10);
    QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 10000);
    ErrorPanel *failure = shownFailure(&page);
    QCOMPARE(failure->text(), sentence);
    QVERIFY2(failure->details().contains(details), qPrintable(failure->details()));
    // The row's name becomes part of the file name with its spaces replaced, so "user disabled" is
    // saved as VelCheckCredentialsDialog-proof-user-disabled.
    QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelCheckCredentialsDialog-proof-%1")
                                    .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')))));
    QCOMPARE(done.count(), 0);
    QVERIFY(pressFailureAction(&page, QStringLiteral("checkChangeSettingsButton")));
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(page.error() != 0);
    // The protocol version may be stored only for a proven account. OPTIONS had already succeeded
    // here, so this fails if the page stores it before the proof is through.
    QVERIFY(!m_context->settings.holds(Key::ProtocolVersion));
}

void TestVelCheckCredentialsDialog::demandingPolicy_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("declined") << false;
}

// A policy that asks something of the device is shown on a page of its
// own; accepted, it is acknowledged as partly met (nothing of it is
// enforced here) and the account goes on with the final key.
void TestVelCheckCredentialsDialog::demandingPolicy()
{
    using namespace ActiveSyncAnswers;
    QFETCH(bool, accept);

    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    int next = 0;
    // The policy function is named with its namespace because inside this method the plain name
    // finds the test method demandingPolicy() first, in spite of the using directive. The four
    // answers serve the FolderSync, the Provision, its acknowledgement and the repeated
    // FolderSync.
    scriptProof(server, {http(449), provision(ActiveSyncAnswers::demandingPolicy()), acknowledged(), folderSync()}, &next);
    useServer(server, false);
    VelCheckCredentialsDialog page(m_context.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window.get());
    // Tested from left to right: there is no policy page until the server has sent its policy, and
    // the accept button is needed for the click further down.
    QTRY_VERIFY_WITH_TIMEOUT(page.policyPage() && page.policyPage()->isVisible() && page.policyPage()->acceptButton(),
                             10000);
    VelPolicyPage *policy = page.policyPage();
    // The numbers 8, 10 and 5 have to agree with the policy that ActiveSyncAnswers scripts; a
    // change there needs one here.
    const QStringList lines {qtTrId("qtn_asnc::policy_password"), qtTrId("qtn_asnc::policy_min_length").arg(8),
                             qtTrId("qtn_asnc::policy_encryption"), qtTrId("qtn_asnc::policy_no_camera"),
                             qtTrId("qtn_asnc::policy_wipe_after").arg(10), qtTrId("qtn_asnc::policy_lock_after").arg(5)};
    QStringList shown;
    for (MLabel *label : policy->findChildren<MLabel *>())
        shown << label->text();
    // Each expected line must be the whole text of some label, bullet included. Neither the order
    // of the lines nor additional ones are checked.
    for (const QString &line : lines)
        QVERIFY2(shown.contains(QStringLiteral("• ") + line), qPrintable(shown.join(QLatin1Char('\n'))));
    QVERIFY(policy->findChild<MLabel *>(QStringLiteral("policyPartly")));
    if (accept)
        QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelPolicyPage")));
    QCOMPARE(done.count(), 0);
    QCOMPARE(server.requests.size(), 3); // OPTIONS, FolderSync, Provision: nothing acknowledged yet

    (accept ? policy->acceptButton() : policy->cancelButton())->click();
    if (!accept) {
        // Declining counts as a refused proof: the panel says so, and the request count stays at 3
        // because no acknowledgement is sent.
        QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 10000);
        QCOMPARE(shownFailure(&page)->text(), qtTrId("qtn_asnc::proof_policy_declined"));
        QVERIFY(pressFailureAction(&page, QStringLiteral("checkChangeSettingsButton")));
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(page.error() != 0);
        QCOMPARE(server.requests.size(), 3);
        return;
    }
    QVERIFY(done.wait(10000));
    QCOMPARE(page.error(), 0);
    // The check did not start again when the policy page went.
    QCOMPARE(server.requests.size(), 5);
    // Index 3 is the acknowledgement, after OPTIONS, the first FolderSync and the first Provision;
    // index 4 is the FolderSync repeated with the key.
    const std::optional<WbxmlNode> ack = ActiveSyncWbxml::decode(server.requests.at(3).body);
    QVERIFY(ack);
    QCOMPARE(ack->find(QStringLiteral("Provision:Policy"))->childText(QStringLiteral("Provision:Status")),
             QStringLiteral("2"));
    // The key is compared as text here and in the settings: 3942919513 is more than a signed
    // 32-bit integer can hold.
    QCOMPARE(server.requests.at(4).headers.value("x-ms-policykey"), QByteArray("3942919513"));
    // What the sync engine goes on with.
    QCOMPARE(m_context->settings.value(Key::PolicyKey).toString(), QStringLiteral("3942919513"));
    QCOMPARE(m_context->settings.value(Key::ProtocolVersion).toString(), QStringLiteral("14.1"));
    QCOMPARE(m_context->settings.value(Key::DeviceType).toString(), QStringLiteral("VelHandset"));
    // The last page says what the server showed.
    QCOMPARE(m_context->finishedText(), qtTrId("qtn_asnc::proof_summary").arg(9).arg(QStringLiteral("Inbox, Calendar, Contacts")));
    // Not deleted here: DestroyWhenDone leaves the page to the scene, and it goes at the latest
    // with the window in cleanup().
    auto *finished = new AccountsUI::AccountSetupFinishedPage(m_context.get());
    finished->setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    finished->appear(m_window.get(), MSceneWindow::DestroyWhenDone);
    QTRY_VERIFY(finished->findChild<MLabel *>(QStringLiteral("setupFinishedDetails")));
    QCOMPARE(finished->findChild<MLabel *>(QStringLiteral("setupFinishedDetails"))->text(), m_context->finishedText());
    QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("AccountSetupFinishedPage-proven")));
    // The test did not choose the id, so only its form can be checked: exactly 32 capital letters
    // or digits.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z0-9]{32}$"))
                .match(m_context->settings.value(Key::DeviceId).toString())
                .hasMatch());
}

// A failed first attempt and the retry show the server one device.
// The progress line follows the work: the check, the mailbox, the policy.
void TestVelCheckCredentialsDialog::progressSaysWhatIsHappening()
{
    using namespace ActiveSyncAnswers;
    // A held answer stays with the server until release(). Without it the stages would pass so
    // quickly that the polling below could miss a progress text. The argument is a copy, so the
    // scripted answer itself is not changed.
    const auto held = [](Answer answer) {
        answer.held = true;
        return answer;
    };
    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    int next = 0;
    scriptProof(server, {held(http(449)), held(provision(permissivePolicy())), acknowledged(), folderSync()}, &next);
    useServer(server, false);
    VelCheckCredentialsDialog page(m_context.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window.get());
    // One label serves all stages and only its text changes, so the pointer is fetched once.
    MLabel *line = page.findChild<MLabel *>(QStringLiteral("progressDescription"));
    QVERIFY(line);
    QTRY_COMPARE(line->text(), qtTrId("qtn_asnc::progress_mailbox"));
    // OPTIONS and the held FolderSync. Waiting for the second request makes sure that there is an
    // answer to let go when release() is called.
    QTRY_COMPARE(server.requests.size(), 2);
    QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelCheckCredentialsDialog-mailbox")));
    server.release();
    QTRY_COMPARE(line->text(), qtTrId("qtn_asnc::progress_policy"));
    QTRY_COMPARE(server.requests.size(), 3);
    QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelCheckCredentialsDialog-policy")));
    // Lets the policy go. The acknowledgement and the last FolderSync are not held, so the page
    // runs on to done without another release.
    server.release();
    QVERIFY(done.wait(10000));
    QCOMPARE(page.error(), 0);
}

// The first attempt fails after two FolderSyncs with status 111, the second succeeds. The device
// id has to be kept in the context when the first attempt fails; a new one each time would make
// the server see two devices.
void TestVelCheckCredentialsDialog::sameDeviceOnEveryAttempt()
{
    using namespace ActiveSyncAnswers;
    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    int next = 0;
    scriptProof(server, {folderSync(111), folderSync(111), folderSync()}, &next);
    useServer(server, false);
    VelCheckCredentialsDialog page(m_context.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window.get());
    // The proof repeats a FolderSync answered with 111 once before it gives up; the short delay
    // keeps that wait out of the test's running time.
    page.accountProof()->setRetryDelayMs(10);
    QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 10000);
    QVERIFY(pressFailureAction(&page, QStringLiteral("checkChangeSettingsButton")));
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(page.error() != 0);

    page.disappear();
    page.appear(m_window.get());
    QVERIFY(done.wait(10000));
    QCOMPARE(page.error(), 0);
    // A set, so the three POSTs of both attempts collapse into one entry if they carry the same
    // id. A second id, or one that differs from the stored one, fails the comparison.
    QSet<QString> devices;
    for (const ScriptedHttpServer::Request &request : server.requests) {
        if (request.method == "POST")
            devices << ActiveSyncAnswers::queryItem(request, QStringLiteral("DeviceId"));
    }
    QCOMPARE(devices, QSet<QString> {m_context->settings.value(Key::DeviceId).toString()});
    QCOMPARE(server.requests.size(), 5); // OPTIONS, FolderSync twice; OPTIONS, FolderSync
}

// Makes the application object before the tests run, which the widgets and the event loop need.
// The moc output is included after it because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_MAIN(TestVelCheckCredentialsDialog)
#include "tst_velcheckcredentialsdialog.moc"
