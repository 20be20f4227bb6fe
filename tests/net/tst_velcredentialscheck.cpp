// SPDX-License-Identifier: LGPL-2.1-or-later
// The OPTIONS check against servers on loopback, without its page.
#include <velcertmanager.h>
#include <velcredentialscheck.h>
#include <velsigninmethod.h>
#include <veltrust.h>

#include <certificatequestion.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <testdata.h>
#include <testtrust.h>
#include <translationpackages.h>
#include <wardencertman.h>

#include <QtNetwork>
#include <platformcertificatequestion.h>

#include <QtTest>

using namespace VelUtils;
using Answer = ScriptedHttpServer::Answer;

namespace {

using ServerAnswers::activeSync;

// A record pointing at `server` on `address`, with credentials.
Settings recordFor(const ScriptedHttpServer &server, const QString &address, bool secure)
{
    // The servers here are created with port 0, which lets the system pick a free port. The record
    // therefore has to read the port from a server that already exists.
    Settings settings;
    settings[Key::ExchangeServer] = address;
    settings[Key::Port] = int(server.serverPort());
    settings[Key::SecureConnection] = secure;
    settings[Key::Username] = QStringLiteral("john");
    settings[Key::Password] = QStringLiteral("secret");
    return settings;
}

} // namespace

namespace {

// A check as the pages make it: with their trust, which asks the user.
struct PageCheck : VelCredentialsCheck
{
    explicit PageCheck(VelUtils::Settings *settings)
        : VelCredentialsCheck(settings)
    {
        setTrust(PlatformCertificateQuestion::trust());
    }
};

} // namespace

class TestVelCredentialsCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void plainHttpNeedsConsent();
    void outcome_data();
    void outcome();
    void challengeParameters_data();
    void challengeParameters();
    void signInMethod_data();
    void signInMethod();
    void userNameFromTheAddress_data();
    void userNameFromTheAddress();
    void bearerToken_data();
    void bearerToken();
    void withoutPassword_data();
    void withoutPassword();
    void bodyNeverEnds_data();
    void bodyNeverEnds();
    void certificateQuestionAnsweredLate_data();
    void certificateQuestionAnsweredLate();
    void untrustedWithoutATrust();
};

void TestVelCredentialsCheck::initTestCase()
{
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

// Over plain HTTP the password goes only where the user allowed it: asked
// once per host; unasked (no one connected), refused.
void TestVelCredentialsCheck::plainHttpNeedsConsent()
{
    ScriptedHttpServer server(QHostAddress(QStringLiteral("127.0.0.7")), 0);
    server.answer("OPTIONS", activeSync());
    Settings settings = recordFor(server, QStringLiteral("127.0.0.7"), false);

    {
        PageCheck unasked(&settings);
        QSignalSpy finished(&unasked, &VelCredentialsCheck::finished);
        unasked.start();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(unasked.outcome(), VelCredentialsCheck::Outcome::PlainHttpRefused);
    }

    PageCheck check(&settings);
    QSignalSpy asked(&check, &VelCredentialsCheck::plainHttpConfirmationNeeded);
    QSignalSpy sent(&check, &VelCredentialsCheck::requestSent);
    QSignalSpy finished(&check, &VelCredentialsCheck::finished);
    check.start();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toString(), QStringLiteral("127.0.0.7"));
    check.confirmPlainHttp(false); // declined: nothing sent, nothing ends
    QCOMPARE(sent.count(), 0);
    QCOMPARE(finished.count(), 0);

    check.start(); // asked again
    QCOMPARE(asked.count(), 2);
    check.confirmPlainHttp(true);
    QVERIFY(finished.wait(10000));
    QCOMPARE(check.outcome(), VelCredentialsCheck::Outcome::Confirmed);

    check.start(); // the consent holds for this host
    QCOMPARE(asked.count(), 2);
    QVERIFY(finished.wait(10000));
    QCOMPARE(server.requests.size(), 2);
}

