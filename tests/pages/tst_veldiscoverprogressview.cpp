// SPDX-License-Identifier: LGPL-2.1-or-later
// The automatic-setup page: going online first, the end of a run, Cancel.
// Network state comes from the scripted bearer engine, the only one loaded.
#include <veldiscoverprogressview.h>

#include <velaccountsetupcontext.h>
#include <veldiscoverengine.h>
#include <velnetwork.h>

#include <Accounts/Manager>
#include <mapplicationwindow.h>
#include <mbanner.h>
#include <mbutton.h>
#include <dnsresponder.h>
#include <logcapture.h>
#include <mmessagebox.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <testdata.h>
#include <shownfailure.h>
#include <toplevel.h>
#include <testaccounts.h>
#include <translationpackages.h>
#include <wardencertman.h>

#include <QtTest>

// QNetworkConfigurationManager is deprecated in the later Qt 5 releases. The suppression stays on
// until the pop at the end of the file, so uses in the test bodies are covered as well as the
// include.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QNetworkConfigurationManager>

using namespace VelUtils;

// Each test function gets its own manager, context and window from init(), but the network object
// is a singleton that keeps its state from one function to the next. That is why functions after
// the first rewrite the script and then wait for the online state they need before they build a
// page.
class TestVelDiscoverProgressView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void goesOnlineThenFallsBack();
    void offlineForGood();
    void cancelStoresNothing();
    void refusedAddressWaitsForCancel();
    void redirectQuestionEndsWithTheRun();
    void failureBanners_data();
    void failureBanners();

private:
    void script(const QString &text);
    // Holds the script file for the whole run. The path is exported just once, so the directory
    // has to outlive every test function.
    QTemporaryDir m_dir;
    // The account in the context comes from this manager, so the manager is declared first and
    // destroyed last.
    std::unique_ptr<Accounts::Manager> m_manager;
    std::unique_ptr<VelAccountSetupContext> m_context;
    std::unique_ptr<MApplicationWindow> m_window;
};

