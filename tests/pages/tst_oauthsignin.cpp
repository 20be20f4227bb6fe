// SPDX-License-Identifier: LGPL-2.1-or-later
// Signing in with OAuth on the pages: the check finds a Bearer challenge,
// the device page shows a code, the user approves it at a real OAuth server
// and the check passes with the token; without a client id the user is told
// what is missing; the device page's failures each say what went wrong and
// offer Try again. In a private network namespace with the test hosts.
#include <velcheckcredentialsdialog.h>
#include <veldevicesigninpage.h>

#include <velaccountsetupcontext.h>
#include <velnetwork.h>

#include <Accounts/Manager>
#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mmessagebox.h>
#include <oauthserver.h>
#include <qrcodewidget.h>
#include <activesyncanswers.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <testdata.h>
#include <shownfailure.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QDesktopServices>
#include <QtNetwork>
#include <QClipboard>
#include <QtTest>

using ServerAnswers::json;

#include <memory>

using namespace VelUtils;

class TestOAuthSignIn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void signsInAndChecks_data();
    void signsInAndChecks();
    void noClientConfigured();
    void deviceFailures_data();
    void deviceFailures();
    void refusedToken_data();
    void refusedToken();

private:
    std::unique_ptr<VelAccountSetupContext> context(bool withClient, bool browser = false);
    Accounts::Manager m_manager;
    MApplicationWindow *m_window = nullptr;
};


void TestOAuthSignIn::initTestCase()
{
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a private network namespace with its own hosts file (root)");
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    // The test hosts' authority is trusted, as a public one would be.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(TestData::tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);
    QTRY_VERIFY_WITH_TIMEOUT(Network::instance()->isOnline(), 5000);
    m_window = new MApplicationWindow;
    m_window->show();
}

void TestOAuthSignIn::cleanupTestCase()
{
    delete m_window;
}

// A new account whose server wants a token; `withClient`: the
// organisation's own client (typed on the connection settings).
std::unique_ptr<VelAccountSetupContext> TestOAuthSignIn::context(bool withClient, bool browser)
{
    auto result = std::make_unique<VelAccountSetupContext>(m_manager.createAccount(ProviderName), AccountsUI::CreateNew);
    SettingsRecord &settings = result->settings;
    settings.set(Key::EmailAddress, QStringLiteral("john@example.test"));
    settings.set(Key::ExchangeServer, QStringLiteral("mail.example.test"));
    settings.set(Key::Port, 443);
    settings.set(Key::SecureConnection, true);
    settings.set(Key::Password, QStringLiteral("typed-anyway-9"));
    if (withClient) {
        settings.set(Key::OAuthClientId, QString::fromLatin1(OAuthServer::ClientId));
        settings.set(Key::OAuthAuthority, OAuthServer::authority());
        settings.set(Key::OAuthScope, QString::fromLatin1(OAuthServer::Scope));
    }
    if (browser) {
        // The test server takes only the client's registered loopback port.
        settings.set(Key::OAuthBrowser, true);
        settings.set(Key::OAuthRedirectUri, QStringLiteral("http://127.0.0.1:8123/"));
    }
    return result;
}

namespace {

// The system browser, as far as this test is concerned: what it was asked to open.
class Browser : public QObject
{
    Q_OBJECT
public:
    QUrl opened;
public Q_SLOTS:
    void openUrl(const QUrl &url) { opened = url; }
};

} // namespace

void TestOAuthSignIn::signsInAndChecks_data()
{
    QTest::addColumn<bool>("browser");
    QTest::newRow("device code") << false;
    // Where a browser is on the device: the code grant with PKCE, back to a loopback address.
    QTest::newRow("browser") << true;
}