void TestVelCredentialsCheck::certificateQuestionAnsweredLate_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("certificate"); // one not asked about before in this process

    // The time-out passes while the user decides: it takes effect once the
    // question is answered (abort, then a retry answered from memory).
    QTest::newRow("time-out") << false << QStringLiteral("selfsigned");
    // The first row leaves its certificate accepted for the rest of the process. With the same one
    // here no question would come up, and there would be nothing to cancel.
    QTest::newRow("cancel") << true << QStringLiteral("selfsigned2");
}

// Needed before the first addColumn() or QFETCH with this type, since both look up its metatype.
// It has to stand at global scope, above the data functions.
Q_DECLARE_METATYPE(VelCredentialsCheck::Outcome)

void TestVelCredentialsCheck::outcome_data()
{
    using Outcome = VelCredentialsCheck::Outcome;
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("versions"); // the header, absent when null
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QByteArray>("challenges"); // WWW-Authenticate headers, one per line
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("error"); // the page's code

    QTest::newRow("200 with versions") << 200 << QByteArray("14.1") << QByteArray() << QByteArray() << Outcome::Confirmed << 0;
    QTest::newRow("204 with versions") << 204 << QByteArray("14.1") << QByteArray() << QByteArray() << Outcome::Confirmed << 0;
    // A null array leaves the header out altogether, while the single space of the next row sends
    // a header without a version in it. Both must end the same way.
    QTest::newRow("200 without versions") << 200 << QByteArray() << QByteArray() << QByteArray() << Outcome::NotActiveSync << 3;
    QTest::newRow("200, empty versions") << 200 << QByteArray(" ") << QByteArray() << QByteArray() << Outcome::NotActiveSync << 3;
    // The header alone is not enough: 304 names versions but is not a success status.
    QTest::newRow("304 with versions") << 304 << QByteArray("14.1") << QByteArray() << QByteArray() << Outcome::NotActiveSync << 3;
    // The target here is a full address and in the next row only a path, so both ways of writing a
    // Location header are covered.
    QTest::newRow("301 with versions") << 301 << QByteArray("14.1") << QByteArray("https://elsewhere.test/x")
                                       << QByteArray() << Outcome::Redirected << int(QNetworkReply::UnknownContentError);
    QTest::newRow("302") << 302 << QByteArray() << QByteArray("/login") << QByteArray() << Outcome::Redirected
                         << int(QNetworkReply::UnknownContentError);
    QTest::newRow("401") << 401 << QByteArray("14.1") << QByteArray() << QByteArray() << Outcome::CredentialsRefused << 204;
    QTest::newRow("401 with Basic") << 401 << QByteArray() << QByteArray() << QByteArray("Basic realm=\"eas\"")
                                    << Outcome::CredentialsRefused << 204;
    // Asking for the password again would change nothing.
    QTest::newRow("401 with a bearer token only")
        << 401 << QByteArray() << QByteArray() << QByteArray("Bearer authorization_uri=\"https://login.test/\"")
        << Outcome::OAuthRequired << int(QNetworkReply::ContentAccessDenied);
    // The line break separates two headers: this row sends one WWW-Authenticate for NTLM and
    // another for Negotiate.
    QTest::newRow("401 with NTLM and Negotiate only") << 401 << QByteArray() << QByteArray()
                                                      << QByteArray("NTLM\nNegotiate") << Outcome::UnsupportedSignIn
                                                      << int(QNetworkReply::ContentAccessDenied);
    // One scheme that takes a password is enough, wherever it stands among the challenges. The
    // result is then the same as for Basic alone.
    QTest::newRow("401 with Negotiate and Basic") << 401 << QByteArray() << QByteArray()
                                                  << QByteArray("Negotiate\nBasic realm=\"eas\"")
                                                  << Outcome::CredentialsRefused << 204;
    QTest::newRow("404") << 404 << QByteArray() << QByteArray() << QByteArray() << Outcome::HttpError
                         << int(QNetworkReply::ContentNotFoundError);
    // An error status outweighs the versions header, which by itself would speak for ActiveSync.
    QTest::newRow("500 with versions") << 500 << QByteArray("14.1") << QByteArray() << QByteArray() << Outcome::HttpError
                                       << int(QNetworkReply::InternalServerError);
}

