// SPDX-License-Identifier: LGPL-2.1-or-later
// The sign-on daemon's OAuth plugin as a sync engine meets it: the real
// signond loads it (SSO_PLUGINS_DIR), the tokens come from a real sign-in
// at a real OAuth server, and this process asks for them as an engine does,
// with NoUserInteractionPolicy.
#include <velcredentialscheck.h>
#include <veldevicesignin.h>
#include <veltrust.h>

#include <oauthserver.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <testdata.h>
#include <testtrust.h>

#include <SignOn/AuthSession>
#include <SignOn/Identity>
#include <SignOn/IdentityInfo>

#include <QtNetwork>
#include <QtTest>

#include <memory>

class TestVelOAuth2Plugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tokensKeptAndRefreshed();
    void withoutTokensNoDialog();
    void refreshWithoutScopeRefused_data();
    void refreshWithoutScopeRefused();
    void refreshAnswers_data();
    void refreshAnswers();
    void boundToItsEndpoint();

private:
    struct Answer
    {
        QVariantMap data;
        int error = 0;
        QString message;
    };
    // One process() call on a session of its own, as an engine makes it.
    Answer ask(quint32 identity, const QVariantMap &parameters);
    quint32 storeIdentity();
    QVariantMap parameters(const QString &tokenPath = QString()) const;
    // Whether the ActiveSync endpoint takes `token`.
    bool endpointTakes(const QByteArray &token);
    // A real device sign-in at the OAuth server, approved.
    OAuthProtocol::TokenResponse signIn();
    // A new identity holding `tokens`, refreshed at `tokenPath`.
    quint32 seededIdentity(const OAuthProtocol::TokenResponse &tokens, const QString &tokenPath, int expiresIn);

    OAuthServer m_server;
};

namespace {

// The system trusts the test authority here (run-in-netns.sh --ca): no
// certificate needs to be taken beyond that.
TestTrust systemTrust([](const QList<QSslError> &) { return false; });

} // namespace

void TestVelOAuth2Plugin::initTestCase()
{
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a network namespace of its own (root)");
    OAuthServer::Settings settings;
    // Shorter than the plugin's margin: every later request refreshes.
    settings.accessTokenSeconds = 30;
    QString error;
    QVERIFY2(m_server.start(settings, &error), qPrintable(error));
}

QVariantMap TestVelOAuth2Plugin::parameters(const QString &tokenPath) const
{
    return {{QStringLiteral("ClientId"), QString::fromLatin1(OAuthServer::ClientId)},
            {QStringLiteral("TokenPath"), tokenPath.isEmpty() ? OAuthServer::authority() + QStringLiteral("/token") : tokenPath},
            {QStringLiteral("Scope"), QString::fromLatin1(OAuthServer::Scope).split(QLatin1Char(' '))},
            {QStringLiteral("UiPolicy"), int(SignOn::NoUserInteractionPolicy)}};
}

quint32 TestVelOAuth2Plugin::storeIdentity()
{
    SignOn::IdentityInfo info;
    info.setCaption(QStringLiteral("john@example.test"));
    info.setUserName(QStringLiteral("john@example.test"));
    info.setMethod(QStringLiteral("veloauth2"), {QStringLiteral("web_server")});
    info.setStoreSecret(false);
    // The access list the plug-in gives its accounts' identities.
    info.setAccessControlList({VelUtils::SsoAccessToken});
    info.setOwner(VelUtils::SsoAccessToken);
    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::newIdentity(info));
    QSignalSpy stored(identity.get(), &SignOn::Identity::credentialsStored);
    identity->storeCredentials();
    if (!stored.wait(10000))
        return 0;
    return stored.first().first().toUInt();
}

TestVelOAuth2Plugin::Answer TestVelOAuth2Plugin::ask(quint32 id, const QVariantMap &parameters)
{
    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::existingIdentity(id));
    SignOn::AuthSession *session = identity->createSession(QStringLiteral("veloauth2"));
    Answer answer;
    bool done = false;
    connect(session, &SignOn::AuthSession::response, this, [&](const SignOn::SessionData &data) {
        answer.data = data.toMap();
        done = true;
    });
    connect(session, &SignOn::AuthSession::error, this, [&](const SignOn::Error &error) {
        answer.error = error.type();
        answer.message = error.message();
        done = true;
    });
    session->process(SignOn::SessionData(parameters), QStringLiteral("web_server"));
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        answer.message = QStringLiteral("no answer");
    identity->destroySession(session);
    return answer;
}