void TestOAuthSignIn::signsInAndChecks()
{
    OAuthServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    QFETCH(bool, browser);
    Browser system;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &system, "openUrl");
    auto ctx = context(true, browser);
    VelCheckCredentialsDialog page(ctx.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window);
    if (browser) {
        // The browser opened by itself, at the server's authorization page.
        QTRY_VERIFY_WITH_TIMEOUT(system.opened.isValid(), 15000);
        VelDeviceSignInPage *device = page.deviceSignInPage();
        QVERIFY(device->inBrowser());
        QVERIFY(device->userCodeText().isEmpty()); // no code to type
        QVERIFY(device->findChild<MButton *>(QStringLiteral("oauthOpenButton"))->isVisible());
        QVERIFY(saveScreenshot(m_window, QStringLiteral("VelDeviceSignInPage-browser")));
        const QUrl back = server.authorizeInBrowser(system.opened, QString::fromLatin1(OAuthServer::Scope), &error);
        QVERIFY2(back.isValid(), qPrintable(error));
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(back)));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(page.deviceSignInPage() && !page.deviceSignInPage()->userCodeText().isEmpty(), 15000);
        VelDeviceSignInPage *device = page.deviceSignInPage();
        QVERIFY(device->findChild<QrCodeWidget *>(QStringLiteral("oauthQrCode"))->modulesPerSide() > 0);
        QCOMPARE(device->countdownText(), qtTrId("qtn_asnc::oauth_expires_in", 10));
        QVERIFY(saveScreenshot(m_window, QStringLiteral("VelDeviceSignInPage")));
        // The code goes to the clipboard as shown.
        device->findChild<MButton *>(QStringLiteral("oauthCopyButton"))->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), device->userCodeText());
        QVERIFY2(server.approve(device->userCodeText(), &error), qPrintable(error));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QVERIFY(!done.isEmpty() || done.wait(30000));
    QCOMPARE(page.error(), 0);
    QVERIFY(ctx->signsInWithOAuth());
    QCOMPARE(ctx->settings.value(Key::AuthMethod).toString(), QStringLiteral("veloauth2"));
    // The password typed anyway went nowhere near the OAuth server, and is
    // not kept.
    QVERIFY(!server.log().contains("typed-anyway-9"));
    QVERIFY(!ctx->settings.holds(Key::Password));
    page.disappear();
}

// The ActiveSync server refuses the token just issued: one silent refresh
// and one more try; refused again, the user is offered to sign in again
// (the sign-in page), never the password sheet.
void TestOAuthSignIn::refusedToken_data()
{
    QTest::addColumn<bool>("freshTaken");
    QTest::newRow("the refreshed token is taken") << true;
    QTest::newRow("refused again: sign in again") << false;
}

void TestOAuthSignIn::refusedToken()
{
    QFETCH(bool, freshTaken);
    ScriptedHttpServer authority(QHostAddress(QStringLiteral("127.0.0.8")), 443, TestData::tls(QStringLiteral("hosts.pem")),
                                 TestData::tls(QStringLiteral("hosts.key")));
    QList<QByteArray> refreshes;
    authority.responder = [&](const ScriptedHttpServer::Request &request) {
        if (request.path.endsWith("openid-configuration"))
            return json(R"({"device_authorization_endpoint":"https://login.example.test/device_authorization",
                            "token_endpoint":"https://login.example.test/token"})");
        if (request.path.endsWith("device_authorization"))
            return json(ServerAnswers::deviceAuthorization(600));
        if (request.body.contains("grant_type=refresh_token")) {
            refreshes << request.body;
            return json(R"({"token_type":"Bearer","access_token":"access-2","expires_in":3600})");
        }
        return json(R"({"token_type":"Bearer","access_token":"access-1","refresh_token":"refresh-1","expires_in":3600})");
    };
    ScriptedHttpServer mail(QHostAddress(QStringLiteral("127.0.0.4")), 443, TestData::tls(QStringLiteral("hosts.pem")),
                            TestData::tls(QStringLiteral("hosts.key")));
    QList<QByteArray> authorizations;
    mail.responder = [&](const ScriptedHttpServer::Request &request) {
        authorizations << request.headers.value("authorization");
        if (freshTaken && request.headers.value("authorization") == "Bearer access-2")
            return request.method == "POST" ? ActiveSyncAnswers::folderSync() : ServerAnswers::activeSync();
        return ScriptedHttpServer::unauthorized(
            R"(Bearer authorization_uri="https://login.example.test/oauth2/authorize", error="invalid_token")");
    };

    auto ctx = context(true);
    VelCheckCredentialsDialog page(ctx.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window);
    // The first poll brings the tokens.
    QTRY_VERIFY_WITH_TIMEOUT(ctx->signsInWithOAuth(), 20000);
    if (freshTaken) {
        QVERIFY(!done.isEmpty() || done.wait(20000));
        QCOMPARE(page.error(), 0);
        QCOMPARE(ctx->oauthGrant().accessToken, QByteArray("access-2"));
        QCOMPARE(ctx->oauthGrant().refreshToken, QByteArray("refresh-1")); // not rotated: kept
    } else {
        MMessageBox *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = visibleTopLevel<MMessageBox>(QStringLiteral("velSignInAgainQuestion"))),
                                 20000);
        QVERIFY(!page.authenticationSheet());
        QVERIFY(saveScreenshot(question, QStringLiteral("velSignInAgainQuestion")));
        const int devicePolls = authority.requests.size();
        question->accept();
        // The sign-in page again, with a new code.
        QTRY_VERIFY_WITH_TIMEOUT(authority.requests.size() > devicePolls && page.deviceSignInPage()
                                     && !page.deviceSignInPage()->userCodeText().isEmpty(),
                                 15000);
        page.deviceSignInPage()->findChild<MButton *>(QStringLiteral("oauthCancelButton"))->click();
        QVERIFY(!done.isEmpty() || done.wait(5000));
    }
    // One refresh, with the refresh token, client and scopes.
    QCOMPARE(refreshes.size(), 1);
    QVERIFY(refreshes.first().contains("refresh_token=refresh-1"));
    QVERIFY(refreshes.first().contains("scope="));
    // The proof after the check goes with the same token.
    const QList<QByteArray> expected = freshTaken
        ? QList<QByteArray> {"Bearer access-1", "Bearer access-2", "Bearer access-2"}
        : QList<QByteArray> {"Bearer access-1", "Bearer access-2"};
    QCOMPARE(authorizations.mid(1), expected);
    page.disappear();
}