void TestVelCredentialsCheck::signInMethod_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("challenge"); // as the network layer joins several
    QTest::addColumn<bool>("unsupported");

    QTest::newRow("Basic") << QStringLiteral("mail.example.test") << 401 << QByteArray("Basic realm=\"a\"") << false;
    // A 401 that names no scheme does not count as unsupported, so the user can still be asked for
    // a password.
    QTest::newRow("no challenge at all") << QStringLiteral("mail.example.test") << 401 << QByteArray() << false;
    QTest::newRow("Bearer with parameters") << QStringLiteral("mail.example.test") << 401
                                            << QByteArray("Bearer realm=\"a\", error=\"invalid_token\"") << true;
    // The token after Negotiate ends in "==" and is followed by a comma. It must be read neither
    // as a parameter nor as a scheme of its own.
    QTest::newRow("Negotiate token, NTLM") << QStringLiteral("mail.example.test") << 401 << QByteArray("Negotiate YIIB==, NTLM")
                                           << true;
    QTest::newRow("Basic, a tab before its realm") << QStringLiteral("mail.example.test") << 401
                                                   << QByteArray("Basic\trealm=\"a\"") << false;
    // Scheme names are compared without regard to case, and a Basic further along the list still
    // counts.
    QTest::newRow("Bearer, then Basic") << QStringLiteral("mail.example.test") << 401 << QByteArray("Bearer, basic realm=\"a\"")
                                        << false;
    // The same status as in the next row with the opposite result: a redirect speaks against
    // password sign-in only at the hosts known for it.
    QTest::newRow("a redirect elsewhere") << QStringLiteral("mail.example.test") << 302 << QByteArray() << false;
    QTest::newRow("Microsoft 365: a redirect") << QStringLiteral("outlook.office365.com") << 302 << QByteArray() << true;
    // Host names are matched without regard to case.
    QTest::newRow("Microsoft 365: 403") << QStringLiteral("Outlook.Office.com") << 403 << QByteArray() << true;
    QTest::newRow("Microsoft 365: a subdomain, 401") << QStringLiteral("eas.outlook.com") << 401 << QByteArray() << true;
    // For these hosts the name decides: even an offer of Basic does not make the sign-in
    // supported.
    QTest::newRow("Microsoft 365: with Basic") << QStringLiteral("outlook.office365.com") << 401
                                               << QByteArray("Basic realm=\"\"") << true;
    // The match has to begin at a dot. "eas.outlook.com" is a subdomain and counts, while
    // "notoutlook.com" merely ends in the same letters.
    QTest::newRow("not Microsoft 365: a name ending alike") << QStringLiteral("notoutlook.com") << 403 << QByteArray() << false;
}

void TestVelCredentialsCheck::signInMethod()
{
    QFETCH(QString, host);
    QFETCH(int, status);
    QFETCH(QByteArray, challenge);
    QFETCH(bool, unsupported);
    QCOMPARE(VelSignInMethod::isUnsupported(host, status, challenge), unsupported);
}

