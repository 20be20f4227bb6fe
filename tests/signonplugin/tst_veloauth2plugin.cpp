// SPDX-License-Identifier: LGPL-2.1-or-later
// The sign-on daemon's OAuth plugin as a sync engine meets it: the real
// signond loads it (SSO_PLUGINS_DIR), the tokens come from a real sign-in
// at a real OAuth server, and this process asks for them as an engine does,
// with NoUserInteractionPolicy.
#include <velcredentialscheck.h>
#include <veldevicesignin.h>
#include <veltrust.h>

#include <oauthserver.h>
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
    QVariantMap parameters() const;
    // Whether the ActiveSync endpoint takes `token`.
    bool endpointTakes(const QByteArray &token);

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

QVariantMap TestVelOAuth2Plugin::parameters() const
{
    return {{QStringLiteral("ClientId"), QString::fromLatin1(OAuthServer::ClientId)},
            {QStringLiteral("TokenPath"), OAuthServer::authority() + QStringLiteral("/token")},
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
    check.setBearerToken(token);
    QSignalSpy finished(&check, &VelCredentialsCheck::finished);
    check.start();
    return (finished.count() == 1 || finished.wait(15000)) && check.outcome() == VelCredentialsCheck::Outcome::Confirmed;
}

// The set-up's tokens handed over, handed out again, refreshed silently once
// expired (the endpoint takes the new one), and a dead refresh token ends
// in an error for the engine, not a dialog.
void TestVelOAuth2Plugin::tokensKeptAndRefreshed()
{
    // A real sign-in, as the set-up makes it.
    VelDeviceSignIn signIn;
    signIn.setTrust(&systemTrust);
    QSignalSpy finished(&signIn, &VelDeviceSignIn::finished);
    QString userCode;
    connect(&signIn, &VelDeviceSignIn::codeReady, this, [&](const QString &code) { userCode = code; });
    signIn.start({QUrl(OAuthServer::authority()), QString::fromLatin1(OAuthServer::ClientId),
                  QString::fromLatin1(OAuthServer::Scope)});
    QTRY_VERIFY_WITH_TIMEOUT(!userCode.isEmpty() || !finished.isEmpty(), 15000);
    QVERIFY2(finished.isEmpty(), qPrintable(signIn.detail()));
    QString error;
    QVERIFY2(m_server.approve(userCode, &error), qPrintable(error));
    QVERIFY(finished.wait(20000));
    QCOMPARE(signIn.outcome(), VelDeviceSignIn::Outcome::SignedIn);
    const OAuthProtocol::TokenResponse first = signIn.tokens();

    const quint32 id = storeIdentity();
    QVERIFY(id != 0);
    QVariantMap seed = parameters();
    seed.insert(QStringLiteral("ProvidedTokens"),
                QVariantMap {{QStringLiteral("AccessToken"), first.accessToken},
                             {QStringLiteral("RefreshToken"), first.refreshToken},
                             {QStringLiteral("ExpiresIn"), first.expiresInSeconds}});
    Answer seeded = ask(id, seed);
    QVERIFY2(seeded.error == 0, qPrintable(seeded.message));
    QCOMPARE(seeded.data.value(QStringLiteral("AccessToken")).toByteArray(), first.accessToken);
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
    QCOMPARE(dead.error, int(SignOn::Error::UserInteraction));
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
