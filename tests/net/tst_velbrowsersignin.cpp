// SPDX-License-Identifier: LGPL-2.1-or-later
// The browser sign-in (authorization code with PKCE, loopback redirect)
// against a real OAuth server (glewlwyd behind nginx), the test playing the
// user's browser; in a private network namespace with the test hosts.
#include <velbrowsersignin.h>

#include <logcapture.h>
#include <oauthserver.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <testdata.h>
#include <testtrust.h>

#include <algorithm>
#include <vector>

#include <QtNetwork>
#include <QtTest>

class TestVelBrowserSignIn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void browser_data();
    void browser();
    void loopback_data();
    void loopback();
    void portInUse();
    void silentConnectionsBounded();

private:
    TestTrust m_trust = TestTrust::hostsCertificate();
    OAuthServer m_server;
};

namespace {

// The client's registered loopback address (the server takes no other port).
const QUrl Redirect(QStringLiteral("http://127.0.0.1:8123/"));

// A plain GET to the loopback listener, as the browser makes it; the page's text.
QByteArray fetch(const QUrl &url, int *status)
{
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
        return QByteArray();
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->readAll();
}

// An authority whose endpoints are known already (no discovery), on other.test.
OAuthProtocol::Endpoints otherEndpoints()
{
    OAuthProtocol::Endpoints endpoints;
    endpoints.authorization = QUrl(QStringLiteral("https://other.test/authorize"));
    endpoints.token = QUrl(QStringLiteral("https://other.test/token"));
    return endpoints;
}

} // namespace

void TestVelBrowserSignIn::initTestCase()
{
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a network namespace of its own (root)");
    QString error;
    QVERIFY2(m_server.start(&error), qPrintable(error));
}

void TestVelBrowserSignIn::browser_data()
{
    // What reaches the loopback listener before the server's own answer.
    QTest::addColumn<QStringList>("strays");
    QTest::addColumn<bool>("refuse"); // the user refuses at the server
    QTest::addColumn<VelOAuthSignIn::Outcome>("outcome");

    QTest::newRow("approved") << QStringList() << false << VelOAuthSignIn::Outcome::SignedIn;
    // Another page sending the browser here, without this sign-in's state,
    // or to another path: answered 404, and the real answer still taken.
    QTest::newRow("a forged answer first")
        << QStringList {QStringLiteral("/?code=forged&state=guess"), QStringLiteral("/favicon.ico")} << false
        << VelOAuthSignIn::Outcome::SignedIn;
    QTest::newRow("refused by the user") << QStringList() << true << VelOAuthSignIn::Outcome::Denied;
}