bool TestVelOAuth2Plugin::endpointTakes(const QByteArray &token)
{
    VelUtils::Settings record;
    record[VelUtils::Key::ExchangeServer] = QStringLiteral("mail.example.test");
    record[VelUtils::Key::Port] = 443;
    record[VelUtils::Key::SecureConnection] = true;
    VelCredentialsCheck check(&record);
    check.setTrust(&systemTrust);
    check.setBearerToken(token, QStringLiteral("mail.example.test"));
    QSignalSpy finished(&check, &VelCredentialsCheck::finished);
    check.start();
    return (finished.count() == 1 || finished.wait(15000)) && check.outcome() == VelCredentialsCheck::Outcome::Confirmed;
}

OAuthProtocol::TokenResponse TestVelOAuth2Plugin::signIn()
{
    VelDeviceSignIn signIn;
    signIn.setTrust(&systemTrust);
    QSignalSpy finished(&signIn, &VelDeviceSignIn::finished);
    QString userCode;
    connect(&signIn, &VelDeviceSignIn::codeReady, this, [&](const QString &code) { userCode = code; });
    signIn.start({QUrl(OAuthServer::authority()), QString::fromLatin1(OAuthServer::ClientId),
                  QString::fromLatin1(OAuthServer::Scope)});
    if (!QTest::qWaitFor([&] { return !userCode.isEmpty() || !finished.isEmpty(); }, 15000) || !finished.isEmpty())
        return {};
    QString error;
    if (!m_server.approve(userCode, &error) || !finished.wait(20000))
        return {};
    return signIn.tokens();
}

quint32 TestVelOAuth2Plugin::seededIdentity(const OAuthProtocol::TokenResponse &tokens, const QString &tokenPath,
                                            int expiresIn)
{
    const quint32 id = storeIdentity();
    if (id == 0)
        return 0;
    QVariantMap seed = parameters();
    seed.insert(QStringLiteral("TokenPath"), tokenPath);
    seed.insert(QStringLiteral("ProvidedTokens"),
                QVariantMap {{QStringLiteral("AccessToken"), tokens.accessToken},
                             {QStringLiteral("RefreshToken"), tokens.refreshToken},
                             {QStringLiteral("ExpiresIn"), expiresIn},
                             {QStringLiteral("ReceivedAt"), tokens.receivedAt}});
    const Answer seeded = ask(id, seed);
    return seeded.error == 0 && seeded.data.value(QStringLiteral("AccessToken")).toByteArray() == tokens.accessToken
        ? id
        : 0;
}

// The set-up's tokens handed over, handed out again, refreshed silently once
// expired (the endpoint takes the new one), and a dead refresh token ends
// in an error for the engine, not a dialog.
void TestVelOAuth2Plugin::tokensKeptAndRefreshed()
{
    // A real sign-in, as the set-up makes it.
    const OAuthProtocol::TokenResponse first = signIn();
    QVERIFY(!first.accessToken.isEmpty());
    const quint32 id = seededIdentity(first, OAuthServer::authority() + QStringLiteral("/token"),
                                      first.expiresInSeconds);
    QVERIFY(id != 0);
    QVERIFY(endpointTakes(first.accessToken));

    // Later, an engine with the account's parameters only: the token is
    // within the plugin's margin of its end, so a fresh one comes.
    const Answer fresh = ask(id, parameters());
    QVERIFY2(fresh.error == 0, qPrintable(fresh.message));
    const QByteArray second = fresh.data.value(QStringLiteral("AccessToken")).toByteArray();
    QVERIFY(!second.isEmpty());
    QVERIFY(second != first.accessToken);
    QCOMPARE(fresh.data.value(QStringLiteral("TokenType")).toString(), QStringLiteral("Bearer"));
    QVERIFY(m_server.isActive(second));
    QVERIFY(endpointTakes(second));
    // The refresh token was rotated, and the new one kept: another refresh works.
    const Answer third = ask(id, parameters());
    QVERIFY2(third.error == 0, qPrintable(third.message));
    QVERIFY(m_server.isActive(third.data.value(QStringLiteral("AccessToken")).toByteArray()));

    // The first refresh token used again (stolen, say): the server ends the
    // whole chain. The engine gets an error it can show, never a dialog.
    QVERIFY(m_server.refreshOnce(first.refreshToken).isEmpty());
    const Answer dead = ask(id, parameters());
    QVERIFY2(dead.error == int(SignOn::Error::UserInteraction), qPrintable(dead.message));
    QVERIFY2(dead.message.contains(QLatin1String("sign in again")), qPrintable(dead.message));
    // No token in what the engine is told on failure.
    QVERIFY(!dead.message.contains(QLatin1String("eyJ")));
}