void TestVelCredentialsCheck::challengeParameters_data()
{
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<QByteArray>("scheme");
    QTest::addColumn<QString>("parameters"); // name=value;… in name order, "-" for none

    // One challenge with four parameters, one of which holds a space inside its quotes. The
    // expected text lists them by name, not in the order they are sent.
    const QByteArray hosted = "Bearer authorization_uri=\"https://login.example.test/common/oauth2/authorize\", "
                              "trusted_issuers=\"00000001-0000-0000-c000-000000000000@*\", token_types=\"app_asserted_user_v1 "
                              "service_asserted_app_v1\", error=\"invalid_token\"";
    QTest::newRow("a hosted service's") << hosted << QByteArray("bearer")
                                        << QStringLiteral("authorization_uri=https://login.example.test/common/oauth2/"
                                                          "authorize;error=invalid_token;token_types=app_asserted_user_v1 "
                                                          "service_asserted_app_v1;trusted_issuers=00000001-0000-0000-"
                                                          "c000-000000000000@*");
    // Splitting at every comma would cut both "a, b" and "x=1,2" apart. The realm expected is
    // Bearer's "x", not the one belonging to Basic.
    QTest::newRow("after Basic, commas inside quotes")
        << QByteArray("Basic realm=\"a, b\", Bearer realm=\"x\", authorization_uri=\"https://a.test/?x=1,2\"")
        << QByteArray("Bearer") << QStringLiteral("authorization_uri=https://a.test/?x=1,2;realm=x");
    // The same kind of header read for the other scheme: the parameters stop where Bearer begins,
    // so its realm does not replace "a, b".
    QTest::newRow("Basic's own") << QByteArray("Basic realm=\"a, b\", Bearer realm=\"x\"") << QByteArray("basic")
                                 << QStringLiteral("realm=a, b");
    // On the wire the value reads "say \"hi\"" with backslashes, which are removed in the result.
    // The scope has no quotes at all and is taken as it stands.
    QTest::newRow("escaped quote, token value") << QByteArray("Bearer realm=\"say \\\"hi\\\"\", scope=eas")
                                                << QByteArray("bearer") << QStringLiteral("realm=say \"hi\";scope=eas");
    // The "=" signs that end the token are padding, not the start of a value, and reading must go
    // on to the scheme after it.
    QTest::newRow("after a token68") << QByteArray("Negotiate YIIBhgYGKwYBBQUCoIIBejCC==, Bearer scope=x")
                                     << QByteArray("bearer") << QStringLiteral("scope=x");
    // An empty result means the scheme is there without parameters; "-" in the next row means the
    // scheme is not there at all.
    QTest::newRow("no parameters") << QByteArray("Bearer") << QByteArray("bearer") << QString();
    QTest::newRow("no such scheme") << QByteArray("Basic realm=x, NTLM") << QByteArray("bearer") << QStringLiteral("-");
    // A value whose closing quote is missing runs to the end of the header instead of being
    // dropped.
    QTest::newRow("unclosed quote") << QByteArray("Bearer realm=\"x") << QByteArray("bearer") << QStringLiteral("realm=x");
    QTest::newRow("the first of a name") << QByteArray("Bearer scope=a, scope=b") << QByteArray("bearer")
                                         << QStringLiteral("scope=a");
}

// What a challenge says about where to sign in, read as RFC 7235 writes it.
void TestVelCredentialsCheck::challengeParameters()
{
    QFETCH(QByteArray, challenge);
    QFETCH(QByteArray, scheme);
    QFETCH(QString, parameters);

    // QMap iterates in key order, so the joined text does not depend on the order in the header:
    // realm sent before authorization_uri still comes out after it.
    const QMap<QByteArray, QByteArray> read = VelSignInMethod::challengeParameters(challenge, scheme);
    QStringList pairs;
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        pairs << QString::fromLatin1(it.key() + '=' + it.value());
    // The map is empty both for a scheme without parameters and for a missing scheme. Only the
    // list of schemes tells the two apart.
    const bool present = VelSignInMethod::schemes(challenge).contains(scheme.toLower());
    QCOMPARE(present ? pairs.join(QLatin1Char(';')) : QStringLiteral("-"), parameters);
}

namespace {

// An OPTIONS answer with this status and, unless null, this versions header.
Answer optionsAnswer(int status, const QByteArray &versions)
{
    Answer answer;
    answer.status = status;
    if (!versions.isNull())
        answer.headers.append({"MS-ASProtocolVersions", versions});
    return answer;
}

} // namespace

