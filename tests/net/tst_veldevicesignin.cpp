// SPDX-License-Identifier: LGPL-2.1-or-later
// The device sign-in against a real OAuth server (glewlwyd behind nginx),
// and against an in-process one where the answers and their timing must be
// exact; in a private network namespace with the test hosts.
#include <veldevicesignin.h>
#include <veltrust.h>

#include <oauthserver.h>
#include <scriptedhttpserver.h>
#include <testtrust.h>
#include <serveranswers.h>
#include <testdata.h>

#include <QtNetwork>
#include <QtTest>

using ServerAnswers::json;


class TestVelDeviceSignIn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signsInAtTheRealServer();
    void refusedByTheRealServer_data();
    void refusedByTheRealServer();
    void tokenEndpointAnswers_data();
    void tokenEndpointAnswers();
    void authorityRefused_data();
    void authorityRefused();
    void issuerAboveTheEndpoint_data();
    void issuerAboveTheEndpoint();

private:
    // The test hosts' certificate, as a configured device trusts it.
    TestTrust m_trust = TestTrust::hostsCertificate();
};

namespace {

using Outcome = VelDeviceSignIn::Outcome;


VelDeviceSignIn::Client client(const QString &clientId = QString::fromLatin1(OAuthServer::ClientId))
{
    return {QUrl(OAuthServer::authority()), clientId, QString::fromLatin1(OAuthServer::Scope), QUrl(),
            QStringLiteral("john@example.test")};
}

// A token answer whose ID token names `user` (unsigned: the claims are all
// that is read).
QByteArray tokensFor(const QByteArray &user)
{
    const QByteArray claims = QByteArray(R"({"iss":"https://login.example.test","sub":"1","email":")") + user + "\"}";
    return R"({"token_type":"Bearer","access_token":"access-1","refresh_token":"refresh-1","expires_in":3600,"id_token":")"
        + ServerAnswers::idToken(claims) + "\"}";
}

const QByteArray Discovery = ServerAnswers::oauthDiscovery();

const QByteArray Tokens = R"({"token_type":"Bearer","access_token":"access-1","refresh_token":"refresh-1","expires_in":3600})";

} // namespace


// Discovery, a user code, the user's approval in the server, tokens the
// server honours.
void TestVelDeviceSignIn::signsInAtTheRealServer()
{
    OAuthServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));

    VelDeviceSignIn signIn;
    signIn.setTrust(&m_trust);
    QSignalSpy finished(&signIn, &VelDeviceSignIn::finished);
    QString userCode;
    QUrl verification;
    connect(&signIn, &VelDeviceSignIn::codeReady, this,
            [&](const QString &code, const QUrl &address, const QUrl &, int expiresIn) {
                userCode = code;
                verification = address;
                QVERIFY(expiresIn > 0);
            });
    signIn.start(client());
    QTRY_VERIFY_WITH_TIMEOUT(!userCode.isEmpty() || !finished.isEmpty(), 15000);
    QVERIFY2(finished.isEmpty(), qPrintable(signIn.detail()));
    QCOMPARE(verification.scheme(), QStringLiteral("https"));
    QCOMPARE(verification.host(), QStringLiteral("login.example.test"));
    QVERIFY2(server.approve(userCode, &error), qPrintable(error));

    QVERIFY(finished.wait(20000));
    QCOMPARE(signIn.outcome(), Outcome::SignedIn);
    QVERIFY(!signIn.tokens().accessToken.isEmpty());
    QVERIFY(!signIn.tokens().refreshToken.isEmpty());
    QVERIFY(signIn.tokens().expiresInSeconds > 0);
    QVERIFY(server.isActive(signIn.tokens().accessToken));
    // The ID token says who signed in: the address typed.
    QCOMPARE(signIn.signedInUser(), QStringLiteral("john@example.test"));
}

void TestVelDeviceSignIn::refusedByTheRealServer_data()
{
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<int>("outcome");
    QTest::newRow("unknown client id") << QStringLiteral("nobody-registered-this") << int(Outcome::InvalidClient);
}