void TestOAuthSignIn::noClientConfigured()
{
    OAuthServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    auto ctx = context(false);
    VelCheckCredentialsDialog page(ctx.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window);
    QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 15000);
    ErrorPanel *failure = shownFailure(&page);
    QCOMPARE(failure->text(), qtTrId("qtn_asnc::oauth_no_client").arg(QStringLiteral("mail.example.test")));
    // The words for whoever helps the user stay in the details.
    QVERIFY2(failure->details().contains(QLatin1String("no OAuth client id configured")), qPrintable(failure->details()));
    QVERIFY(!failure->text().contains(QLatin1String("OAuth")));
    // Trying again cannot help until the device is set up for the sign-in.
    QVERIFY(!page.findChild<MButton *>(QStringLiteral("checkRetryButton"))->isVisible());
    QVERIFY(!page.deviceSignInPage());
    QVERIFY(saveScreenshot(m_window, QStringLiteral("VelCheckCredentialsDialog-no-oauth-client")));
    QVERIFY(pressFailureAction(&page, QStringLiteral("checkChangeSettingsButton")));
    QVERIFY(done.count() == 1 || done.wait(5000));
    QVERIFY(page.error() != 0);
    page.disappear();
}

// What the device page shows when the sign-in fails, each in words of its
// own and with Try again; against an in-process authority.
void TestOAuthSignIn::deviceFailures_data()
{
    QTest::addColumn<QByteArray>("tokenAnswer");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("details"); // the server's code, kept for whoever helps the user
    QTest::addColumn<bool>("retry"); // whether trying again can end otherwise

    QTest::newRow("denied") << QByteArray(R"({"error":"access_denied"})") << qtTrId("qtn_asnc::oauth_heading_denied")
                            << QStringLiteral("declined on your organisation's sign-in page")
                            << QStringLiteral("access_denied") << true;
    QTest::newRow("expired") << QByteArray(R"({"error":"expired_token"})") << qtTrId("qtn_asnc::oauth_heading_expired")
                             << QStringLiteral("Try again for a new code") << QStringLiteral("expired_token") << true;
    QTest::newRow("client blocked") << QByteArray(R"({"error":"invalid_client"})")
                                    << qtTrId("qtn_asnc::oauth_heading_invalid_client")
                                    << QStringLiteral("Ask your IT department") << QStringLiteral("invalid_client")
                                    << false;
    QTest::newRow("consent required")
        << QByteArray(R"({"error":"invalid_grant","error_description":"AADSTS65001: The user or administrator has not consented to use the application with ID 'velplugin-test'."})")
        << qtTrId("qtn_asnc::oauth_heading_needs_approval") << QStringLiteral("has to approve this app")
        << QStringLiteral("AADSTS65001: the app needs the consent of the user or an administrator") << true;
    {
        const QByteArray claims = R"({"sub":"2","preferred_username":"jane@example.test"})";
        QTest::newRow("another user signed in")
            << QByteArray(R"({"token_type":"Bearer","access_token":"a","expires_in":60,"id_token":")")
                   + ServerAnswers::idToken(claims) + R"("})"
            << qtTrId("qtn_asnc::oauth_heading_wrong_user")
            << QStringLiteral("You signed in as jane@example.test, not john@example.test") << QString() << true;
    }
    QTest::newRow("conditional access")
        << QByteArray(R"({"error":"invalid_grant","error_description":"AADSTS53003: Access has been blocked by Conditional Access policies."})")
        << qtTrId("qtn_asnc::oauth_heading_blocked") << QStringLiteral("access policy does not allow")
        << QStringLiteral("AADSTS53003") << false;
}