// Only a success that names the protocol versions confirms; a redirect is
// not followed with the password.
void TestVelCredentialsCheck::outcome()
{
    QFETCH(int, status);
    QFETCH(QByteArray, versions);
    QFETCH(QByteArray, location);
    QFETCH(QByteArray, challenges);
    QFETCH(VelCredentialsCheck::Outcome, outcome);
    QFETCH(int, error);

    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    Answer answer = optionsAnswer(status, versions);
    if (!location.isNull())
        answer.headers.append({"Location", location});
    if (!challenges.isEmpty()) {
        for (const QByteArray &challenge : challenges.split('\n'))
            answer.headers.append({"WWW-Authenticate", challenge});
    }
    server.answer("OPTIONS", answer);
    Settings settings = recordFor(server, QStringLiteral("127.0.0.1"), false);
    const Settings before = settings;

    CertManager::instance()->allowPlainHttp(QStringLiteral("127.0.0.1"));
    PageCheck check(&settings);
    QSignalSpy finished(&check, &VelCredentialsCheck::finished);
    check.start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(settings, before); // reading the record adds nothing to it (an empty "certificate" did)
    QCOMPARE(check.outcome(), outcome);
    QCOMPARE(check.error(), error);
    // Nothing followed. On an NTLM challenge the network layer opens an NTLM
    // handshake of its own, which carries no credentials and goes no further.
    QVERIFY(!server.requests.isEmpty());
    QCOMPARE(server.requests.first().headers.value("authorization").left(6), QByteArray("Basic "));
    for (const auto &request : server.requests.mid(1)) {
        QVERIFY(challenges.contains("NTLM"));
        QVERIFY(request.headers.value("authorization").startsWith("NTLM TlRMTVNTUAAB")); // type 1: flags only
    }
    if (!location.isEmpty())
        QCOMPARE(check.redirect(), check.url().resolved(QUrl(QString::fromLatin1(location))));
}

void TestVelCredentialsCheck::userNameFromTheAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("accepted"); // the user name the server takes
    QTest::addColumn<QByteArrayList>("tried");
    QTest::addColumn<QString>("stored"); // in the record afterwards; null: no check confirmed

    QTest::newRow("the whole address") << QString() << QByteArray("john@example.test")
                                       << QByteArrayList {"john@example.test"} << QStringLiteral("john@example.test");
    // The order matters: the whole address goes first, and the part before the @ is tried only
    // after a 401.
    QTest::newRow("the part before @") << QString() << QByteArray("john")
                                       << QByteArrayList {"john@example.test", "john"} << QStringLiteral("john");
    QTest::newRow("neither") << QString() << QByteArray("someone")
                             << QByteArrayList {"john@example.test", "john"} << QString();
    // A name the user typed is taken at its word, so neither form of the address is tried.
    QTest::newRow("typed: only that") << QStringLiteral("jdoe") << QByteArray("jdoe")
                                      << QByteArrayList {"jdoe"} << QStringLiteral("jdoe");
}

// With no user name typed the server's answer tells which form of the
// address it wants; that one is kept.
void TestVelCredentialsCheck::userNameFromTheAddress()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, accepted);
    QFETCH(QByteArrayList, tried);
    QFETCH(QString, stored);

    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    server.responder = [accepted](const ScriptedHttpServer::Request &request) {
        const QByteArray user = QByteArray::fromBase64(request.headers.value("authorization").mid(6)).split(':').value(0);
        return user == accepted ? activeSync() : ScriptedHttpServer::unauthorized("Basic realm=\"a\"");
    };
    Settings settings = recordFor(server, QStringLiteral("127.0.0.1"), false);
    settings[Key::EmailAddress] = QStringLiteral("john@example.test");
    settings[Key::Username] = typed;
    CertManager::instance()->allowPlainHttp(QStringLiteral("127.0.0.1"));
    PageCheck check(&settings);
    QSignalSpy finished(&check, &VelCredentialsCheck::finished);
    check.start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);
    QByteArrayList users;
    for (const ScriptedHttpServer::Request &request : server.requests)
        users << QByteArray::fromBase64(request.headers.value("authorization").mid(6)).split(':').value(0);
    QCOMPARE(users, tried);
    QCOMPARE(check.outcome(), stored.isNull() ? VelCredentialsCheck::Outcome::CredentialsRefused
                                              : VelCredentialsCheck::Outcome::Confirmed);
    QCOMPARE(settings.value(Key::Username).toString(), stored.isNull() ? typed : stored);
}

