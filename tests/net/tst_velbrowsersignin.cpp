// SPDX-License-Identifier: LGPL-2.1-or-later
// The browser sign-in (authorization code with PKCE, loopback redirect)
// against a real OAuth server (glewlwyd behind nginx), the test playing the
// user's browser; in a private network namespace with the test hosts.
#include <velbrowsersignin.h>

#include <logcapture.h>
#include <oauthserver.h>
#include <testtrust.h>

#include <QtNetwork>
#include <QtTest>

class TestVelBrowserSignIn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void browser_data();
    void browser();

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

QTEST_GUILESS_MAIN(TestVelBrowserSignIn)
#include "tst_velbrowsersignin.moc"