// The token endpoint here behaves as hosted Exchange's: a refresh without
// "scope" (what Debian's oauth2 plugin sends) is refused before the OAuth
// server sees it; so the refreshes above prove the plugin sends it.
void TestVelOAuth2Plugin::refreshWithoutScopeRefused_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<bool>("refusedForScope");
    const QByteArray refresh = "grant_type=refresh_token&client_id=" + QByteArray(OAuthServer::ClientId)
        + "&refresh_token=not-a-refresh-token";
    QTest::newRow("without scope: refused by the endpoint") << refresh << true;
    // Past the endpoint's rule: the OAuth server itself refuses the token.
    QTest::newRow("with scope: on to the OAuth server")
        << refresh + "&scope=" + QUrl::toPercentEncoding(QString::fromLatin1(OAuthServer::Scope)) << false;
}

void TestVelOAuth2Plugin::refreshWithoutScopeRefused()
{
    QFETCH(QByteArray, form);
    QFETCH(bool, refusedForScope);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(OAuthServer::authority() + QStringLiteral("/token")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> reply(network.post(request, form));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    QCOMPARE(answer.value(QStringLiteral("error")).toString() == QLatin1String("invalid_request")
                 && answer.value(QStringLiteral("error_description")).toString().contains(QLatin1String("scope")),
             refusedForScope);
}

// What a refresh's answer does to the tokens, in the real signond: the
// token endpoint is a front that answers the row's way once, then passes
// the next refresh on to the real OAuth server. Tokens kept means that
// next refresh succeeds with the same refresh token; forgotten means the
// engine is told to sign in again and nothing more is sent.
void TestVelOAuth2Plugin::refreshAnswers_data()
{
    QTest::addColumn<int>("status"); // 0: the connection is closed without an answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("retryAfter");
    QTest::addColumn<int>("error");  // what the engine is told
    QTest::addColumn<bool>("kept");

    const int network = SignOn::Error::Network;
    QTest::newRow("429 throttled") << 429 << QByteArray(R"({"error":"too_many_requests"})") << QByteArray("30")
                                   << network << true;
    QTest::newRow("503 busy") << 503 << QByteArray("<html>Service Unavailable</html>") << QByteArray() << network << true;
    QTest::newRow("400 invalid_request") << 400 << QByteArray(R"({"error":"invalid_request"})") << QByteArray()
                                         << network << true;
    QTest::newRow("400 temporarily_unavailable") << 400 << QByteArray(R"({"error":"temporarily_unavailable"})")
                                                 << QByteArray() << network << true;
    QTest::newRow("a proxy's 403 page") << 403 << QByteArray("<html><h1>403 Forbidden</h1></html>") << QByteArray()
                                        << network << true;
    QTest::newRow("a reset") << 0 << QByteArray() << QByteArray() << int(SignOn::Error::NoConnection) << true;
    QTest::newRow("invalid_grant") << 400
                                   << QByteArray(R"({"error":"invalid_grant","error_description":"AADSTS50173: The provided grant has expired."})")
                                   << QByteArray() << int(SignOn::Error::UserInteraction) << false;
    QTest::newRow("invalid_client") << 401 << QByteArray(R"({"error":"invalid_client"})") << QByteArray()
                                    << int(SignOn::Error::UserInteraction) << false;
}

void TestVelOAuth2Plugin::refreshAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, retryAfter);
    QFETCH(int, error);
    QFETCH(bool, kept);

    static OAuthProtocol::TokenResponse latest;
    if (latest.refreshToken.isEmpty())
        latest = signIn();
    QVERIFY(!latest.refreshToken.isEmpty());

    ScriptedHttpServer front(QHostAddress(QStringLiteral("127.0.0.5")), 443, TestData::tls(QStringLiteral("hosts.pem")),
                             TestData::tls(QStringLiteral("hosts.key")));
    QNetworkAccessManager network;
    QList<QByteArray> sentRefreshTokens;
    bool passOn = false;
    front.responder = [&](const ScriptedHttpServer::Request &request) {
        sentRefreshTokens << QUrlQuery(QString::fromLatin1(request.body))
                                 .queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded)
                                 .toLatin1();
        // The row's way until the engine has been answered (the network
        // layer itself sends a request again after a hang-up).
        if (!passOn) {
            if (status == 0)
                return ServerAnswers::hangUp();
            ScriptedHttpServer::Answer answer = ServerAnswers::json(body, status);
            if (!retryAfter.isEmpty())
                answer.headers << qMakePair(QByteArray("Retry-After"), retryAfter);
            return answer;
        }
        // On to the real server, as a front would pass it.
        QNetworkRequest forward(QUrl(OAuthServer::authority() + QStringLiteral("/token")));
        forward.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        std::unique_ptr<QNetworkReply> reply(network.post(forward, request.body));
        if (!QTest::qWaitFor([&reply] { return reply->isFinished(); }, 15000))
            return ServerAnswers::hangUp();
        const QByteArray answer = reply->readAll();
        const OAuthProtocol::TokenResponse tokens = OAuthProtocol::readTokenResponse(answer);
        if (tokens.kind == OAuthProtocol::TokenResponse::Kind::Tokens)
            latest = tokens; // rotated: the next row starts from these
        return ServerAnswers::json(answer, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    };

    const QByteArray refreshToken = latest.refreshToken;
    // Expired a minute ago: the next request refreshes.
    OAuthProtocol::TokenResponse seed = latest;
    seed.receivedAt = QDateTime::currentSecsSinceEpoch() - 120;
    const quint32 id = seededIdentity(seed, QStringLiteral("https://other.test/token"), 60);
    QVERIFY(id != 0);

    const Answer first = ask(id, parameters(QStringLiteral("https://other.test/token")));
    QVERIFY2(first.error == error, qPrintable(QStringLiteral("%1: %2").arg(first.error).arg(first.message)));
    QVERIFY(first.data.isEmpty());
    QVERIFY(!first.message.contains(QString::fromLatin1(refreshToken)));
    if (!retryAfter.isEmpty())
        QVERIFY2(first.message.contains(QString::fromLatin1(retryAfter)), qPrintable(first.message));
    QVERIFY(!sentRefreshTokens.isEmpty());
    QCOMPARE(sentRefreshTokens.first(), refreshToken);

    const int sentBefore = sentRefreshTokens.size();
    passOn = true;
    const Answer second = ask(id, parameters(QStringLiteral("https://other.test/token")));
    if (kept) {
        QVERIFY2(second.error == 0, qPrintable(second.message));
        QCOMPARE(sentRefreshTokens.last(), refreshToken);
        QVERIFY(m_server.isActive(second.data.value(QStringLiteral("AccessToken")).toByteArray()));
    } else {
        QCOMPARE(second.error, int(SignOn::Error::UserInteraction));
        QCOMPARE(sentRefreshTokens.size(), sentBefore); // nothing more was sent
    }
}