// With an OAuth access token: sent as "Bearer" in place of the password,
// only to the host it was issued for, never over plain HTTP or to a
// certificate only the user's exception trusts; a 401 means the token was
// refused, a 403 that the mailbox or device may not use ActiveSync.
void TestVelCredentialsCheck::bearerToken_data()
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<int>("answer"); // the server's status to the right token
    QTest::addColumn<bool>("systemTrust"); // the certificate trusted ahead, not only by the user's answer
    QTest::addColumn<QString>("issuedFor");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("requests");

    const QString here = QStringLiteral("127.0.0.1");
    QTest::newRow("taken") << true << 200 << true << here << int(VelCredentialsCheck::Outcome::Confirmed) << 1;
    QTest::newRow("refused: no second user name tried")
        << true << 401 << true << here << int(VelCredentialsCheck::Outcome::TokenRefused) << 1;
    QTest::newRow("403: not enabled or blocked")
        << true << 403 << true << here << int(VelCredentialsCheck::Outcome::Forbidden) << 1;
    QTest::newRow("plain HTTP, even where the password may go")
        << false << 200 << true << here << int(VelCredentialsCheck::Outcome::PlainHttpRefused) << 0;
    // The same server and token as in the first row. The only difference is that the certificate
    // is accepted by the user's answer, and this must be enough to hold the token back.
    QTest::newRow("a certificate the user accepted: not for a token")
        << true << 200 << false << here << int(VelCredentialsCheck::Outcome::TokenNotSent) << 0;
    QTest::newRow("another host than the token's")
        << true << 200 << true << QStringLiteral("mail.example.test") << int(VelCredentialsCheck::Outcome::TokenNotSent)
        << 0;
}

void TestVelCredentialsCheck::bearerToken()
{
    QFETCH(bool, secure);
    QFETCH(int, answer);
    QFETCH(bool, systemTrust);
    QFETCH(QString, issuedFor);
    QFETCH(int, outcome);
    QFETCH(int, requests);

    // Takes the test certificate as the test says: trusted ahead, or only
    // as the user's answer to a question.
    TestTrust trust(
        [](const QList<QSslError> &errors) {
            for (const QSslError &error : errors) {
                if (error.certificate() != TestData::certificate(QStringLiteral("hosts.pem")))
                    return false;
            }
            return true;
        },
        systemTrust);
    ScriptedHttpServer server(QHostAddress::LocalHost, 0, secure ? TestData::tls(QStringLiteral("hosts.pem")) : QString(),
                              secure ? TestData::tls(QStringLiteral("hosts.key")) : QString());
    server.responder = [answer](const ScriptedHttpServer::Request &request) {
        if (request.headers.value("authorization") != "Bearer token-1" || answer == 401)
            return ScriptedHttpServer::unauthorized("Bearer authorization_uri=\"https://login.example.test/\"");
        if (answer == 403) {
            ScriptedHttpServer::Answer forbidden
                = ServerAnswers::ok("<html><head><title>x</title></head><body><h1>403</h1><p>ActiveSync is disabled "
                                    "for this user.</p></body></html>");
            forbidden.status = 403;
            return forbidden;
        }
        return activeSync();
    };
    Settings settings = recordFor(server, QStringLiteral("127.0.0.1"), secure);
    settings[Key::Username] = QString();
    CertManager::instance()->allowPlainHttp(QStringLiteral("127.0.0.1"));
    PageCheck check(&settings);
    check.setTrust(&trust);
    check.setBearerToken("token-1", issuedFor);
    connect(&check, &VelCredentialsCheck::plainHttpConfirmationNeeded, &check, [&check] { check.confirmPlainHttp(true); });
    QSignalSpy finished(&check, &VelCredentialsCheck::finished);
    check.start();
    QVERIFY(finished.count() == 1 || finished.wait(10000));
    QCOMPARE(int(check.outcome()), outcome);
    QCOMPARE(server.requests.size(), requests);
    if (answer == 403 && requests == 1)
        QCOMPARE(check.serverText(), QStringLiteral("403 ActiveSync is disabled for this user."));
    if (outcome == int(VelCredentialsCheck::Outcome::TokenNotSent))
        QVERIFY(!check.tokenNotSentReason().isEmpty());
    // The token names the user: the record keeps no user name from it.
    QCOMPARE(settings.value(Key::Username).toString(), QString());
}