void TestVelDiscoverProgressView::initTestCase()
{
    // This replaces the whole plugin search list, which keeps the system's bearer plugins out. The
    // platform plugin is not affected, because QTEST_MAIN has already built the application by
    // now.
    QCoreApplication::setLibraryPaths({QStringLiteral(BEARER_PLUGINS)});
    // The variable carries a path, not the script's text, so each test can change the network by
    // rewriting the file. It is set before the first use of the network object in these tests.
    qputenv("VEL_BEARER_SCRIPT", m_dir.filePath(QStringLiteral("script")).toLocal8Bit());
    // qtTrId() gives back the bare id when no translation is found. Without this check the heading
    // and text comparisons could pass with ids on both sides.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

void TestVelDiscoverProgressView::init()
{
    m_manager = std::make_unique<Accounts::Manager>();
    m_context = std::make_unique<VelAccountSetupContext>(m_manager->createAccount(ProviderName), AccountsUI::CreateNew);
    // Only the address and the password are filled in. Server, port and path stay untouched, so a
    // value a test finds there later was not typed by the user.
    m_context->settings.set(Key::EmailAddress, QStringLiteral("john@example.test"));
    m_context->settings.set(Key::Password, QStringLiteral("secret"));
    m_window = std::make_unique<MApplicationWindow>();
    m_window->show();
}

void TestVelDiscoverProgressView::cleanup()
{
    // Reverse order of creation: the window goes first, and the manager stays until the context
    // that uses its account is gone. The pages are locals of the test functions and have been
    // destroyed before this runs.
    m_window.reset();
    m_context.reset();
    m_manager.reset();
}

void TestVelDiscoverProgressView::script(const QString &text)
{
    QVERIFY(writeBearerScript(m_dir.filePath(QStringLiteral("script")), text));
}

void TestVelDiscoverProgressView::goesOnlineThenFallsBack()
{
    // Offline, but the platform can connect; then no candidate answers
    // (nothing listens on the test hosts): the fallback settings and the error.
    script(QStringLiteral("capabilities 1\nconfig wlan0 office discovered\ndefault wlan0\nopen connect\n"));
    // Checked without waiting, unlike in the other tests: this function runs first, so no earlier
    // state has to change.
    QVERIFY(!VelUtils::Network::instance()->isOnline());
    VelDiscoverProgressView page(m_context.get());
    QSignalSpy done(&page, &VelDiscoverProgressView::done);
    page.appear(m_window.get());
    // With 500 ms for a silent candidate, the 30 s wait below leaves room for many of them in
    // turn. Setting it after appear() is early enough, since the run does not end inside that
    // call.
    page.engine()->setTimeoutMs(500);
    QVERIFY(done.isEmpty()); // never inside appear()
    // Said on the page, and the manual set-up once the user asks for it.
    QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 30000);
    QCOMPARE(shownFailure(&page)->heading(), qtTrId("qtn_asnc::discovery_heading_not_found"));
    QCOMPARE(shownFailure(&page)->text(), qtTrId("qtn_mail::nsa_settings_error"));
    // The spinner is still a child of the page when the run has failed; it is hidden, not deleted.
    QVERIFY(!page.findChild<QWidget *>(QStringLiteral("progressSpinner"))->isVisible());
    QVERIFY(m_window->findChildren<MBanner *>(QStringLiteral("velErrorBanner")).isEmpty());
    // Showing the failure does not finish the page. done comes only with the user's choice, and it
    // is emitted within the button press, so the count can be compared right after it.
    QCOMPARE(done.count(), 0);
    QVERIFY(pressFailureAction(&page, QStringLiteral("discoverManualButton")));
    QCOMPARE(done.count(), 1);

    const SettingsRecord &settings = m_context->settings;
    QCOMPARE(settings.value(Key::EmailAddress).toString(), QStringLiteral("john@example.test"));
    QCOMPARE(settings.value(Key::SecureConnection).toBool(), true);
    // An empty string is read both for an unset key and for one set to nothing.
    // cancelStoresNothing() uses holds() where that difference matters.
    QCOMPARE(settings.value(Key::ExchangeServer).toString(), QString());
    QCOMPARE(settings.value(Key::Port).toInt(), 443);
    QCOMPARE(settings.value(Key::UriPath).toString(), DefaultUriPath);
}

void TestVelDiscoverProgressView::offlineForGood()
{
    // Differs from the script of the first test only in its last line: the attempt to connect now
    // fails instead of succeeding.
    script(QStringLiteral("capabilities 1\nconfig wlan0 office discovered\ndefault wlan0\nopen fail\n"));
    // The earlier test may have left the shared network object online, so the new script needs
    // time to take effect.
    QTRY_VERIFY(!VelUtils::Network::instance()->isOnline());
    VelDiscoverProgressView page(m_context.get());
    QSignalSpy done(&page, &VelDiscoverProgressView::done);
    page.appear(m_window.get());
    // The engine is asked for after appear(), and the spy still misses nothing, because requests
    // start later from the event loop.
    QSignalSpy sent(page.engine(), &VelDiscoverEngine::requestSent);
    QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 10000);
    QCOMPARE(shownFailure(&page)->heading(), qtTrId("qtn_asnc::discovery_heading_offline"));
    QCOMPARE(sent.count(), 0); // nothing went out
    QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelDiscoverProgressView-offline")));
    // Try again runs afresh, and fails the same way while offline.
    QVERIFY(pressFailureAction(&page, QStringLiteral("discoverRetryButton")));
    // The old panel must be gone as soon as the button is pressed. Otherwise the wait below would
    // be satisfied by the first failure and prove nothing about the second run.
    QVERIFY(!shownFailure(&page));
    QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 10000);
    QCOMPARE(done.count(), 0);
    QCOMPARE(m_context->settings.value(Key::Port).toInt(), 443);
}