// The tokens go to the token endpoint and client they came from, whatever
// a later request names.
void TestVelOAuth2Plugin::boundToItsEndpoint()
{
    OAuthProtocol::TokenResponse tokens;
    tokens.accessToken = "access";
    tokens.refreshToken = "refresh";
    tokens.receivedAt = QDateTime::currentSecsSinceEpoch() - 120;
    const quint32 id = seededIdentity(tokens, OAuthServer::authority() + QStringLiteral("/token"), 60);
    QVERIFY(id != 0);

    ScriptedHttpServer elsewhere(QHostAddress(QStringLiteral("127.0.0.5")), 443,
                                 TestData::tls(QStringLiteral("hosts.pem")), TestData::tls(QStringLiteral("hosts.key")));
    const Answer otherPath = ask(id, parameters(QStringLiteral("https://other.test/token")));
    QCOMPARE(otherPath.error, int(SignOn::Error::NotAuthorized));
    QVariantMap otherClient = parameters();
    otherClient.insert(QStringLiteral("ClientId"), QStringLiteral("another-client"));
    const Answer other = ask(id, otherClient);
    QCOMPARE(other.error, int(SignOn::Error::NotAuthorized));
    QCOMPARE(elsewhere.connections, 0);
}

// An identity with no tokens yet: an error, at once.
void TestVelOAuth2Plugin::withoutTokensNoDialog()
{
    const quint32 id = storeIdentity();
    QVERIFY(id != 0);
    const Answer answer = ask(id, parameters());
    QCOMPARE(answer.error, int(SignOn::Error::UserInteraction));
    QVERIFY(answer.data.isEmpty());
}

QTEST_GUILESS_MAIN(TestVelOAuth2Plugin)
#include "tst_veloauth2plugin.moc"