void TestVelDeviceSignIn::refusedByTheRealServer()
{
    QFETCH(QString, clientId);
    QFETCH(int, outcome);
    OAuthServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    VelDeviceSignIn signIn;
    signIn.setTrust(&m_trust);
    QSignalSpy finished(&signIn, &VelDeviceSignIn::finished);
    QSignalSpy code(&signIn, &VelDeviceSignIn::codeReady);
    signIn.start(client(clientId));
    QVERIFY(finished.wait(15000));
    QCOMPARE(int(signIn.outcome()), outcome);
    QVERIFY(code.isEmpty());
    QVERIFY2(signIn.detail().contains(clientId), qPrintable(signIn.detail()));
}

// What the token endpoint says, each with what the sign-in makes of it and
// when: the in-process server answers the polls in turn.
void TestVelDeviceSignIn::tokenEndpointAnswers_data()
{
    QTest::addColumn<int>("expiresIn");
    QTest::addColumn<QList<QByteArray>>("answers"); // to the polls, in turn; "hang up" closes the connection
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("polls");
    QTest::addColumn<int>("lastIntervalSeconds"); // between the last two polls (0: not checked)

    const QByteArray pending = R"({"error":"authorization_pending"})";
    QTest::newRow("approved after a wait") << 600 << QList<QByteArray> {pending, Tokens} << int(Outcome::SignedIn) << 2
                                           << 5;
    QTest::newRow("slow down: five seconds more")
        << 600 << QList<QByteArray> {R"({"error":"slow_down"})", Tokens} << int(Outcome::SignedIn) << 2 << 10;
    QTest::newRow("denied") << 600 << QList<QByteArray> {R"({"error":"access_denied"})"} << int(Outcome::Denied) << 1
                            << 0;
    QTest::newRow("expired at the server") << 600 << QList<QByteArray> {R"({"error":"expired_token"})"}
                                           << int(Outcome::Expired) << 1 << 0;
    // The code runs out before a second poll is due: none is sent.
    QTest::newRow("expired here") << 8 << QList<QByteArray> {pending, pending} << int(Outcome::Expired) << 1 << 0;
    // A hiccup is no verdict: five seconds slower, and on. (The network
    // layer itself sends a request again, three times, when the connection
    // closes without an answer: one poll is four requests.)
    QTest::newRow("a reset, then approved")
        << 600 << QList<QByteArray> {"hang up", "hang up", "hang up", "hang up", Tokens} << int(Outcome::SignedIn) << 5
        << 10;
    QTest::newRow("a 503 page, then approved")
        << 600 << QList<QByteArray> {"503 <html><body>Service Unavailable</body></html>", Tokens}
        << int(Outcome::SignedIn) << 2 << 10;
    QTest::newRow("temporarily_unavailable, then approved")
        << 600 << QList<QByteArray> {R"({"error":"temporarily_unavailable"})", Tokens} << int(Outcome::SignedIn) << 2
        << 10;
    // Until the code runs out, at the latest.
    QTest::newRow("unreachable until the code expired") << 12 << QList<QByteArray> {"hang up"}
                                                        << int(Outcome::Expired) << 4 << 0;
    // The server says who signed in: the address typed, in any case, or
    // someone else (a session already open in the browser, another
    // person approving the code), whose tokens are not kept.
    QTest::newRow("the typed user signed in") << 600 << QList<QByteArray> {tokensFor("John@Example.test")}
                                              << int(Outcome::SignedIn) << 1 << 0;
    QTest::newRow("another user signed in") << 600 << QList<QByteArray> {tokensFor("jane@example.test")}
                                            << int(Outcome::WrongUser) << 1 << 0;
    QTest::newRow("declined (Microsoft's word)") << 600 << QList<QByteArray> {R"({"error":"authorization_declined"})"}
                                                 << int(Outcome::Denied) << 1 << 0;
    QTest::newRow("a code the server forgot") << 600 << QList<QByteArray> {R"({"error":"bad_verification_code"})"}
                                              << int(Outcome::Expired) << 1 << 0;
    QTest::newRow("consent required (AADSTS65001)")
        << 600
        << QList<QByteArray> {R"({"error":"invalid_grant","error_description":"AADSTS65001: The user or administrator has not consented to use the application."})"}
        << int(Outcome::NeedsApproval) << 1 << 0;
    QTest::newRow("conditional access (AADSTS53003)")
        << 600 << QList<QByteArray> {R"({"error":"invalid_grant","error_description":"AADSTS53003: Access has been blocked by Conditional Access policies."})"}
        << int(Outcome::Blocked) << 1 << 0;
    QTest::newRow("a token of another type")
        << 600 << QList<QByteArray> {R"({"token_type":"mac","access_token":"a","expires_in":60})"}
        << int(Outcome::NotOAuth) << 1 << 0;
}