void TestVelDiscoverProgressView::cancelStoresNothing()
{
    // The connection is active from the start, so the page has nothing to open and goes straight
    // to its start delay.
    script(QStringLiteral("capabilities 1\nconfig eth0 wired active\ndefault eth0\n"));
    QTRY_VERIFY(VelUtils::Network::instance()->isOnline());
    VelDiscoverProgressView page(m_context.get());
    QSignalSpy done(&page, &VelDiscoverProgressView::done);
    page.appear(m_window.get());
    // The run waits its 500 ms before sending: Cancel comes in that time.
    QTRY_VERIFY(page.isWaitingToStart());
    page.findChild<MButton *>(QStringLiteral("discoverCancelButton"))->click();
    // Checked with no event loop pass after the click: the pending start has to be dropped by the
    // click itself, not by a later event.
    QVERIFY(!page.isWaitingToStart()); // so nothing is ever sent
    QCOMPARE(done.count(), 0);
    QVERIFY(!page.engine()->isRunning());
    // Asks whether the key exists at all, so even an empty server written by a cancelled run would
    // fail here.
    QVERIFY(!m_context->settings.holds(Key::ExchangeServer));
    QVERIFY(m_window->findChildren<MBanner *>().isEmpty());
    QVERIFY(m_window->currentPage() != &page);
}

void TestVelDiscoverProgressView::refusedAddressWaitsForCancel()
{
    script(QStringLiteral("capabilities 1\nconfig eth0 wired active\ndefault eth0\n"));
    QTRY_VERIFY(VelUtils::Network::instance()->isOnline());
    // Replaces the address from init(). With nothing after the @ there is no domain to build
    // candidate hosts from.
    m_context->settings.set(Key::EmailAddress, QStringLiteral("john@"));
    VelDiscoverProgressView page(m_context.get());
    QSignalSpy done(&page, &VelDiscoverProgressView::done);
    page.appear(m_window.get());
    QTRY_VERIFY(shownFailure(&page));
    QCOMPARE(shownFailure(&page)->heading(), qtTrId("qtn_asnc::discovery_heading_address"));
    QCOMPARE(done.count(), 0);
    QCOMPARE(m_window->currentPage(), &page); // stays until the user chooses
    QVERIFY(pressFailureAction(&page, QStringLiteral("discoverFailureCancelButton")));
    QTRY_VERIFY(m_window->currentPage() != &page);
    // Leaving through Cancel is not a result, so done stays silent even after the page has gone.
    QCOMPARE(done.count(), 0);
}

// A redirect question still open when another candidate wins: the run ends
// once, with the winner's settings, and the question goes with it.
void TestVelDiscoverProgressView::redirectQuestionEndsWithTheRun()
{
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a private network namespace with its own hosts file (root)");
    script(QStringLiteral("capabilities 1\nconfig eth0 wired active\ndefault eth0\n"));
    QTRY_VERIFY(VelUtils::Network::instance()->isOnline());
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // The test servers' certificates are to be checked against this CA. The default configuration
    // is process-wide and is picked up by sockets created later, so it has to be in place before
    // the page connects; it also stays set for the tests that follow.
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(TestData::tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);

    // Both servers share this address: port 80 gives the redirect, port 443 gives the settings.
    const QHostAddress domain(QStringLiteral("127.0.0.2")); // example.test
    ScriptedHttpServer probe(domain, 80);
    ScriptedHttpServer::Answer elsewhere;
    elsewhere.status = 302;
    // The target is on another host than the address's domain, and that host's name is what the
    // question must show.
    elsewhere.headers = {{"Location", "https://hosted.provider.test/autodiscover/autodiscover.xml"}};
    probe.answer("HEAD", elsewhere);
    ScriptedHttpServer winner(domain, 443, TestData::tls(QStringLiteral("hosts.pem")),
                              TestData::tls(QStringLiteral("hosts.key")));
    ScriptedHttpServer::Answer found;
    found.body = ServerAnswers::autodiscoverBare("https://winner.example.test/Microsoft-Server-ActiveSync");
    // Without the hold the winner could end the run before the redirect question ever appeared,
    // and the test would not reach the case it is for.
    found.held = true; // until the question is on screen
    winner.answer("POST", found);

    VelDiscoverProgressView page(m_context.get());
    QSignalSpy done(&page, &VelDiscoverProgressView::done);
    page.appear(m_window.get());
    // Looks the box up afresh on each call, so no pointer is kept to a dialog that the end of the
    // run closes.
    auto question = [] { return visibleTopLevel<MMessageBox>(QStringLiteral("velRedirectQuestion")); };
    QTRY_VERIFY_WITH_TIMEOUT(question(), 10000);
    QVERIFY(question()->text().contains(QStringLiteral("hosted.provider.test")));
    QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelDiscoverProgressView")));
    QVERIFY(saveScreenshot(question(), QStringLiteral("velRedirectQuestion")));
    // The winner's request must have arrived before release(), so that there is a held answer to
    // let go.
    QTRY_COMPARE(winner.requests.size(), 1);
    winner.release();
    // wait() sees only signals emitted after it is called. None is lost, because the released
    // answer still has to reach the engine through the event loop.
    QVERIFY(done.wait(10000));
    QTRY_VERIFY(!question()); // closed with the run
    QCOMPARE(done.count(), 1);
    QCOMPARE(m_context->settings.value(Key::ExchangeServer).toString(), QStringLiteral("winner.example.test"));
    QVERIFY(m_window->findChildren<MBanner *>(QStringLiteral("velErrorBanner")).isEmpty());
    QVERIFY(!page.engine()->isRunning());
}