void TestOAuthSignIn::deviceFailures()
{
    QFETCH(QByteArray, tokenAnswer);
    QFETCH(QString, heading);
    QFETCH(QString, message);
    QFETCH(QString, details);
    QFETCH(bool, retry);

    ScriptedHttpServer authority(QHostAddress(QStringLiteral("127.0.0.8")), 443, TestData::tls(QStringLiteral("hosts.pem")),
                                 TestData::tls(QStringLiteral("hosts.key")));
    authority.responder = [&](const ScriptedHttpServer::Request &request) {
        if (request.path.endsWith("openid-configuration"))
            return json(R"({"device_authorization_endpoint":"https://login.example.test/device_authorization",
                            "token_endpoint":"https://login.example.test/token"})");
        if (request.path.endsWith("device_authorization"))
            return json(R"({"device_code":"d-1","user_code":"WXYZ-1234","verification_uri":"https://login.example.test/device",
                            "verification_uri_complete":"https://login.example.test/device?code=WXYZ-1234",
                            "expires_in":900,"interval":5})");
        return json(tokenAnswer, tokenAnswer.contains("access_token") ? 200 : 400);
    };

    VelDeviceSignInPage page({QUrl(QStringLiteral("https://login.example.test/")), QString::fromLatin1(OAuthServer::ClientId),
                              QString::fromLatin1(OAuthServer::Scope), QUrl(), QStringLiteral("john@example.test")});
    page.appear(m_window);
    QTRY_VERIFY_WITH_TIMEOUT(page.userCodeText() == QLatin1String("WXYZ-1234"), 10000);
    QVERIFY(page.findChild<MButton *>(QStringLiteral("oauthOpenButton"))->isVisible());
    QVERIFY(!page.findChild<MButton *>(QStringLiteral("oauthRetryButton"))->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!page.signIn()->isRunning(), 20000);
    ErrorPanel *failure = shownFailure(&page);
    QVERIFY(failure);
    QCOMPARE(failure->heading(), heading);
    QVERIFY2(page.messageText().contains(message), qPrintable(page.messageText()));
    QVERIFY2(page.detailsText().contains(details), qPrintable(page.detailsText()));
    QVERIFY2(page.detailsText().contains(QString::fromLatin1(OAuthServer::ClientId)), qPrintable(page.detailsText()));
    QVERIFY(!page.messageText().contains(QString::fromLatin1(OAuthServer::ClientId)));
    if (details.isEmpty()) // someone else signed in: the way out is to sign in again
        QCOMPARE(page.findChild<MButton *>(QStringLiteral("oauthRetryButton"))->text(), QStringLiteral("Sign in again"));
    QVERIFY(page.userCodeText().isEmpty()); // a dead code is not shown
    QCOMPARE(page.findChild<MButton *>(QStringLiteral("oauthRetryButton"))->isVisible(), retry);
    QVERIFY(saveScreenshot(m_window, QStringLiteral("VelDeviceSignInPage-") + QString::fromLatin1(QTest::currentDataTag())
                                         .replace(QLatin1Char(' '), QLatin1Char('-'))));
    if (!retry) {
        page.disappear();
        return;
    }

    // Try again: a new code.
    const int before = authority.requests.size();
    page.findChild<MButton *>(QStringLiteral("oauthRetryButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page.userCodeText().isEmpty(), 10000);
    QVERIFY(authority.requests.size() > before);
    QSignalSpy canceled(&page, &VelDeviceSignInPage::canceled);
    page.findChild<MButton *>(QStringLiteral("oauthCancelButton"))->click();
    QCOMPARE(canceled.count(), 1);
    QVERIFY(!page.signIn()->isRunning());
    page.disappear();
}

QTEST_MAIN(TestOAuthSignIn)
#include "tst_oauthsignin.moc"