// No password typed: one request without signing in (over plain HTTP too,
// nothing secret goes), which only tells how the server signs in.
void TestVelCredentialsCheck::withoutPassword_data()
{
    QTest::addColumn<QByteArray>("challenge"); // empty: the server lets anyone in
    QTest::addColumn<VelCredentialsCheck::Outcome>("outcome");

    QTest::newRow("Basic: the password is needed") << QByteArray("Basic realm=\"eas\"")
                                                  << VelCredentialsCheck::Outcome::CredentialsRefused;
    QTest::newRow("Bearer: OAuth") << QByteArray("Bearer authorization_uri=\"https://login.example.test/\"")
                                   << VelCredentialsCheck::Outcome::OAuthRequired;
    QTest::newRow("Basic beside Bearer: the password road") << QByteArray("Bearer, Basic realm=\"eas\"")
                                                           << VelCredentialsCheck::Outcome::CredentialsRefused;
    // The server answers like the confirmed rows of outcome(), but without a password sent that
    // says nothing about the credentials.
    QTest::newRow("let in unasked: proves nothing") << QByteArray() << VelCredentialsCheck::Outcome::CredentialsRefused;
}

void TestVelCredentialsCheck::withoutPassword()
{
    QFETCH(QByteArray, challenge);
    QFETCH(VelCredentialsCheck::Outcome, outcome);

    // Never allowed for plain HTTP, and no one connected to ask.
    ScriptedHttpServer server(QHostAddress(QStringLiteral("127.0.0.6")), 0);
    server.responder = [challenge](const ScriptedHttpServer::Request &) {
        return challenge.isEmpty() ? activeSync() : ScriptedHttpServer::unauthorized(challenge);
    };
    Settings settings = recordFor(server, QStringLiteral("127.0.0.6"), false);
    settings.remove(Key::Username);
    settings[Key::EmailAddress] = QStringLiteral("john@example.test");
    settings[Key::Password] = QString();
    PageCheck check(&settings);
    QSignalSpy finished(&check, &VelCredentialsCheck::finished);
    check.start();
    QVERIFY(finished.count() == 1 || finished.wait(10000));
    QCOMPARE(check.outcome(), outcome);
    QCOMPARE(server.requests.size(), 1); // no second form of the address
    QVERIFY(!server.requests.first().headers.contains("authorization"));
    QVERIFY(!settings.contains(Key::Username));
}

void TestVelCredentialsCheck::bodyNeverEnds_data()
{
    using Outcome = VelCredentialsCheck::Outcome;
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("versions");
    QTest::addColumn<bool>("keepOpen"); // or the server hangs up
    QTest::addColumn<Outcome>("outcome");
    // A 500 cut short gives UnknownServerError, while the complete one in outcome_data() gives
    // InternalServerError.
    QTest::addColumn<int>("error");

    QTest::newRow("200 with versions, held") << 200 << QByteArray("14.1") << true << Outcome::Confirmed << 0;
    // Here the connection closes in the middle of the body. The headers that came before are
    // enough to confirm, just as when it is held open.
    QTest::newRow("200 with versions, hung up") << 200 << QByteArray("14.1") << false << Outcome::Confirmed << 0;
    QTest::newRow("200 without versions, held") << 200 << QByteArray() << true << Outcome::NotActiveSync << 3;
    // (Qt shows a 401 only once its body has been read: one that never ends
    // stays unseen, and ends as no answer.)
    QTest::newRow("500, held") << 500 << QByteArray("14.1") << true << Outcome::HttpError
                               << int(QNetworkReply::UnknownServerError);
}