void TestVelDeviceSignIn::tokenEndpointAnswers()
{
    QFETCH(int, expiresIn);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(int, outcome);
    QFETCH(int, polls);
    QFETCH(int, lastIntervalSeconds);

    ScriptedHttpServer server(QHostAddress(QStringLiteral("127.0.0.8")), 443, TestData::tls(QStringLiteral("hosts.pem")),
                              TestData::tls(QStringLiteral("hosts.key")));
    QList<qint64> pollTimes;
    QElapsedTimer clock;
    clock.start();
    server.responder = [&](const ScriptedHttpServer::Request &request) {
        if (request.path.endsWith("openid-configuration"))
            return json(Discovery);
        if (request.path.endsWith("device_authorization"))
            return json(ServerAnswers::deviceAuthorization(expiresIn));
        pollTimes << clock.elapsed();
        const QByteArray body = answers.value(pollTimes.size() - 1, answers.last());
        if (body == "hang up")
            return ServerAnswers::hangUp();
        if (body.startsWith("503 ")) {
            ScriptedHttpServer::Answer page = ServerAnswers::ok(body.mid(4));
            page.status = 503;
            return page;
        }
        return json(body, body.contains("error") ? 400 : 200);
    };

    VelDeviceSignIn signIn;
    signIn.setTrust(&m_trust);
    QSignalSpy finished(&signIn, &VelDeviceSignIn::finished);
    signIn.start(client());
    QVERIFY(finished.wait(40000));
    QCOMPARE(int(signIn.outcome()), outcome);
    QCOMPARE(pollTimes.size(), polls);
    // Never closer than the interval (a little slack for the timer's
    // coarseness, none the other way).
    if (lastIntervalSeconds > 0)
        QVERIFY2(pollTimes.last() - pollTimes.value(pollTimes.size() - 2) >= lastIntervalSeconds * 1000 - 50,
                 qPrintable(QString::number(pollTimes.last() - pollTimes.value(pollTimes.size() - 2))));
    // The device code went to the token endpoint as it was given: '+' and '/'
    // percent-encoded in the form.
    for (const ScriptedHttpServer::Request &request : qAsConst(server.requests)) {
        if (request.path.endsWith("/token"))
            QVERIFY2(request.body.contains("device_code=device%2Bcode%2F1"), request.body.constData());
    }
    for (const ScriptedHttpServer::Request &request : qAsConst(server.requests)) {
        if (request.path.endsWith("device_authorization")) {
            QVERIFY2(request.body.contains("login_hint=john%40example.test"), request.body.constData());
            QVERIFY2(request.body.contains("scope=openid%20email%20profile%20"), request.body.constData());
        }
    }
    if (outcome == int(Outcome::WrongUser)) {
        QVERIFY(signIn.tokens().accessToken.isEmpty());
        QVERIFY2(signIn.detail().contains(QLatin1String("jane@example.test")), qPrintable(signIn.detail()));
    }
    if (outcome == int(Outcome::SignedIn)) {
        QCOMPARE(signIn.tokens().accessToken, QByteArray("access-1"));
        QCOMPARE(signIn.tokens().refreshToken, QByteArray("refresh-1"));
    }
}

