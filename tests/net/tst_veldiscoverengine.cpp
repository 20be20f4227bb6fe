// SPDX-License-Identifier: LGPL-2.1-or-later
// Autodiscover against scripted servers on the real candidate URLs: a private
// network namespace whose hosts file names the test hosts (run-in-netns.sh).
#include <velcertmanager.h>
#include <veldiscoverengine.h>
#include <veldiscoversession.h>
#include <velnetwork.h>

#include <certificatequestion.h>
#include <dnsresponder.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <translationpackages.h>
#include <wardencertman.h>

#include <QtNetwork>
#include <testdata.h>

#include <mlabel.h>
#include <platformcertificatequestion.h>

#include <QtTest>

#include <memory>

using namespace VelUtils;
using Answer = ScriptedHttpServer::Answer;

namespace {

// An engine as the pages make it: with their trust, which asks the user,
// and the network session's online state.
struct PageEngine : VelDiscoverEngine
{
    // Trust and network state are set in the constructor, so both are in place before a test can
    // call start(). The settings pointer is the test's own m_settings: the engine reads the
    // address and password from it and writes the server it finds into it, which is where the
    // tests look for the result.
    explicit PageEngine(VelUtils::Settings *settings)
        : VelDiscoverEngine(settings)
    {
        setTrust(PlatformCertificateQuestion::trust());
        setNetworkState(VelUtils::Network::instance());
    }
};

// Each host has a loopback address of its own, so that several servers can listen on port 443 at
// the same time and a test can tell from the server which host was contacted.
const QHostAddress Domain(QStringLiteral("127.0.0.2")); // example.test
const QHostAddress AutodiscoverHost(QStringLiteral("127.0.0.3")); // autodiscover.example.test
const QHostAddress MailHost(QStringLiteral("127.0.0.4")); // mail.example.test
const QHostAddress OtherAutodiscover(QStringLiteral("127.0.0.6")); // autodiscover.other.test
const QHostAddress Provider(QStringLiteral("127.0.0.7")); // hosted.provider.test

using TestData::tls;

using ServerAnswers::ok;

// A 302 with nothing but a Location header. The same answer serves a HEAD to a plain-http
// candidate and a POST to an https one.
Answer found(const QString &location)
{
    Answer answer;
    answer.status = 302;
    answer.headers = {{"Location", location.toUtf8()}};
    return answer;
}

// An answer that never comes, for time-outs and for requests that must stay open. Unlike an answer
// marked held, which release() sends later, a stalled one ends only when the engine gives up or
// aborts.
Answer stall()
{
    Answer answer;
    answer.stall = true;
    return answer;
}

// The servers of one test, by role.
struct Servers
{
    // All four listen from construction on. They are held by pointer so that a test can reset()
    // one: its port then refuses connections at once, and becomes free for another server on the
    // same address. An address and port can be bound only once, so a replacement needs the reset
    // first.
    std::unique_ptr<ScriptedHttpServer> httpsDomain {new ScriptedHttpServer(Domain, 443, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")))};
    std::unique_ptr<ScriptedHttpServer> httpDomain {new ScriptedHttpServer(Domain, 80)};
    std::unique_ptr<ScriptedHttpServer> httpsAutodiscover {new ScriptedHttpServer(AutodiscoverHost, 443, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")))};
    std::unique_ptr<ScriptedHttpServer> httpAutodiscover {new ScriptedHttpServer(AutodiscoverHost, 80)};
};

} // namespace

// The tests share m_settings and the process-wide certificate answers. Qt Test calls init() before
// every test function and every data row, which resets the settings; certificate answers outlive a
// row, so tests that reject one clear it themselves or use a certificate no other test accepts.
class TestVelDiscoverEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void candidateOrder();
    void answers_data();
    void answers();
    void addressRedirect();
    void autodiscoverV2_data();
    void autodiscoverV2();
    void silentV2IsNotRetried();
    void probeRedirects_data();
    void probeRedirects();
    void redirectAnsweredLate_data();
    void redirectAnsweredLate();
    void firstAnswerWins();
    void twoTimeoutsEndAUrl();
    void abortStoresNothing();
    void redirectLoopIsBounded();
    void oversizedBodyIsDropped();
    void certificateQuestion();
    void certificateAskedForTheHostUsed_data();
    void certificateAskedForTheHostUsed();
    void certificateQuestionOutlivesTheRun();
    void addressDomainRefusedOrSent_data();
    void addressDomainRefusedOrSent();
    void hostileRedirectedAddressIsDropped();
    void srvTarget_data();
    void srvTarget();
    void srvPriorities();
    void srvUnanswered();
    void likelyHosts_data();
    void likelyHosts();
    void causes_data();
    void causes();

private:
    // Returns the engine's own result, 0 for a server found and -1 for none. The other values
    // point at the run itself: -2 when start() refused, -3 when finished() did not come within
    // waitMs, -4 when it came more than once.
    int run(VelDiscoverEngine &engine, int waitMs = 10000);
    Settings m_settings;
};

void TestVelDiscoverEngine::initTestCase()
{
    // A skip in initTestCase() skips every test of the class. Without the private namespace the
    // test host names and the privileged ports 80 and 443 would not be there for the servers.
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a private network namespace with its own hosts file (root)");
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The test authority is added to the system's certificates, not put in their place. The
    // default configuration is only picked up by connections made afterwards, so this has to
    // happen before the first engine exists.
    configuration.setCaCertificates(configuration.caCertificates()
                                    + QSslCertificate::fromPath(tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(configuration);
    // Every PageEngine takes its online state from this one instance, so the tests wait up to five
    // seconds for it to report online before any run starts.
    QTRY_VERIFY_WITH_TIMEOUT(VelUtils::Network::instance()->isOnline(), 5000);
}

// Clearing first removes the server, port and path a previous row stored; the checks that a failed
// run stored no server would otherwise see the old one. The user name differs from the address, so
// a test can tell which of the two went into the Authorization header.
void TestVelDiscoverEngine::init()
{
    m_settings.clear();
    m_settings[Key::EmailAddress] = QStringLiteral("john@example.test");
    m_settings[Key::Username] = QStringLiteral("john");
    m_settings[Key::Password] = QStringLiteral("secret");
}

// The spy has to exist before start(), or a finished() emitted during start() would be missed. For
// the same reason the wait is skipped when the signal has already come: waiting then would look
// for a second one and report -3 for a good run.
int TestVelDiscoverEngine::run(VelDiscoverEngine &engine, int waitMs)
{
    QSignalSpy finished(&engine, &VelDiscoverEngine::finished);
    if (!engine.start())
        return -2;
    if (finished.isEmpty() && !finished.wait(waitMs))
        return -3;
    QTest::qWait(50); // late replies change nothing
    return finished.count() == 1 ? finished.first().first().toInt() : -4;
}

// Checks which requests a run opens with and in which order, then what the servers received. Every
// server stalls, so no answer can end the run or add a request while the list is compared.
void TestVelDiscoverEngine::candidateOrder()
{
    Servers servers;
    for (ScriptedHttpServer *server : {servers.httpsDomain.get(), servers.httpDomain.get(),
                                       servers.httpsAutodiscover.get(), servers.httpAutodiscover.get()}) {
        server->answer("POST", stall());
        server->answer("HEAD", stall());
    }
    PageEngine engine(&m_settings);
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    QVERIFY(engine.start());
    // No event loop has run since start(), so the four requests must have been sent from within
    // start() itself.
    QCOMPARE(sent.count(), 4); // all sent before any answer
    const QStringList expected {QStringLiteral("POST https://example.test/autodiscover/autodiscover.xml"),
                                QStringLiteral("HEAD http://example.test/autodiscover/autodiscover.xml"),
                                QStringLiteral("POST https://autodiscover.example.test/autodiscover/autodiscover.xml"),
                                QStringLiteral("HEAD http://autodiscover.example.test/autodiscover/autodiscover.xml")};
    QStringList actual;
    for (const auto &signal : sent)
        actual << QString::fromLatin1(signal.at(0).toByteArray()) + QLatin1Char(' ') + signal.at(1).toUrl().toString();
    QCOMPARE(actual, expected);

    // What the servers read: POST with the token and the body, HEAD bare.
    QTRY_COMPARE(servers.httpsDomain->requests.size(), 1);
    const ScriptedHttpServer::Request post = servers.httpsDomain->requests.first();
    // The token is made from the user name and password, "john:secret", and not from the mail
    // address, although the address is what the body carries.
    QCOMPARE(post.headers.value("authorization"), QByteArray("Basic ") + QByteArray("john:secret").toBase64());
    QCOMPARE(post.headers.value("content-type"), QByteArray("text/xml"));
    QVERIFY(post.body.contains("<EMailAddress>john@example.test</EMailAddress>"));
    // The server reads its request from the event loop, so its list is awaited before first() is
    // called on it.
    QTRY_COMPARE(servers.httpDomain->requests.size(), 1);
    // This candidate is plain http, where a password would travel unencrypted, so the HEAD must go
    // out without one.
    QVERIFY(!servers.httpDomain->requests.first().headers.contains("authorization"));
    engine.abortAll();
}

void TestVelDiscoverEngine::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("email");

    const QString john = QStringLiteral("john@example.test");
    // The URL has no port, so the port comes from the scheme: 443 for https here, 80 in the http
    // row below. An explicit port, such as 8080 or 4443, is taken as given.
    QTest::newRow("https, no port") << ServerAnswers::autodiscover(QStringLiteral("https://mail.example.test/Microsoft-Server-ActiveSync"))
                                    << 0 << true << QStringLiteral("mail.example.test") << 443
                                    << QStringLiteral("/Microsoft-Server-ActiveSync") << john;
    QTest::newRow("http with port") << ServerAnswers::autodiscover(QStringLiteral("http://mail.example.test:8080/eas"), john) << 0 << false
                                    << QStringLiteral("mail.example.test") << 8080 << QStringLiteral("/eas") << john;
    QTest::newRow("http, no port") << ServerAnswers::autodiscover(QStringLiteral("http://mail.example.test/eas")) << 0 << false
                                   << QStringLiteral("mail.example.test") << 80 << QStringLiteral("/eas") << john;
    QTest::newRow("address from the answer")
        << ServerAnswers::autodiscover(QStringLiteral("https://mail.example.test:4443/Microsoft-Server-ActiveSync"),
                    QStringLiteral("j.doe@example.test"))
        << 0 << true << QStringLiteral("mail.example.test") << 4443 << QStringLiteral("/Microsoft-Server-ActiveSync")
        << QStringLiteral("j.doe@example.test");
    QTest::newRow("prefixed elements below the root")
        << ServerAnswers::autodiscover(QStringLiteral("https://mail.example.test/Microsoft-Server-ActiveSync"), QString(),
                    QStringLiteral("autodiscover"))
        << 0 << true << QStringLiteral("mail.example.test") << 443 << QStringLiteral("/Microsoft-Server-ActiveSync")
        << john;
    // A namespace prefix is accepted on the elements below the root, as in the row before, but not
    // on the root element itself. The content here names a MobileSync server, so the prefixed root
    // is what makes the difference.
    QTest::newRow("prefixed root refused")
        << QByteArray("<a:Autodiscover xmlns:a=\"x\"><a:Response><a:Action><a:Settings><a:Server><a:Type>MobileSync"
                      "</a:Type><a:Url>https://mail.example.test/x</a:Url></a:Server></a:Settings></a:Action>"
                      "</a:Response></a:Autodiscover>")
        << -1 << false << QString() << 0 << QString() << john;
    QTest::newRow("no MobileSync server") << QByteArray("<Autodiscover><Response><Action><Settings><Server><Type>Other"
                                                        "</Type><Url>https://x.test/</Url></Server></Settings>"
                                                        "</Action></Response></Autodiscover>")
                                          << -1 << false << QString() << 0 << QString() << john;
    QTest::newRow("not XML") << QByteArray("<html><body>Sign in</body>") << -1 << false << QString() << 0 << QString()
                             << john;
}

void TestVelDiscoverEngine::answers()
{
    QFETCH(QByteArray, body);
    QFETCH(int, result);
    QFETCH(bool, secure);
    QFETCH(QString, server);
    QFETCH(int, port);
    QFETCH(QString, path);
    QFETCH(QString, email);

    Servers servers;
    servers.httpsDomain->answer("POST", ok(body));
    PageEngine engine(&m_settings);
    QCOMPARE(run(engine), result);
    QCOMPARE(m_settings.value(Key::EmailAddress).toString(), email);
    QVERIFY(!m_settings.contains(Key::Certificate)); // only read, never added
    // A body that is not accepted must leave no server behind. The server, port and path columns
    // of these rows are only fillers, so the test ends before comparing them.
    if (result != 0) {
        QVERIFY(!m_settings.contains(Key::ExchangeServer));
        return;
    }
    QCOMPARE(m_settings.value(Key::SecureConnection).toBool(), secure);
    QCOMPARE(m_settings.value(Key::ExchangeServer).toString(), server);
    QCOMPARE(m_settings.value(Key::Port).toInt(), port);
    QCOMPARE(m_settings.value(Key::UriPath).toString(), path);
}

void TestVelDiscoverEngine::addressRedirect()
{
    Servers servers;
    servers.httpsDomain->answer("POST", ok(ServerAnswers::autodiscoverRedirect(QStringLiteral("john@other.test"))));
    ScriptedHttpServer other(OtherAutodiscover, 443, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")));
    other.answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://eas.other.test/Microsoft-Server-ActiveSync"))));
    PageEngine engine(&m_settings);
    QCOMPARE(run(engine), 0);
    // The answer named no address: the redirected one is kept.
    QCOMPARE(m_settings.value(Key::EmailAddress).toString(), QStringLiteral("john@other.test"));
    QCOMPARE(m_settings.value(Key::ExchangeServer).toString(), QStringLiteral("eas.other.test"));
    // Asking the new host is not enough: the request body must carry the redirected address too,
    // as that is the mailbox the new host is asked about.
    QVERIFY(other.requests.first().body.contains("john@other.test"));
}

// Autodiscover v2 beside the four candidates (which publish nothing here):
// asked without a password, its JSON answer names the server.
void TestVelDiscoverEngine::autodiscoverV2_data()
{
    // The word "redirect" is a marker the test turns into a 302; any other value is sent as the
    // body. An empty server column means the run must end with -1.
    QTest::addColumn<QByteArray>("answer"); // of autodiscover.example.test; "redirect": to example.test's
    QTest::addColumn<QString>("server");    // found; empty: none

    const QByteArray good = R"({"Protocol":"ActiveSync","Url":"https://mail.example.test/Microsoft-Server-ActiveSync"})";
    QTest::newRow("names the server") << good << QStringLiteral("mail.example.test");
    QTest::newRow("redirect within the domain") << QByteArray("redirect") << QStringLiteral("mail.example.test");
    QTest::newRow("an HTML page") << QByteArray("<html><body>Sign in</body></html>") << QString();
    QTest::newRow("another protocol")
        << QByteArray(R"({"Protocol":"AutodiscoverV1","Url":"https://mail.example.test/autodiscover/autodiscover.xml"})")
        << QString();
    // The JSON is well formed and names ActiveSync with an https URL, so it is the two megabytes
    // of padding that sets it apart from an answer that is accepted.
    QTest::newRow("huge") << QByteArray(R"({"Protocol":"ActiveSync","Url":"https://mail.example.test/","x":")")
                                 + QByteArray(2 * 1024 * 1024, 'a') + QByteArray(R"("})")
                          << QString();
    // The scheme rule is stricter here than for the XML answers: there an http URL is stored with
    // the secure setting off, here it gives no server at all.
    QTest::newRow("a plain-http server named")
        << QByteArray(R"({"Protocol":"ActiveSync","Url":"http://mail.example.test/Microsoft-Server-ActiveSync"})")
        << QString();
}

void TestVelDiscoverEngine::autodiscoverV2()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, server);
    Servers servers;
    // In the redirect row autodiscover.example.test sends the GET on to example.test, which has
    // the real answer. Both are in the address's domain, so the redirect needs no question to the
    // user; the test connects nothing that could answer one.
    if (answer == "redirect") {
        ScriptedHttpServer::Answer moved;
        moved.status = 302;
        moved.headers = {{"Location", "https://example.test/autodiscover/autodiscover.json?Email=john%40example.test&Protocol=ActiveSync"}};
        servers.httpsAutodiscover->answer("GET", moved);
        servers.httpsDomain->answer("GET", ok(R"({"Protocol":"ActiveSync","Url":"https://mail.example.test/Microsoft-Server-ActiveSync"})"));
    } else {
        servers.httpsAutodiscover->answer("GET", ok(answer));
    }
    PageEngine engine(&m_settings);
    engine.setAutodiscoverV2(true);
    engine.setProbeTimeoutMs(2000);
    const int result = run(engine, 20000);
    // The result and the server column must agree: an empty column stands for -1, a name for 0.
    QCOMPARE(result, server.isEmpty() ? -1 : 0);
    if (!server.isEmpty()) {
        QCOMPARE(m_settings.value(Key::ExchangeServer).toString(), server);
        QCOMPARE(m_settings.value(Key::UriPath).toString(), QStringLiteral("/Microsoft-Server-ActiveSync"));
        // The four candidates run beside the v2 request, so the method is checked as well: the
        // right server found by another route would not prove that the JSON answer was used.
        QCOMPARE(engine.foundBy(), VelDiscoverEngine::Method::AutodiscoverV2);
    }
    // Without the password, and for this address only. (The domain is asked
    // at once too, and may answer before autodiscover.DOMAIN was read.)
    bool asked = false;
    const QList<ScriptedHttpServer::Request> requests = servers.httpsAutodiscover->requests
        + servers.httpsDomain->requests;
    for (const ScriptedHttpServer::Request &request : requests) {
        // The POSTs of the ordinary candidates arrive at the same servers and do carry the
        // password, so only the GETs are held to the rule below.
        if (request.method != "GET")
            continue;
        asked = true;
        QVERIFY(!request.headers.contains("authorization"));
        QVERIFY2(request.path.startsWith("/autodiscover/autodiscover.json?Email=john%40example.test&Protocol=ActiveSync"),
                 request.path.constData());
    }
    // Without this check the loop would also pass if no v2 request had arrived at all.
    QVERIFY(asked);
}

// A v2 endpoint that never answers ends with its time-out: it is not asked
// again, and never sent the password's POST meant for the candidates.
void TestVelDiscoverEngine::silentV2IsNotRetried()
{
    // One v2 host stalls, and the requests the engine reports are counted by exact host and path.
    // The method is checked on each match, so a POST to the v2 URL would fail the test even if the
    // number of GETs were right.
    Servers servers;
    servers.httpsAutodiscover->answer("GET", stall());
    PageEngine engine(&m_settings);
    engine.setAutodiscoverV2(true);
    engine.setTimeoutMs(300);
    engine.setProbeTimeoutMs(2000);
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    QCOMPARE(run(engine, 20000), -1);
    int gets = 0;
    for (const auto &signal : sent) {
        const QUrl url = signal.at(1).toUrl();
        if (url.path() != QLatin1String("/autodiscover/autodiscover.json")
            || url.host() != QLatin1String("autodiscover.example.test"))
            continue;
        QCOMPARE(signal.at(0).toByteArray(), QByteArray("GET"));
        ++gets;
    }
    // One time-out ends a v2 URL. This differs from the candidates, which get a second try after
    // their first time-out, as twoTimeoutsEndAUrl() counts.
    QCOMPARE(gets, 1);
}

// Where the plain-http HEAD to example.test may lead. Rows with no question and confirm set to
// true show that the user's consent would change nothing, because the target is dropped before
// anyone is asked.
void TestVelDiscoverEngine::probeRedirects_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("confirm"); // the user's answer, if asked
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("result");

    // Confirm is false here and the run still succeeds, which shows that a target inside the
    // address's own domain is followed without asking.
    QTest::newRow("https in the domain") << QStringLiteral("https://mail.example.test/Autodiscover/Autodiscover.xml")
                                         << false << 0 << 0;
    QTest::newRow("hosted elsewhere, confirmed")
        << QStringLiteral("https://hosted.provider.test/autodiscover/autodiscover.xml") << true << 1 << 0;
    QTest::newRow("hosted elsewhere, declined")
        << QStringLiteral("https://hosted.provider.test/autodiscover/autodiscover.xml") << false << 1 << -1;
    QTest::newRow("not an autodiscover path") << QStringLiteral("https://mail.example.test/login") << true << 0 << -1;
    // The target is the very URL that gave the redirect; following it would ask the same question
    // again without end.
    QTest::newRow("to the same url") << QStringLiteral("http://example.test/autodiscover/autodiscover.xml") << true << 0
                                     << -1;
    // The target is one of the four candidates and its request is still open, so the redirect adds
    // nothing: it is neither asked about nor sent a second time.
    QTest::newRow("to an outstanding url")
        << QStringLiteral("https://autodiscover.example.test/autodiscover/autodiscover.xml") << true << 0 << -1;
}

void TestVelDiscoverEngine::probeRedirects()
{
    QFETCH(QString, location);
    QFETCH(bool, confirm);
    QFETCH(int, questions);
    QFETCH(int, result);

    Servers servers;
    servers.httpDomain->answer("HEAD", found(location));
    // The 300 ms delay keeps this candidate open when the redirect arrives, which the
    // outstanding-url row depends on. Its empty body then gives no server, so it cannot make a row
    // succeed by itself.
    servers.httpsAutodiscover->answer("POST", ok(QByteArray(), 300)); // outstanding a while, then useless
    ScriptedHttpServer mail(MailHost, 443, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")));
    mail.answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://mail.example.test/Microsoft-Server-ActiveSync"))));
    ScriptedHttpServer provider(Provider, 443, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")));
    provider.answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://eas.provider.test/Microsoft-Server-ActiveSync"))));

    PageEngine engine(&m_settings);
    QStringList asked;
    // The answer is given from inside the signal, while the engine is still emitting it, so
    // answerRedirect() has to cope with being called that early. redirectAnsweredLate() covers the
    // other end, an answer long after the question.
    connect(&engine, &VelDiscoverEngine::redirectConfirmationNeeded, this, [&](int question, const QString &host) {
        asked << host;
        engine.answerRedirect(question, confirm);
    });
    QCOMPARE(run(engine), result);
    QCOMPARE(asked.size(), questions);
    if (questions > 0)
        QCOMPARE(asked.first(), QStringLiteral("hosted.provider.test"));
    // In every failing row the foreign host must have seen no request at all, since the POST it
    // would get carries the user's password.
    if (result != 0)
        QVERIFY(provider.requests.isEmpty()); // no password went there
}

// The rows pair two choices: whether another candidate succeeds while the question is open, and
// what the user says. Only "others failed, yes" may send a request to the provider; once another
// candidate has won, a yes must neither send anything nor replace the stored server.
void TestVelDiscoverEngine::redirectAnsweredLate_data()
{
    QTest::addColumn<bool>("otherWins"); // example.test answers while the question is open
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("toProvider");

    QTest::newRow("others failed, yes") << false << true << 0 << QStringLiteral("eas.provider.test") << 1;
    QTest::newRow("others failed, no") << false << false << -1 << QString() << 0;
    QTest::newRow("another won, yes") << true << true << 0 << QStringLiteral("winner.example.test") << 0;
    QTest::newRow("another won, no") << true << false << 0 << QStringLiteral("winner.example.test") << 0;
}

// The question about a foreign host is answered after everything else of
// the run has happened: it keeps a run without other requests going, and
// changes nothing once the run is over.
void TestVelDiscoverEngine::redirectAnsweredLate()
{
    QFETCH(bool, otherWins);
    QFETCH(bool, yes);
    QFETCH(int, result);
    QFETCH(QString, server);
    QFETCH(int, toProvider);

    Servers servers;
    servers.httpDomain->answer("HEAD", found(QStringLiteral("https://hosted.provider.test/autodiscover/autodiscover.xml")));
    // With no listener the connection is refused, so these candidates end quickly and leave the
    // open question as the only thing that can keep the run going.
    servers.httpsAutodiscover.reset(); // refused
    servers.httpAutodiscover.reset();
    Answer winner = ok(ServerAnswers::autodiscover(QStringLiteral("https://winner.example.test/eas")));
    // A held answer makes the order certain: the server has the request, but replies only on
    // release(), after the question is known to be open. A fixed delay would leave that to chance
    // on a slow machine.
    winner.held = true; // until the question is on screen
    if (otherWins)
        servers.httpsDomain->answer("POST", winner);
    else
        servers.httpsDomain.reset();
    ScriptedHttpServer provider(Provider, 443, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")));
    provider.answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://eas.provider.test/Microsoft-Server-ActiveSync"))));

    PageEngine engine(&m_settings);
    QSignalSpy asked(&engine, &VelDiscoverEngine::redirectConfirmationNeeded);
    QSignalSpy finished(&engine, &VelDiscoverEngine::finished);
    QSignalSpy replies(&engine, &VelDiscoverEngine::replyDone);
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    QVERIFY(engine.start());
    // The question is waited for before anything else goes on. Both branches below depend on it
    // being open, one to let another candidate win beside it and one to show that it alone keeps
    // the run alive.
    QTRY_COMPARE(asked.count(), 1);
    QCOMPARE(asked.first().at(1).toString(), QStringLiteral("hosted.provider.test"));
    if (otherWins) {
        QTRY_COMPARE(servers.httpsDomain->requests.size(), 1);
        servers.httpsDomain->release();
        QVERIFY(finished.wait(10000));
    } else {
        // The four are the HEAD that brought the redirect and the three candidates whose
        // connections were refused.
        QTRY_COMPARE(replies.count(), 4); // every candidate has ended
        QCOMPARE(finished.count(), 0);   // the open question keeps the run going
        QVERIFY(engine.isRunning());
    }

    const int sentBefore = sent.count();
    engine.answerRedirect(asked.first().at(0).toInt(), yes);
    // When another candidate won, finished() has already come and must not come again. Otherwise
    // the run ends only now, after the provider's answer for a yes, or after the remaining steps
    // for a no.
    if (finished.isEmpty())
        QVERIFY(finished.wait(10000));
    // The answer is taken up from the event loop; by now it has been.
    QCoreApplication::sendPostedEvents(&engine, QEvent::MetaCall);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    QCOMPARE(m_settings.value(Key::ExchangeServer).toString(), server);
    QCOMPARE(provider.requests.size(), toProvider);
    // The count is compared only here: in the other rows a yes must send the POST to the provider,
    // so more requests are expected.
    if (otherWins)
        QCOMPARE(sent.count(), sentBefore); // nothing went out after the end
}

// The slower answer, after 300 ms, belongs to the candidate that stands first in the order, the
// faster one, after 30 ms, to the third. The result is second.example.test, so arrival decides and
// not the place in the list.
void TestVelDiscoverEngine::firstAnswerWins()
{
    Servers servers;
    servers.httpsDomain->answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://first.example.test/eas")), 300));
    servers.httpsAutodiscover->answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://second.example.test/eas")), 30));
    PageEngine engine(&m_settings);
    QCOMPARE(run(engine), 0);
    QTest::qWait(400); // the slower answer arrives and changes nothing
    QCOMPARE(m_settings.value(Key::ExchangeServer).toString(), QStringLiteral("second.example.test"));
}

void TestVelDiscoverEngine::twoTimeoutsEndAUrl()
{
    Servers servers;
    servers.httpsDomain->answer("POST", stall());
    // The other three candidates are refused at once, so the time the run takes comes from the one
    // stalled URL.
    servers.httpDomain.reset(); // refused at once
    servers.httpsAutodiscover.reset();
    servers.httpAutodiscover.reset();
    PageEngine engine(&m_settings);
    // Two tries of 300 ms each give the 600 ms checked below. The lower bound alone would not show
    // how many tries there were, which is why the requests to that URL are counted too.
    engine.setTimeoutMs(300);
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(run(engine), -1);
    QVERIFY(clock.elapsed() >= 600); // two time-outs in a row
    int toDomain = 0;
    for (const auto &signal : sent)
        toDomain += signal.at(1).toUrl() == QUrl(QStringLiteral("https://example.test/autodiscover/autodiscover.xml"));
    QCOMPARE(toDomain, 2); // the request and one retry
    // Both reached the server; under load a 300 ms time-out can end a request
    // before its TLS handshake is done, so connections are counted, not requests.
    QTRY_COMPARE(servers.httpsDomain->connections, 2);
}

// The good answer is due after 200 ms and the test waits 400 ms, so it would have arrived had the
// request lived on. An aborted run emits no finished() at all, so a caller that aborts must not
// wait for it.
void TestVelDiscoverEngine::abortStoresNothing()
{
    Servers servers;
    servers.httpsDomain->answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://mail.example.test/eas")), 200));
    PageEngine engine(&m_settings);
    QSignalSpy finished(&engine, &VelDiscoverEngine::finished);
    QVERIFY(engine.start());
    engine.abortAll();
    QTest::qWait(400);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!m_settings.contains(Key::ExchangeServer));
}

void TestVelDiscoverEngine::redirectLoopIsBounded()
{
    Servers servers;
    // example.test sends everybody to other.test, whose host sends them back.
    servers.httpsDomain->answer("POST", ok(ServerAnswers::autodiscoverRedirect(QStringLiteral("a@other.test"))));
    ScriptedHttpServer other(OtherAutodiscover, 443, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")));
    other.answer("POST", ok(ServerAnswers::autodiscoverRedirect(QStringLiteral("b@example.test"))));
    PageEngine engine(&m_settings);
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    QCOMPARE(run(engine, 20000), -1);
    // Each address costs at most four requests, one for each candidate. The typed address plus
    // MaxRedirects redirected ones give 4 * (MaxRedirects + 1). The result of -1 shows that the
    // run also ends once the bound is reached.
    QVERIFY2(sent.count() <= 4 * (VelDiscoverEngine::MaxRedirects + 1), qPrintable(QString::number(sent.count())));
}

void TestVelDiscoverEngine::oversizedBodyIsDropped()
{
    Servers servers;
    QByteArray body = ServerAnswers::autodiscover(QStringLiteral("https://mail.example.test/eas"));
    // Spaces after the root element are allowed in XML, so the body would still parse and name a
    // server. Going over the limit by 1024 bytes is the only reason to drop it.
    body.append(QByteArray(VelDiscoverEngine::MaxBodyBytes + 1024, ' '));
    servers.httpsDomain->answer("POST", ok(body));
    PageEngine engine(&m_settings);
    QCOMPARE(run(engine), -1);
    QVERIFY(!m_settings.contains(Key::ExchangeServer));
}

void TestVelDiscoverEngine::certificateQuestion()
{
    // autodiscover.example.test shows a certificate nobody signed for it.
    Servers servers;
    servers.httpsAutodiscover.reset(); // free the port first
    // make_unique() would build the new server before the assignment destroys the old one, and the
    // new one could not bind the port that is still in use. The reset() before it is therefore
    // needed.
    servers.httpsAutodiscover = std::make_unique<ScriptedHttpServer>(AutodiscoverHost, 443, tls(QStringLiteral("selfsigned.pem")),
                                                                      tls(QStringLiteral("selfsigned.key")));
    servers.httpsAutodiscover->answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://mail.example.test/eas"))));
    // The object answers certificate questions for as long as it lives, so it has to exist before
    // the run starts. No other candidate has settings to offer, which is why the untrusted host
    // must be asked about at all.
    CertificateQuestions questions(CertificateQuestions::Accept);
    PageEngine engine(&m_settings);
    QCOMPARE(run(engine), 0);
    QCOMPARE(questions.count(), 1);
    QCOMPARE(m_settings.value(Key::ExchangeServer).toString(), QStringLiteral("mail.example.test"));
}

// The asked column lists the hosts in the order their certificates were shown, so an empty list
// means the user was never disturbed and a single entry means there was no second question.
void TestVelDiscoverEngine::certificateAskedForTheHostUsed_data()
{
    QTest::addColumn<bool>("domainTrusted"); // https://example.test; else a certificate of its own nobody signed
    QTest::addColumn<bool>("domainAnswers"); // with the settings, else 404
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("asked"); // the hosts whose certificate was shown
    QTest::addColumn<int>("result");

    // https://autodiscover.example.test always shows a certificate of its own
    // that nobody signed, and answers with other.example.test.
    const QString domain = QStringLiteral("example.test");
    // A trusted candidate answers: the untrusted one never asks.
    QTest::newRow("a trusted candidate wins") << true << true << true << QStringList() << 0;
    // Both untrusted: one question, for the candidate preferred, which is then used.
    QTest::newRow("two untrusted: one question") << false << true << true << QStringList {domain} << 0;
    // After the refusal for example.test the engine must not go on to ask about
    // autodiscover.example.test, although that host has an answer as well. The run ends with -1.
    QTest::newRow("two untrusted: refused once") << false << true << false << QStringList {domain} << -1;
    // The only untrusted one is the one with the answer.
    QTest::newRow("the untrusted one answers") << true << false << true
                                               << QStringList {QStringLiteral("autodiscover.example.test")} << 0;
}

// One discovery asks about one certificate at most: the one of the host
// whose answer it will use, once the run has no trusted answer.
void TestVelDiscoverEngine::certificateAskedForTheHostUsed()
{
    QFETCH(bool, domainTrusted);
    QFETCH(bool, domainAnswers);
    QFETCH(bool, accept);
    QFETCH(QStringList, asked);
    QFETCH(int, result);

    // Certificates of their own for this row: an answer is kept for the
    // process, and must not decide another row.
    QTemporaryDir dir;
    // Makes a new key and a self-signed certificate whose subject is the host, written to the
    // temporary directory as host.key and host.pem. It gives false when openssl cannot be started,
    // does not finish in time or reports an error, so the test stops before it builds a server on
    // missing files.
    auto selfSigned = [&dir](const QString &host) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=") + host, QStringLiteral("-keyout"), dir.filePath(host + QStringLiteral(".key")),
                       QStringLiteral("-out"), dir.filePath(host + QStringLiteral(".pem"))});
        return openssl.waitForFinished() && openssl.exitCode() == 0;
    };
    const QString domainHost = QStringLiteral("example.test");
    const QString autodiscoverHost = QStringLiteral("autodiscover.example.test");
    QVERIFY(selfSigned(domainHost) && selfSigned(autodiscoverHost));
    auto pem = [&](const QString &host) { return dir.filePath(host + QStringLiteral(".pem")); };
    auto key = [&](const QString &host) { return dir.filePath(host + QStringLiteral(".key")); };

    Servers servers;
    servers.httpDomain.reset(); // refused at once
    servers.httpAutodiscover.reset();
    servers.httpsDomain.reset(); // free the ports first
    servers.httpsAutodiscover.reset();
    // The two branches differ only in the certificate: the shared one the tests trust, or the
    // fresh self-signed one. The address and port are the same, so the engine sees the same
    // candidate in either case.
    servers.httpsDomain = domainTrusted
        ? std::make_unique<ScriptedHttpServer>(Domain, 443, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")))
        : std::make_unique<ScriptedHttpServer>(Domain, 443, pem(domainHost), key(domainHost));
    servers.httpsAutodiscover =
        std::make_unique<ScriptedHttpServer>(AutodiscoverHost, 443, pem(autodiscoverHost), key(autodiscoverHost));
    if (domainAnswers)
        servers.httpsDomain->answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://mail.example.test/eas"))));
    servers.httpsAutodiscover->answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://other.example.test/eas"))));

    QStringList shown;
    CertificateQuestions questions(accept ? CertificateQuestions::Accept : CertificateQuestions::Reject,
                                   [&](QObject *dialog) {
                                       // The host is read from the text the user would see, so the
                                       // test checks what the dialog shows and not merely that one
                                       // was opened.
                                       const QString text =
                                           dialog->findChild<MLabel *>(QStringLiteral("wardenCertificateText"))->text();
                                       // The longer name is tested first because it contains the
                                       // shorter one: a text about autodiscover.example.test also
                                       // contains example.test, so the opposite test would report
                                       // the wrong host.
                                       shown << (text.contains(autodiscoverHost) ? autodiscoverHost : domainHost);
                                   });
    PageEngine engine(&m_settings);
    const int finished = run(engine);
    // A refusal is remembered for the whole process. It is cleared straight after the run, before
    // any check can end the function early, so that it cannot decide a later row.
    CertManager::instance()->clearRejected();
    QCOMPARE(shown, asked);
    QCOMPARE(finished, result);
    if (result == 0) {
        // The two hosts name different servers, so the stored name tells whose answer was used. In
        // the row with two untrusted hosts that is mail.example.test, from the same host whose
        // certificate was accepted.
        QCOMPARE(m_settings.value(Key::ExchangeServer).toString(),
                 domainAnswers ? QStringLiteral("mail.example.test") : QStringLiteral("other.example.test"));
    } else {
        QCOMPARE(engine.cause(), VelDiscoverEngine::Cause::CertificateRefused);
    }
}

// The run is aborted (Cancel) while the user reads the question: the answer
// sends nothing and the run stays ended.
void TestVelDiscoverEngine::certificateQuestionOutlivesTheRun()
{
    Servers servers;
    servers.httpDomain.reset(); // refused at once
    servers.httpAutodiscover.reset();
    servers.httpsAutodiscover.reset(); // free the port first
    // This certificate is another one than in certificateQuestion(). The one accepted there stays
    // accepted in this process, so no question would appear for it here.
    servers.httpsAutodiscover = std::make_unique<ScriptedHttpServer>(AutodiscoverHost, 443, tls(QStringLiteral("server.pem")),
                                                                      tls(QStringLiteral("server.key")));
    servers.httpsAutodiscover->answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://mail.example.test/eas"))));

    PageEngine engine(&m_settings);
    QSignalSpy finished(&engine, &VelDiscoverEngine::finished);
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    bool answered = false;
    // The first callback runs while the question is open and aborts the engine; the second notes
    // that the answer was given. Accepting is the harder case, since a refusal would send nothing
    // anyway.
    CertificateQuestions questions(CertificateQuestions::Accept, [&](QObject *) { engine.abortAll(); },
                                   [&] { return answered = true; });
    QVERIFY(engine.start());
    QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
    const int sentBefore = sent.count();
    // Waits until the engine's network object has no reply left. Only then is it certain that the
    // accepted certificate has not set an old request going again.
    QTRY_VERIFY(engine.network()->findChildren<QNetworkReply *>().isEmpty());
    QCOMPARE(sent.count(), sentBefore); // nothing sent again
    QCOMPARE(finished.count(), 0);
    QVERIFY(!m_settings.contains(Key::ExchangeServer));
    QCOMPARE(questions.count(), 1);
    QVERIFY(!engine.isRunning());
    // The aborted run must not leave its question behind in the certificate manager, which
    // outlives the engine and is shared by all tests.
    QCOMPARE(CertManager::instance()->deferredCount(), 0);
}

// The refused addresses are ones whose text after an "@" is not a plain host name. Pasted into a
// URL, "evil.test:444/x?" would set host, port and path, and turn the Autodiscover path that
// follows into a query.
void TestVelDiscoverEngine::addressDomainRefusedOrSent_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("domain"); // empty: refused

    QTest::newRow("plain") << QStringLiteral("john@example.test") << QStringLiteral("example.test");
    QTest::newRow("second @") << QStringLiteral("john@good.test@evil.test") << QString();
    QTest::newRow("port and path") << QStringLiteral("john@evil.test:444/x?") << QString();
}

// A refused address sends nothing; an accepted one only to its domain.
void TestVelDiscoverEngine::addressDomainRefusedOrSent()
{
    QFETCH(QString, address);
    QFETCH(QString, domain);

    m_settings[Key::EmailAddress] = address;
    PageEngine engine(&m_settings);
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    if (domain.isEmpty()) {
        QVERIFY(!engine.start()); // refused: nothing sent anywhere
        QCOMPARE(sent.count(), 0);
        return;
    }
    QVERIFY(engine.start());
    // start() sends its requests before it returns, so the spy is already filled. A port of -1
    // means that the URL names none, which rules out an address that slipped one in.
    for (const auto &signal : sent) {
        const QUrl url = signal.at(1).toUrl();
        QVERIFY2(url.host() == domain || url.host() == QStringLiteral("autodiscover.") + domain, qPrintable(url.toString()));
        QCOMPARE(url.path(), QStringLiteral("/autodiscover/autodiscover.xml"));
        QCOMPARE(url.port(), -1);
    }
    engine.abortAll();
}

// An answer that redirects to an address with a second "@": that candidate
// is dropped, and nothing goes to the host behind it.
void TestVelDiscoverEngine::hostileRedirectedAddressIsDropped()
{
    Servers servers;
    // What follows the last "@" is hosted.provider.test, a host with a listening server. A request
    // that went there by mistake would thus be recorded and not just fail to connect.
    servers.httpsDomain->answer("POST", ok(ServerAnswers::autodiscoverRedirect(QStringLiteral("a@example.test@hosted.provider.test"))));
    ScriptedHttpServer provider(Provider, 443, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")));
    provider.answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://eas.provider.test/Microsoft-Server-ActiveSync"))));
    PageEngine engine(&m_settings);
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    QCOMPARE(run(engine), -1);
    QCOMPARE(sent.count(), 4); // the four candidates, nothing more
    QVERIFY(provider.requests.isEmpty());
}

// The answer column has three states: "yes", "no", and empty, where the test leaves the
// confirmation signal unconnected.
void TestVelDiscoverEngine::srvTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("answer"); // to the question: "yes", "no", or none connected
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("questions");

    QTest::newRow("in the domain") << QStringLiteral("mail.example.test") << QString() << 0 << 0;
    QTest::newRow("another domain, confirmed") << QStringLiteral("hosted.provider.test") << QStringLiteral("yes") << 0
                                               << 1;
    QTest::newRow("another domain, declined") << QStringLiteral("hosted.provider.test") << QStringLiteral("no") << -1
                                              << 1;
    // With nobody connected to the signal, the foreign host counts as declined. The run has to end
    // with -1 and must not wait for an answer that cannot come.
    QTest::newRow("another domain, no one to ask") << QStringLiteral("hosted.provider.test") << QString() << -1 << 0;
}

// The candidates have nothing; the domain's SRV record names the server's
// Autodiscover host.
void TestVelDiscoverEngine::srvTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(int, questions);

    Servers servers;
    DnsResponder dns;
    QVERIFY(dns.isListening());
    // The leading dot matters: it accepts names below example.test, not names that merely end in
    // the same letters, such as badexample.test.
    const bool inDomain = target.endsWith(QLatin1String(".example.test"));
    // In the domain the record names port 8443, and the server listens only there. The run can
    // succeed only if the port is taken from the record and not assumed to be 443.
    dns.addSrv(QStringLiteral("_autodiscover._tcp.example.test"), {target, quint16(inDomain ? 8443 : 443), 0, 0});
    ScriptedHttpServer server(inDomain ? MailHost : Provider, inDomain ? 8443 : 443, tls(QStringLiteral("hosts.pem")),
                              tls(QStringLiteral("hosts.key")));
    server.answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://eas.example.test/Microsoft-Server-ActiveSync"))));

    PageEngine engine(&m_settings);
    int asked = 0;
    // The handler is connected only in rows that have an answer, so asked stays 0 in the others,
    // which is what the questions column expects for them.
    if (!answer.isEmpty()) {
        connect(&engine, &VelDiscoverEngine::redirectConfirmationNeeded, &engine, [&](int question, const QString &host) {
            ++asked;
            QCOMPARE(host, target);
            engine.answerRedirect(question, answer == QLatin1String("yes"));
        });
    }
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    QCOMPARE(run(engine), result);
    QCOMPARE(asked, questions);
    QVERIFY(dns.queries.contains(QStringLiteral("SRV _autodiscover._tcp.example.test")));
    if (result == 0) {
        // The method is checked because success alone would not show that the SRV record led to
        // the server.
        QCOMPARE(engine.foundBy(), VelDiscoverEngine::Method::Srv);
        QCOMPARE(m_settings.value(Key::ExchangeServer).toString(), QStringLiteral("eas.example.test"));
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.first().method, QByteArray("POST"));
        QCOMPARE(server.requests.first().path, QByteArray("/autodiscover/autodiscover.xml"));
        QVERIFY(server.requests.first().headers.value("authorization").startsWith("Basic "));
    } else {
        // Whether the user declined or nobody could be asked, the foreign host must not have been
        // contacted. The cause is then NotFound, the same as for a domain with nothing published.
        QVERIFY(server.requests.isEmpty()); // the password went nowhere
        QCOMPARE(engine.cause(), VelDiscoverEngine::Cause::NotFound);
    }
    // A published record is not second-guessed by probing.
    for (const auto &signal : sent)
        QVERIFY(signal.at(0).toByteArray() != "OPTIONS");
}

// Priority 0 answers with an error, priority 10 has the server: tried in
// that order, one after the other.
void TestVelDiscoverEngine::srvPriorities()
{
    Servers servers;
    DnsResponder dns;
    // The record with priority 10 is added before the one with priority 0, so the expected port
    // order "8443,8444" can come only from sorting by priority, not from the order in which the
    // records were added.
    dns.addSrv(QStringLiteral("_autodiscover._tcp.example.test"), {QStringLiteral("mail.example.test"), 8444, 10, 0});
    dns.addSrv(QStringLiteral("_autodiscover._tcp.example.test"), {QStringLiteral("mail.example.test"), 8443, 0, 0});
    ScriptedHttpServer first(MailHost, 8443, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")));
    Answer failing;
    failing.status = 500;
    first.answer("POST", failing);
    ScriptedHttpServer second(MailHost, 8444, tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key")));
    second.answer("POST", ok(ServerAnswers::autodiscover(QStringLiteral("https://eas.example.test/Microsoft-Server-ActiveSync"))));

    PageEngine engine(&m_settings);
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    QCOMPARE(run(engine), 0);
    QCOMPARE(engine.foundBy(), VelDiscoverEngine::Method::Srv);
    QStringList srvPorts;
    // The spy keeps the requests in the order they were sent. Both records name the same host, so
    // the port is what tells them apart.
    for (const auto &signal : sent) {
        if (signal.at(1).toUrl().host() == QLatin1String("mail.example.test"))
            srvPorts << QString::number(signal.at(1).toUrl().port());
    }
    QCOMPARE(srvPorts.join(QLatin1Char(',')), QStringLiteral("8443,8444"));
    // One request each: the 500 from the first server is not tried again but moves the engine on
    // to the next record.
    QCOMPARE(first.requests.size(), 1);
    QCOMPARE(second.requests.size(), 1);
}

// A DNS server that never answers the SRV query costs the run its DNS bound
// and no more; the run then goes on as if there were no record.
void TestVelDiscoverEngine::srvUnanswered()
{
    Servers servers;
    DnsResponder dns;
    // The query is held and never answered during the run, so what ends the lookup is the 300 ms
    // set below.
    dns.holdSrv(true);
    PageEngine engine(&m_settings);
    engine.setDnsTimeoutMs(300);
    QSignalSpy srv(&engine, &VelDiscoverEngine::srvLookupDone);
    QCOMPARE(run(engine), -1);
    // The lookup reports exactly once even though it timed out, and its third argument says so in
    // words. The run still ends with -1 and NotFound, as it does for a domain without a record.
    QCOMPARE(srv.count(), 1);
    QVERIFY2(srv.first().at(2).toString().contains(QLatin1String("no answer")), qPrintable(srv.first().at(2).toString()));
    QCOMPARE(engine.cause(), VelDiscoverEngine::Cause::NotFound);
    dns.release(); // the resolver's thread ends before the process does
}

// The mail column picks what the probed host says and the domain column what the earlier
// Autodiscover request met. An empty domain column leaves that request without a scripted answer.
void TestVelDiscoverEngine::likelyHosts_data()
{
    QTest::addColumn<QString>("mail"); // how mail.example.test answers OPTIONS
    QTest::addColumn<QString>("domain"); // how https://example.test answers the Autodiscover POST
    QTest::addColumn<int>("result");

    QTest::newRow("mail. speaks ActiveSync") << QStringLiteral("versions") << QString() << 0;
    QTest::newRow("mail. asks for Basic") << QStringLiteral("basic") << QString() << 0;
    // A token-only server (as the hosted service is): found; whether a
    // client is there to sign in with is the check's to say.
    QTest::newRow("mail. asks for a bearer token only") << QStringLiteral("bearer") << QString() << 0;
    QTest::newRow("mail.'s certificate is not trusted") << QStringLiteral("untrusted") << QString() << -1;
    // A website that moves every path to "www.", where nothing is: nothing published.
    QTest::newRow("a redirect that leads nowhere") << QStringLiteral("versions") << QStringLiteral("redirect") << 0;
    // The mail host would answer as in the first row, yet the result is -1: a page at the
    // Autodiscover URL counts as something published, so the hosts are not probed.
    QTest::newRow("something is published: no probing") << QStringLiteral("versions") << QStringLiteral("page") << -1;
}

// Nothing published: the likely hosts are asked OPTIONS, without
// credentials; only names inside the address's domain.
void TestVelDiscoverEngine::likelyHosts()
{
    QFETCH(QString, mail);
    QFETCH(QString, domain);
    QFETCH(int, result);

    Servers servers;
    DnsResponder dns;
    const bool published = domain == QLatin1String("page");
    if (published)
        servers.httpsDomain->answer("POST", ok("<html><body>Welcome</body></html>"));
    else if (domain == QLatin1String("redirect"))
        servers.httpsDomain->answer("POST", found(QStringLiteral("https://www.example.test/autodiscover/autodiscover.xml")));
    const bool untrusted = mail == QLatin1String("untrusted");
    // Untrusted: a certificate no test accepts (an accepted one is trusted here too).
    ScriptedHttpServer server(MailHost, 443, tls(untrusted ? QStringLiteral("refused.pem") : QStringLiteral("hosts.pem")),
                              tls(untrusted ? QStringLiteral("refused.key") : QStringLiteral("hosts.key")));
    // Two kinds of reply count as a sign of the server: an answer with the protocol versions
    // header, or a 401 whose challenge names a way to sign in. The untrusted row sends the
    // versions header too, so its certificate is all that keeps that host from being found.
    Answer options;
    if (mail == QLatin1String("versions") || untrusted)
        options.headers = {{"MS-ASProtocolVersions", "12.1,14.0,14.1,16.1"}};
    else
        options = ScriptedHttpServer::unauthorized(
            mail == QLatin1String("basic")
                ? "Basic realm=\"mail\""
                : R"(Bearer client_id="00000002-0000-0ff1-ce00-000000000000", trusted_issuers="00000001-0000-0000-c000-000000000000@*", authorization_uri="https://login.example.test/common/oauth2/authorize")");
    server.answer("OPTIONS", options);
    // The object is there to count, not to answer: probing is guesswork, so an untrusted
    // certificate rules the host out quietly and the user must not be asked about it.
    CertificateQuestions questions(CertificateQuestions::NoAnswer);
    PageEngine engine(&m_settings);
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    QCOMPARE(run(engine), result);
    QCOMPARE(questions.count(), 0);
    QStringList probed;
    for (const auto &signal : sent) {
        const QUrl url = signal.at(1).toUrl();
        QVERIFY2(url.host() == QLatin1String("example.test") || url.host().endsWith(QLatin1String(".example.test")),
                 qPrintable(url.toString()));
        if (url.host() == QLatin1String("www.example.test"))
            continue; // where the redirect led
        if (signal.at(0).toByteArray() == "OPTIONS")
            probed << url.host();
    }
    // With something published the probe must not have started at all: no OPTIONS was reported as
    // sent and the mail host saw no request. The checks that follow are for probed rows only.
    if (published) {
        QVERIFY(probed.isEmpty());
        QVERIFY(server.requests.isEmpty());
        return;
    }
    // All four hosts are asked, in this order, in every probed row, including those where
    // mail.example.test turns out to be the server.
    QCOMPARE(probed.join(QLatin1Char(',')),
             QStringLiteral("example.test,mail.example.test,eas.example.test,exchange.example.test"));
    if (!untrusted) {
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.first().path, QByteArray("/Microsoft-Server-ActiveSync"));
        QVERIFY(!server.requests.first().headers.contains("authorization"));
    }
    // A probe yields only a host name, so the other settings are fixed: port 443, a secure
    // connection and the standard path. The typed address stays as it was, since no answer could
    // correct it.
    if (result == 0) {
        QCOMPARE(engine.foundBy(), VelDiscoverEngine::Method::Probe);
        QCOMPARE(m_settings.value(Key::ExchangeServer).toString(), QStringLiteral("mail.example.test"));
        QCOMPARE(m_settings.value(Key::Port).toInt(), 443);
        QCOMPARE(m_settings.value(Key::SecureConnection).toBool(), true);
        QCOMPARE(m_settings.value(Key::UriPath).toString(), QStringLiteral("/Microsoft-Server-ActiveSync"));
        QCOMPARE(m_settings.value(Key::EmailAddress).toString(), QStringLiteral("john@example.test"));
    } else {
        QCOMPARE(engine.cause(), VelDiscoverEngine::Cause::NotFound);
    }
}

// Each scenario is one way for a run to fail; all end with -1 and differ only in the cause, which
// is what the user can be told.
void TestVelDiscoverEngine::causes_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<VelDiscoverEngine::Cause>("cause");

    using Cause = VelDiscoverEngine::Cause;
    QTest::newRow("401 with Basic") << QStringLiteral("basic") << Cause::CredentialsRefused;
    QTest::newRow("401 with a bearer token only") << QStringLiteral("bearer") << Cause::UnsupportedSignIn;
    QTest::newRow("401 with NTLM and Negotiate only") << QStringLiteral("ntlm") << Cause::UnsupportedSignIn;
    QTest::newRow("certificate refused") << QStringLiteral("certificate") << Cause::CertificateRefused;
    QTest::newRow("a stall") << QStringLiteral("stall") << Cause::NoConnection;
    QTest::newRow("no such domain") << QStringLiteral("nodomain") << Cause::DomainNotFound;
    QTest::newRow("nothing published") << QStringLiteral("nothing") << Cause::NotFound;
}

void TestVelDiscoverEngine::causes()
{
    QFETCH(QString, scenario);
    QFETCH(VelDiscoverEngine::Cause, cause);

    Servers servers;
    DnsResponder dns;
    // The keys are the scenario names, so contains() below also decides whether the server gets a
    // challenge at all. The last value holds two challenges, separated by a newline.
    const QMap<QString, QByteArray> challenges {
        {QStringLiteral("basic"), "Basic realm=\"example\""},
        {QStringLiteral("bearer"), "Bearer authorization_uri=\"https://login.example.test/\""},
        {QStringLiteral("ntlm"), "NTLM\nNegotiate"}};
    if (challenges.contains(scenario))
        servers.httpsAutodiscover->answer("POST", ScriptedHttpServer::unauthorized(challenges.value(scenario)));

    PageEngine engine(&m_settings);
    // Only the certificate scenario expects a question, so the object is made only there. The
    // pointer lets it be destroyed right after the run, before the checks.
    std::unique_ptr<CertificateQuestions> questions;
    if (scenario == QLatin1String("certificate")) {
        servers.httpsDomain.reset();
        // A certificate no other test accepts.
        servers.httpsDomain = std::make_unique<ScriptedHttpServer>(Domain, 443, tls(QStringLiteral("refused.pem")),
                                                                   tls(QStringLiteral("refused.key")));
        questions = std::make_unique<CertificateQuestions>(CertificateQuestions::Reject);
    } else if (scenario == QLatin1String("stall")) {
        servers.httpsDomain->answer("POST", stall());
        // A stalled candidate is tried twice, so 200 ms per try keeps the scenario to less than
        // half a second of waiting for that URL.
        engine.setTimeoutMs(200);
    } else if (scenario == QLatin1String("nodomain")) {
        // The change is made after the engine was built and still takes effect, because the engine
        // holds a pointer to these settings and the run has not started yet.
        m_settings[Key::EmailAddress] = QStringLiteral("john@nowhere.test");
    }
    QSignalSpy sent(&engine, &VelDiscoverEngine::requestSent);
    const int result = run(engine);
    questions.reset();
    // As a refusal is kept for the process, it is dropped here, ahead of the comparisons, so that
    // a failing check cannot leave it behind.
    VelUtils::CertManager::instance()->clearRejected();
    QCOMPARE(result, -1);
    QCOMPARE(engine.cause(), cause);
    // Only where nothing answered are the likely hosts asked.
    bool probed = false;
    for (const auto &signal : sent)
        probed = probed || signal.at(0).toByteArray() == "OPTIONS";
    // The likely hosts are asked only when the domain gave nothing to go on. A refused password,
    // an unsupported sign-in, a refused certificate or a time-out shows that something is there,
    // and guessing further would hide the real cause.
    QCOMPARE(probed, cause == VelDiscoverEngine::Cause::NotFound || cause == VelDiscoverEngine::Cause::DomainNotFound);
}

// The certificate question is a real dialog whose label these tests read, so the test needs an
// application with a user interface and not the plain core one.
QTEST_MAIN(TestVelDiscoverEngine)
#include "tst_veldiscoverengine.moc"