void TestVelDiscoverProgressView::failureBanners_data()
{
    QTest::addColumn<QString>("email");
    // The words are matched literally in failureBanners(). "basic" has no branch of its own and
    // takes the defaults, and an empty string leaves the server without a scripted answer.
    QTest::addColumn<QString>("autodiscover"); // how https://autodiscover.example.test answers
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("banner"); // the failure's text; none: back to where the password was typed

    const QString john = QStringLiteral("john@example.test");
    // The empty banner is what selects the other set of checks: no failure panel, but
    // credentialsRefused and a page that closes.
    QTest::newRow("password refused") << john << QStringLiteral("basic") << QString() << QString();
    QTest::newRow("a sign-in other than Basic") << john << QStringLiteral("bearer")
                                                << qtTrId("qtn_asnc::error_heading_sign_in")
                                                << qtTrId("qtn_asnc::error_sign_in_not_supported");
    QTest::newRow("certificate refused") << john << QStringLiteral("untrusted")
                                         << qtTrId("qtn_asnc::discovery_heading_certificate")
                                         << qtTrId("qtn_asnc::discovery_certificate_refused");
    QTest::newRow("connection closed") << john << QStringLiteral("hang up")
                                       << qtTrId("qtn_asnc::discovery_heading_no_connection")
                                       << qtTrId("qtn_asnc::discovery_no_connection");
    QTest::newRow("no such domain") << QStringLiteral("john@nowhere.test") << QString()
                                    << qtTrId("qtn_asnc::discovery_heading_domain")
                                    << qtTrId("qtn_asnc::discovery_domain_not_found").arg(QStringLiteral("nowhere.test"));
}