void TestVelBrowserSignIn::browser()
{
    QFETCH(QStringList, strays);
    QFETCH(bool, refuse);
    QFETCH(VelOAuthSignIn::Outcome, outcome);

    LogCapture capture;
    VelBrowserSignIn signIn;
    signIn.setTrust(&m_trust);
    QSignalSpy finished(&signIn, &VelOAuthSignIn::finished);
    QUrl opened;
    connect(&signIn, &VelBrowserSignIn::browserUrlReady, this, [&opened](const QUrl &url) { opened = url; });
    signIn.start({QUrl(OAuthServer::authority()), QString::fromLatin1(OAuthServer::ClientId),
                  QString::fromLatin1(OAuthServer::Scope), Redirect});
    QTRY_VERIFY_WITH_TIMEOUT(opened.isValid() || !finished.isEmpty(), 15000);
    QVERIFY2(finished.isEmpty(), qPrintable(signIn.detail()));
    // PKCE S256 and a state; never the verifier itself.
    const QUrlQuery asked(opened);
    QCOMPARE(asked.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    QVERIFY(!asked.queryItemValue(QStringLiteral("state")).isEmpty());
    QCOMPARE(QUrl(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)), Redirect);

    for (const QString &stray : strays) {
        int status = 0;
        fetch(Redirect.resolved(QUrl(stray)), &status);
        QCOMPARE(status, 404);
    }
    QVERIFY(finished.isEmpty());

    QUrl back;
    if (refuse) {
        // The server sends the browser back with the user's refusal.
        back = Redirect;
        back.setQuery(QStringLiteral("error=access_denied&state=") + asked.queryItemValue(QStringLiteral("state")));
    } else {
        QString error;
        back = m_server.authorizeInBrowser(opened, QString::fromLatin1(OAuthServer::Scope), &error);
        QVERIFY2(back.isValid(), qPrintable(error));
    }
    int status = 0;
    const QByteArray page = fetch(back, &status);
    QCOMPARE(status, 200);
    QVERIFY2(page.contains(refuse ? "did not finish" : "Signed in"), qPrintable(back.toString() + QString::fromUtf8(page)));
    QVERIFY(finished.count() == 1 || finished.wait(15000));
    QCOMPARE(signIn.outcome(), outcome);
    if (outcome == VelOAuthSignIn::Outcome::SignedIn) {
        QVERIFY(m_server.isActive(signIn.tokens().accessToken));
        QVERIFY(!signIn.tokens().refreshToken.isEmpty());
    }
    // One answer only: the listener is gone.
    fetch(back, &status);
    QCOMPARE(status, 0);
    // Neither the code nor a token is logged.
    const QString code = QUrlQuery(back).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    QVERIFY(!capture.text().isEmpty());
    for (const QString &secret : {code, QString::fromLatin1(signIn.tokens().accessToken),
                                  QString::fromLatin1(signIn.tokens().refreshToken)}) {
        if (!secret.isEmpty())
            QVERIFY(!capture.text().contains(secret));
    }
    QVERIFY(!capture.text().contains(QLatin1String("eyJ")));
}

// The listener as the client's redirect_uri names it; the browser hears
// how the sign-in went only once the code was exchanged.
void TestVelBrowserSignIn::loopback_data()
{
    QTest::addColumn<QString>("redirect");
    QTest::addColumn<QByteArray>("tokenAnswer");
    QTest::addColumn<QByteArray>("page");
    const QByteArray tokens = R"({"token_type":"Bearer","access_token":"a","expires_in":60})";
    const QByteArray refused = R"({"error":"invalid_grant","error_description":"AADSTS54005: the code was redeemed already."})";
    QTest::newRow("127.0.0.1, any port") << QStringLiteral("http://127.0.0.1/") << tokens << QByteArray("Signed in");
    QTest::newRow("localhost") << QStringLiteral("http://localhost:8124/cb") << tokens << QByteArray("Signed in");
    QTest::newRow("[::1]") << QStringLiteral("http://[::1]:8125/") << tokens << QByteArray("Signed in");
    QTest::newRow("the exchange refused: not signed in") << QStringLiteral("http://127.0.0.1/") << refused
                                                        << QByteArray("did not finish");
}