// Authorities and discovery documents that are not followed; nothing but
// the discovery document is asked for.
void TestVelDeviceSignIn::authorityRefused_data()
{
    QTest::addColumn<QString>("authority");
    QTest::addColumn<QByteArray>("discovery");
    QTest::addColumn<int>("requests");

    QTest::newRow("plain http") << QStringLiteral("http://login.example.test/api/oidc") << Discovery << 0;
    QTest::newRow("endpoints on another host")
        << OAuthServer::authority()
        << QByteArray(R"({"device_authorization_endpoint":"https://elsewhere.test/device",)"
                      R"("token_endpoint":"https://elsewhere.test/token"})")
        << 1;
    // No document there: the authority may be an endpoint below an issuer,
    // so the places above it are asked too (each answers the same page).
    QTest::newRow("not JSON") << OAuthServer::authority() << QByteArray("<html>Sign in</html>") << 5;
}

// A challenge names the authorization endpoint, not the issuer: the
// configuration is found at a parent path, and taken only when it names
// that endpoint.
void TestVelDeviceSignIn::issuerAboveTheEndpoint_data()
{
    QTest::addColumn<QByteArray>("documentPath");
    QTest::addColumn<QByteArray>("authorizationEndpoint");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("discoveryRequests");
    const QByteArray endpoint = "https://login.example.test/common/oauth2/authorize";
    QTest::newRow("appended at the parent's parent")
        << QByteArray("/common/.well-known/openid-configuration") << endpoint << true << 5;
    QTest::newRow("RFC 8414's inserted form") << QByteArray("/.well-known/oauth-authorization-server/common/oauth2")
                                              << endpoint << true << 4;
    QTest::newRow("a document for another endpoint")
        << QByteArray("/common/.well-known/openid-configuration")
        << QByteArray("https://login.example.test/other/oauth2/authorize") << false << 8;
}

void TestVelDeviceSignIn::issuerAboveTheEndpoint()
{
    QFETCH(QByteArray, documentPath);
    QFETCH(QByteArray, authorizationEndpoint);
    QFETCH(bool, found);
    QFETCH(int, discoveryRequests);
    ScriptedHttpServer server(QHostAddress(QStringLiteral("127.0.0.8")), 443, TestData::tls(QStringLiteral("hosts.pem")),
                              TestData::tls(QStringLiteral("hosts.key")));
    int discoveries = 0;
    server.responder = [&](const ScriptedHttpServer::Request &request) {
        if (request.method == "GET") {
            ++discoveries;
            if (request.path != documentPath)
                return json(R"({"error":"not found"})", 404);
            return json(R"({"issuer":"https://login.example.test/common","authorization_endpoint":")"
                        + authorizationEndpoint
                        + R"(","device_authorization_endpoint":"https://login.example.test/common/oauth2/devicecode",)"
                          R"("token_endpoint":"https://login.example.test/common/oauth2/token"})");
        }
        return json(ServerAnswers::deviceAuthorization(600));
    };
    VelDeviceSignIn signIn;
    signIn.setTrust(&m_trust);
    QSignalSpy finished(&signIn, &VelDeviceSignIn::finished);
    QSignalSpy code(&signIn, &VelDeviceSignIn::codeReady);
    VelDeviceSignIn::Client hosted = client();
    hosted.authority = QUrl(QString::fromLatin1("https://login.example.test/common/oauth2/authorize"));
    signIn.start(hosted);
    QTRY_VERIFY_WITH_TIMEOUT(!code.isEmpty() || !finished.isEmpty(), 15000);
    QCOMPARE(!code.isEmpty(), found);
    QCOMPARE(discoveries, discoveryRequests);
    if (found) {
        QCOMPARE(signIn.endpoints().token.path(), QStringLiteral("/common/oauth2/token"));
        QCOMPARE(signIn.issuer(), QUrl(QStringLiteral("https://login.example.test/common")));
        signIn.cancel();
    } else {
        QCOMPARE(signIn.outcome(), Outcome::NotOAuth);
    }
}

void TestVelDeviceSignIn::authorityRefused()
{
    QFETCH(QString, authority);
    QFETCH(QByteArray, discovery);
    QFETCH(int, requests);
    ScriptedHttpServer server(QHostAddress(QStringLiteral("127.0.0.8")), 443, TestData::tls(QStringLiteral("hosts.pem")),
                              TestData::tls(QStringLiteral("hosts.key")));
    server.answer("GET", json(discovery));

    VelDeviceSignIn signIn;
    signIn.setTrust(&m_trust);
    QSignalSpy finished(&signIn, &VelDeviceSignIn::finished);
    VelDeviceSignIn::Client refused = client();
    refused.authority = QUrl(authority);
    signIn.start(refused);
    QVERIFY(finished.wait(15000));
    QCOMPARE(signIn.outcome(), Outcome::NotOAuth);
    QVERIFY(!signIn.detail().isEmpty());
    QCOMPARE(server.requests.size(), requests);
}

QTEST_GUILESS_MAIN(TestVelDeviceSignIn)
#include "tst_veldevicesignin.moc"