// A run that finds nothing says why; the manual set-up follows as always.
void TestVelDiscoverProgressView::failureBanners()
{
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a private network namespace with its own hosts file (root)");
    QFETCH(QString, email);
    QFETCH(QString, autodiscover);
    QFETCH(QString, heading);
    QFETCH(QString, banner);

    script(QStringLiteral("capabilities 1\nconfig eth0 wired active\ndefault eth0\n"));
    QTRY_VERIFY(VelUtils::Network::instance()->isOnline());
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(TestData::tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);

    DnsResponder dns;
    // Only the certificate differs in this row; the answer behind it is the same Basic challenge
    // as for "basic".
    const bool untrusted = autodiscover == QLatin1String("untrusted");
    ScriptedHttpServer server(QHostAddress(QStringLiteral("127.0.0.3")), 443,
                              TestData::tls(untrusted ? QStringLiteral("refused.pem") : QStringLiteral("hosts.pem")),
                              TestData::tls(untrusted ? QStringLiteral("refused.key") : QStringLiteral("hosts.key")));
    ScriptedHttpServer::Answer answer =
        ScriptedHttpServer::unauthorized(autodiscover == QLatin1String("bearer") ? "Bearer" : "Basic realm=\"a\"");
    answer.hangUp = autodiscover == QLatin1String("hang up");
    if (!autodiscover.isEmpty())
        server.answer("POST", answer);
    // The certificate question is answered No.
    auto refuse = connect(WardenCertmanNotifier::instance(), &WardenCertmanNotifier::questionShown, this,
                          [](QObject *dialog) {
                              // The click is put off until the signal's handlers have returned and
                              // the event loop runs again. With the dialog as context object, the
                              // call is dropped if the dialog is destroyed first.
                              QTimer::singleShot(0, dialog, [dialog] {
                                  dialog->findChild<MButton *>(QStringLiteral("wardenRejectButton"))->click();
                              });
                          });

    m_context->settings.set(Key::EmailAddress, email);
    // What an earlier run or the user put there.
    m_context->settings.set(Key::ExchangeServer, QStringLiteral("earlier.example.test"));
    // Deliberately not 443, so that a fallback written over it would show in the last checks.
    m_context->settings.set(Key::Port, 8443);
    VelDiscoverProgressView page(m_context.get());
    QSignalSpy done(&page, &VelDiscoverProgressView::done);
    QSignalSpy refused(&page, &VelDiscoverProgressView::credentialsRefused);
    page.appear(m_window.get());
    // Either outcome ends the wait; the branches below then check that the other one did not
    // happen as well.
    QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page) || !refused.isEmpty(), 20000);
    disconnect(refuse);
    if (banner.isEmpty()) {
        QCOMPARE(refused.count(), 1);
        QCOMPARE(done.count(), 0);
        QVERIFY(!shownFailure(&page));
        // A refused password makes the page leave by itself, without a button press.
        QTRY_VERIFY(!page.isVisible());
        // No user name typed: both forms of the address were tried.
        QSet<QByteArray> users;
        // Dropping the six characters of "Basic " leaves the base64 part, which decodes to
        // user:password; "john:secret" yields "john". The set merges repeated requests. A request
        // without the header would add an empty name and fail the comparison, so every request
        // must have carried credentials.
        for (const ScriptedHttpServer::Request &request : server.requests)
            users << QByteArray::fromBase64(request.headers.value("authorization").mid(6)).split(':').value(0);
        QCOMPARE(users, (QSet<QByteArray> {"john@example.test", "john"}));
    } else {
        ErrorPanel *failure = shownFailure(&page);
        QCOMPARE(refused.count(), 0);
        QCOMPARE(failure->heading(), heading);
        QCOMPARE(failure->text(), banner);
        // What was asked, for whoever helps the user.
        if (!autodiscover.isEmpty())
            QVERIFY2(failure->details().contains(QStringLiteral("https://autodiscover.example.test/")),
                     qPrintable(failure->details()));
        // The details are meant to be passed on to others, so the password set in init() must not
        // appear in them.
        QVERIFY(!failure->details().contains(QStringLiteral("secret")));
        QVERIFY(page.findChild<MButton *>(QStringLiteral("discoverRetryButton"))->isVisible());
        QVERIFY(pressFailureAction(&page, QStringLiteral("discoverManualButton")));
        QCOMPARE(done.count(), 1);
    }
    // A run that found nothing takes nothing away.
    QCOMPARE(m_context->settings.value(Key::ExchangeServer).toString(), QStringLiteral("earlier.example.test"));
    // Where the first test ended with an empty server and port 443, these earlier values stay,
    // even after the manual set-up has emitted done.
    QCOMPARE(m_context->settings.value(Key::Port).toInt(), 8443);
    // In the refused password row the page has already gone, so there is no failure to picture.
    // Spaces in the row name become hyphens: "connection closed" is saved as
    // VelDiscoverProgressView-connection-closed.
    if (!banner.isEmpty())
        QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelDiscoverProgressView-%1")
                                                   .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')))));
}

QT_WARNING_POP

QTEST_MAIN(TestVelDiscoverProgressView)
#include "tst_veldiscoverprogressview.moc"