// The status and headers came, then a chunk that never ends: the verdict is
// what they say, not that the server did not answer.
void TestVelCredentialsCheck::bodyNeverEnds()
{
    QFETCH(int, status);
    QFETCH(QByteArray, versions);
    QFETCH(bool, keepOpen);
    QFETCH(VelCredentialsCheck::Outcome, outcome);
    QFETCH(int, error);

    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    Answer answer = optionsAnswer(status, versions);
    answer.chunked = true;
    answer.body = "fffffff\r\nhello"; // 268 MB announced, 5 bytes sent
    answer.keepOpen = keepOpen;
    server.answer("OPTIONS", answer);
    Settings settings = recordFor(server, QStringLiteral("127.0.0.1"), false);

    CertManager::instance()->allowPlainHttp(QStringLiteral("127.0.0.1"));
    PageCheck check(&settings);
    check.setTimeoutMs(1000); // a held answer is judged when it passes
    QSignalSpy finished(&check, &VelCredentialsCheck::finished);
    check.start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(check.outcome(), outcome);
    QCOMPARE(check.error(), error);
    QCOMPARE(check.httpStatus(), status);
}

// The reply asked about must outlive the question, whatever ends it meanwhile.
void TestVelCredentialsCheck::certificateQuestionAnsweredLate()
{
    QFETCH(bool, cancel);
    QFETCH(QString, certificate);

    ScriptedHttpServer server(QHostAddress::LocalHost, 0, TestData::tls(certificate + QStringLiteral(".pem")),
                              TestData::tls(certificate + QStringLiteral(".key")));
    server.answer("OPTIONS", activeSync());
    Settings settings = recordFor(server, QStringLiteral("127.0.0.1"), true);

    PageCheck check(&settings);
    QSignalSpy sent(&check, &VelCredentialsCheck::requestSent);
    QSignalSpy finished(&check, &VelCredentialsCheck::finished);

    bool answeredLate = false;
    CertificateQuestions questions(
        CertificateQuestions::Accept,
        [&](QObject *) {
            if (cancel)
                check.cancel();
            else
                check.setTimeoutMs(200); // passes while the question is open
        },
        // Answered once the time-out has passed (handled at once, it has resent).
        [&] {
            if (!cancel && sent.count() < 2 && check.isAwaitingAnswer())
                return false;
            answeredLate = true;
            check.setTimeoutMs(20000);
            return true;
        });
    check.start();
    if (cancel) {
        QTRY_VERIFY_WITH_TIMEOUT(answeredLate, 20000);
        QTRY_VERIFY(check.network()->findChildren<QNetworkReply *>().isEmpty());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(sent.count(), 1);
    } else {
        QVERIFY(finished.wait(20000));
        QVERIFY(answeredLate);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 0); // the retry went through
        QCOMPARE(sent.count(), 2);
    }
    QCOMPARE(questions.count(), 1);
    QCOMPARE(CertManager::instance()->deferredCount(), 0);
}

// A check whose owner handed it no trust asks no one: a certificate that is
// not trusted already is refused, and the password is not sent.
void TestVelCredentialsCheck::untrustedWithoutATrust()
{
    ScriptedHttpServer server(QHostAddress::LocalHost, 0, TestData::tls(QStringLiteral("selfsigned.pem")),
                              TestData::tls(QStringLiteral("selfsigned.key")));
    server.answer("OPTIONS", activeSync());
    Settings settings = recordFor(server, QStringLiteral("127.0.0.1"), true);

    VelCredentialsCheck check(&settings);
    QSignalSpy finished(&check, &VelCredentialsCheck::finished);
    CertificateQuestions questions(CertificateQuestions::Accept);
    check.start();
    QVERIFY(finished.wait(20000));
    QCOMPARE(check.outcome(), VelCredentialsCheck::Outcome::TlsFailed);
    QCOMPARE(questions.count(), 0);
    QVERIFY(server.requests.isEmpty());
}

// Supplies main() with an application object, whose event loop the waits above depend on. The moc
// include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestVelCredentialsCheck)
#include "tst_velcredentialscheck.moc"