void TestVelBrowserSignIn::loopback()
{
    QFETCH(QString, redirect);
    QFETCH(QByteArray, tokenAnswer);
    QFETCH(QByteArray, page);
    // The token endpoint in-process: its answer is held until the browser
    // has asked, so the browser's page can only come after the exchange.
    ScriptedHttpServer tokenEndpoint(QHostAddress(QStringLiteral("127.0.0.5")), 443,
                                     TestData::tls(QStringLiteral("hosts.pem")), TestData::tls(QStringLiteral("hosts.key")));
    ScriptedHttpServer::Answer answer = ServerAnswers::json(tokenAnswer, tokenAnswer.contains("error") ? 400 : 200);
    answer.held = true;
    tokenEndpoint.answer("POST", answer);

    VelBrowserSignIn signIn;
    signIn.setTrust(&m_trust);
    signIn.setEndpoints(otherEndpoints());
    QUrl opened;
    connect(&signIn, &VelBrowserSignIn::browserUrlReady, this, [&opened](const QUrl &url) { opened = url; });
    QSignalSpy finished(&signIn, &VelOAuthSignIn::finished);
    signIn.start({QUrl(QStringLiteral("https://other.test/")), QStringLiteral("app-1"), QStringLiteral("s"),
                  QUrl(redirect), QStringLiteral("john@example.test")});
    QTRY_VERIFY_WITH_TIMEOUT(opened.isValid() || !finished.isEmpty(), 5000);
    QVERIFY2(finished.isEmpty(), qPrintable(signIn.detail()));
    const QUrl back(QUrlQuery(opened).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    QCOMPARE(back.host(), QUrl(redirect).host());
    QCOMPARE(back.path(), QUrl(redirect).path());
    if (QUrl(redirect).port() > 0)
        QCOMPARE(back.port(), QUrl(redirect).port());

    QUrl answerUrl = back;
    answerUrl.setQuery(QStringLiteral("code=c-1&state=")
                       + QUrlQuery(opened).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded));
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> browser(network.get(QNetworkRequest(answerUrl)));
    QTRY_VERIFY_WITH_TIMEOUT(tokenEndpoint.requests.size() == 1, 10000);
    // The exchange is under way: the browser has no page yet.
    QVERIFY(!browser->isFinished());
    tokenEndpoint.release();
    QTRY_VERIFY_WITH_TIMEOUT(browser->isFinished(), 10000);
    QVERIFY2(browser->readAll().contains(page), qPrintable(redirect));
    QVERIFY(finished.count() == 1 || finished.wait(5000));
    QCOMPARE(signIn.outcome() == VelOAuthSignIn::Outcome::SignedIn, page == "Signed in");
}

// A port taken by another program is said as such.
void TestVelBrowserSignIn::portInUse()
{
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 8126));
    VelBrowserSignIn signIn;
    signIn.setEndpoints(otherEndpoints());
    QSignalSpy finished(&signIn, &VelOAuthSignIn::finished);
    signIn.start({QUrl(QStringLiteral("https://other.test/")), QStringLiteral("app-1"), QStringLiteral("s"),
                  QUrl(QStringLiteral("http://127.0.0.1:8126/"))});
    QVERIFY(finished.count() == 1 || finished.wait(5000));
    QCOMPARE(signIn.outcome(), VelOAuthSignIn::Outcome::PortInUse);
    QVERIFY2(signIn.detail().contains(QLatin1String("8126")), qPrintable(signIn.detail()));
}

// Connections that say nothing: no more than a few at once, each closed
// after a few seconds of silence.
void TestVelBrowserSignIn::silentConnectionsBounded()
{
    VelBrowserSignIn signIn;
    signIn.setEndpoints(otherEndpoints());
    QUrl opened;
    connect(&signIn, &VelBrowserSignIn::browserUrlReady, this, [&opened](const QUrl &url) { opened = url; });
    signIn.start({QUrl(QStringLiteral("https://other.test/")), QStringLiteral("app-1"), QStringLiteral("s"),
                  QUrl(QStringLiteral("http://127.0.0.1/"))});
    QTRY_VERIFY_WITH_TIMEOUT(opened.isValid(), 5000);
    const QUrl back(QUrlQuery(opened).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int i = 0; i < VelBrowserSignIn::MaxConnections + 3; ++i) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(QHostAddress::LocalHost, quint16(back.port()));
    }
    const auto closed = [&silent] {
        return int(std::count_if(silent.begin(), silent.end(), [](const std::unique_ptr<QTcpSocket> &socket) {
            return socket->state() == QAbstractSocket::UnconnectedState;
        }));
    };
    // Those beyond the bound at once, the others after their silence.
    QTRY_VERIFY_WITH_TIMEOUT(closed() >= 3, 3000);
    QVERIFY(closed() < int(silent.size()));
    QTRY_VERIFY_WITH_TIMEOUT(closed() == int(silent.size()), (VelBrowserSignIn::IdleSeconds + 3) * 1000);
    QVERIFY(signIn.isRunning()); // the sign-in itself waits on
    signIn.cancel();
}

QTEST_GUILESS_MAIN(TestVelBrowserSignIn)
#include "tst_velbrowsersignin.moc"
