// SPDX-License-Identifier: LGPL-2.1-or-later
// OAuth 2.0's rules on their own: no network, no run.
#include <oauthprotocol.h>

#include <tuple>
#include <QtTest>

using namespace OAuthProtocol;
using Kind = TokenResponse::Kind;

// Checks the pure functions behind an OAuth sign-in with literal input: finding the endpoints,
// asking for a device code and polling with it, reading token answers, judging a refresh, building
// request bodies and the browser's address, and reading the redirect. Answers go in as raw bytes
// and come out as small result types whose kind tells what happened, and later steps such as
// errorDetails and isTransient take the result of readTokenResponse. The time is passed in where
// it matters, so nothing depends on the clock. The tests share no state, and those with a _data
// slot run once per row of its table.
class TestOAuthProtocol : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void discoveryUrl_data();
    void discoveryUrl();
    void discoveryCandidates_data();
    void discoveryCandidates();
    void likelyIssuer_data();
    void likelyIssuer();
    void readDiscovery_data();
    void readDiscovery();
    void deviceAuthorization_data();
    void deviceAuthorization();
    void pollSchedule();
    void tokenResponse_data();
    void tokenResponse();
    void errorDetails_data();
    void errorDetails();
    void expiresIn_data();
    void expiresIn();
    void refreshVerdict_data();
    void refreshVerdict();
    void transient_data();
    void transient();
    void idToken_data();
    void idToken();
    void formBody_data();
    void formBody();
    void pkce();
    void authorizationUrl();
    void redirect_data();
    void redirect();
};

void TestOAuthProtocol::discoveryUrl_data()
{
    QTest::addColumn<QString>("authority");
    QTest::addColumn<QString>("url"); // empty: not asked

    // The well-known part is appended to the issuer's whole path, so the tenant stays in the
    // address.
    QTest::newRow("tenant path") << QStringLiteral("https://login.example.test/common/v2.0")
                                 << QStringLiteral("https://login.example.test/common/v2.0/.well-known/openid-configuration");
    // The slash at the end must not be doubled when the well-known part is added.
    QTest::newRow("trailing slash") << QStringLiteral("https://login.example.test/")
                                    << QStringLiteral("https://login.example.test/.well-known/openid-configuration");
    QTest::newRow("a port") << QStringLiteral("https://auth.example.test:4593/api/oidc")
                            << QStringLiteral("https://auth.example.test:4593/api/oidc/.well-known/openid-configuration");
    // This row and the two after it are refused: the function returns an empty URL, whose
    // toString() is the empty string expected here.
    QTest::newRow("plain http") << QStringLiteral("http://login.example.test/") << QString();
    QTest::newRow("user information") << QStringLiteral("https://u:p@login.example.test/") << QString();
    QTest::newRow("a query") << QStringLiteral("https://login.example.test/?x=1") << QString();
}

void TestOAuthProtocol::discoveryUrl()
{
    QFETCH(QString, authority);
    QFETCH(QString, url);
    QCOMPARE(OAuthProtocol::discoveryUrl(QUrl(authority)).toString(), url);
}

// Where the configuration is looked for when a challenge names an
// authorization endpoint rather than an issuer.
void TestOAuthProtocol::discoveryCandidates_data()
{
    // Only the paths are listed, in the order in which they are to be tried. The runner checks the
    // host separately.
    QTest::addColumn<QString>("authority");
    QTest::addColumn<QStringList>("candidates");
    const QString wk = QStringLiteral("/.well-known/openid-configuration");
    const QString as = QStringLiteral("/.well-known/oauth-authorization-server");
    // The full path is tried once, with the suffix behind it. Then one segment at a time is
    // dropped, and each shorter path gives three addresses: the suffix behind it, and both
    // well-known names in front of it. The bare root comes last and once, which makes 1 + 3 + 3 +
    // 1 = 8 here.
    QTest::newRow("hosted: /common/oauth2/authorize")
        << QStringLiteral("https://login.example.test/common/oauth2/authorize")
        << QStringList {QStringLiteral("/common/oauth2/authorize") + wk, QStringLiteral("/common/oauth2") + wk,
                        wk + QStringLiteral("/common/oauth2"), as + QStringLiteral("/common/oauth2"),
                        QStringLiteral("/common") + wk, wk + QStringLiteral("/common"), as + QStringLiteral("/common"),
                        wk};
    QTest::newRow("on premises: /adfs/oauth2/authorize")
        << QStringLiteral("https://sts.example.test/adfs/oauth2/authorize")
        << QStringList {QStringLiteral("/adfs/oauth2/authorize") + wk, QStringLiteral("/adfs/oauth2") + wk,
                        wk + QStringLiteral("/adfs/oauth2"), as + QStringLiteral("/adfs/oauth2"),
                        QStringLiteral("/adfs") + wk, wk + QStringLiteral("/adfs"), as + QStringLiteral("/adfs"), wk};
    // Without a path there is nothing to shorten, so the root is the only candidate.
    QTest::newRow("an issuer at the root") << QStringLiteral("https://login.example.test") << QStringList {wk};
    // The empty list is not the expected result: the runner knows this row by its name and checks
    // only the number of candidates.
    QTest::newRow("deep: bounded") << QStringLiteral("https://a.test/1/2/3/4/5/6/7") << QStringList();
    // For an address that is not https the result is an empty list, not a list of https guesses.
    QTest::newRow("plain http: none") << QStringLiteral("http://login.example.test/a/authorize") << QStringList();
}

void TestOAuthProtocol::discoveryCandidates()
{
    QFETCH(QString, authority);
    QFETCH(QStringList, candidates);
    const QList<QUrl> found = OAuthProtocol::discoveryCandidates(QUrl(authority));
    // The bound holds for each row, so a long path in a challenge cannot cause an unlimited number
    // of requests.
    QVERIFY(found.size() <= OAuthProtocol::MaxDiscoveryCandidates);
    for (const QUrl &url : found) // never another host
        QCOMPARE(url.host(), QUrl(authority).host());
    // The comparison uses the row's name, so renaming the row in the table without changing it
    // here would send it on to the list comparison below, where it fails.
    if (qstrcmp(QTest::currentDataTag(), "deep: bounded") == 0) {
        QCOMPARE(found.size(), OAuthProtocol::MaxDiscoveryCandidates);
        return;
    }
    QStringList paths;
    for (const QUrl &url : found)
        paths << url.path();
    QCOMPARE(paths, candidates);
}

void TestOAuthProtocol::likelyIssuer_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("issuer");
    // Two segments go, "oauth2" and "authorize", and what stands before them is the issuer.
    QTest::newRow("hosted v1") << QStringLiteral("https://login.example.test/common/oauth2/authorize")
                               << QStringLiteral("https://login.example.test/common");
    // The version stands between the two dropped segments and has to survive:
    // /common/oauth2/v2.0/authorize becomes /common/v2.0.
    QTest::newRow("hosted v2") << QStringLiteral("https://login.example.test/common/oauth2/v2.0/authorize")
                               << QStringLiteral("https://login.example.test/common/v2.0");
    QTest::newRow("ADFS") << QStringLiteral("https://sts.example.test/adfs/oauth2/authorize")
                          << QStringLiteral("https://sts.example.test/adfs");
    // There is no "oauth2" segment here, so only the last one, "auth", is dropped.
    QTest::newRow("glewlwyd") << QStringLiteral("https://login.example.test/api/oidc/auth")
                              << QStringLiteral("https://login.example.test/api/oidc");
    // A path that does not end like an authorization endpoint comes back unchanged.
    QTest::newRow("an issuer already") << QStringLiteral("https://login.example.test/api/oidc")
                                       << QStringLiteral("https://login.example.test/api/oidc");
}

void TestOAuthProtocol::likelyIssuer()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, issuer);
    QCOMPARE(OAuthProtocol::likelyIssuer(QUrl(endpoint)).toString(), issuer);
}

void TestOAuthProtocol::readDiscovery_data()
{
    // In the three columns after the document, an empty string means that the endpoint is missing
    // or was not accepted.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("authorization");

    const QByteArray good = R"({"issuer":"https://login.example.test/t/v2.0",
        "authorization_endpoint":"https://login.example.test/t/oauth2/v2.0/authorize",
        "device_authorization_endpoint":"https://login.example.test/t/oauth2/v2.0/devicecode",
        "token_endpoint":"https://login.example.test/t/oauth2/v2.0/token"})";
    QTest::newRow("all three") << good << QStringLiteral("https://login.example.test/t/oauth2/v2.0/devicecode")
                               << QStringLiteral("https://login.example.test/t/oauth2/v2.0/token")
                               << QStringLiteral("https://login.example.test/t/oauth2/v2.0/authorize");
    // Endpoints are judged one by one: the token endpoint on a foreign host is dropped, while the
    // device endpoint of the same document stays.
    QTest::newRow("another host's token endpoint")
        << QByteArray(R"({"device_authorization_endpoint":"https://login.example.test/d",
                          "token_endpoint":"https://evil.test/token"})")
        << QStringLiteral("https://login.example.test/d") << QString() << QString();
    QTest::newRow("plain http") << QByteArray(R"({"token_endpoint":"http://login.example.test/token"})") << QString()
                                << QString() << QString();
    // The host is the same, but 8443 is not the issuer's port, and that is enough to drop the
    // endpoint.
    QTest::newRow("another port") << QByteArray(R"({"token_endpoint":"https://login.example.test:8443/token"})")
                                  << QString() << QString() << QString();
    QTest::newRow("not JSON") << QByteArray("<html/>") << QString() << QString() << QString();
}

void TestOAuthProtocol::readDiscovery()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, device);
    QFETCH(QString, token);
    QFETCH(QString, authorization);
    QString why;
    // The URL passed here is the issuer that the document was asked of. Scheme, host and port of
    // each endpoint are measured against it.
    const Endpoints endpoints =
        OAuthProtocol::readDiscovery(document, QUrl(QStringLiteral("https://login.example.test/t/v2.0")), &why);
    QCOMPARE(endpoints.device.toString(), device);
    QCOMPARE(endpoints.token.toString(), token);
    QCOMPARE(endpoints.authorization.toString(), authorization);
    // The reason is empty exactly when all three endpoints were accepted, so a document that is
    // only partly usable gives a reason too.
    QCOMPARE(why.isEmpty(), !device.isEmpty() && !token.isEmpty() && !authorization.isEmpty());
}

void TestOAuthProtocol::deviceAuthorization_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("valid");
    // The interval after reading, not as sent: a valid answer gives at least 5, a refused one
    // gives 0.
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("complete");

    QTest::newRow("as the RFC shows")
        << QByteArray(R"({"device_code":"GmRhmhcxhwAzkoEqiMEg_DnyEysNkuNhszIySk9eS","user_code":"WDJB-MJHT",
                          "verification_uri":"https://example.test/device",
                          "verification_uri_complete":"https://example.test/device?user_code=WDJB-MJHT",
                          "expires_in":1800,"interval":5})")
        << true << 5 << QStringLiteral("https://example.test/device?user_code=WDJB-MJHT");
    // The server's interval of 1 is raised to 5. A missing one, as in the next row, gives 5 as
    // well.
    QTest::newRow("interval below five, no complete address")
        << QByteArray(R"({"device_code":"d","user_code":"U","verification_uri":"https://example.test/device",
                          "expires_in":900,"interval":1})")
        << true << 5 << QString();
    QTest::newRow("no interval") << QByteArray(R"({"device_code":"d","user_code":"U",
                                     "verification_uri":"https://example.test/device","expires_in":900})")
                                 << true << 5 << QString();
    // The user is sent to this address, so without https the whole answer is refused.
    QTest::newRow("plain http address")
        << QByteArray(R"({"device_code":"d","user_code":"U","verification_uri":"http://example.test/device",
                          "expires_in":900})")
        << false << 0 << QString();
    // The complete address is optional: an unusable one is dropped and the answer stays valid,
    // because the user can still type the code at the plain address.
    QTest::newRow("a javascript address only as the complete one")
        << QByteArray(R"({"device_code":"d","user_code":"U","verification_uri":"https://example.test/device",
                          "verification_uri_complete":"javascript:void","expires_in":900,"interval":10})")
        << true << 10 << QString();
    // Without expires_in there would be no end to the polling, so the answer does not count as
    // valid.
    QTest::newRow("no lifetime") << QByteArray(R"({"device_code":"d","user_code":"U",
                                     "verification_uri":"https://example.test/device"})")
                                 << false << 0 << QString();
}

void TestOAuthProtocol::deviceAuthorization()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, valid);
    QFETCH(int, interval);
    QFETCH(QString, complete);
    const DeviceAuthorization authorization = readDeviceAuthorization(answer);
    QCOMPARE(authorization.isValid(), valid);
    QCOMPARE(authorization.intervalSeconds, interval);
    // A dropped or missing complete address is an empty URL and compares equal to the empty string
    // of its row.
    QCOMPARE(authorization.verificationComplete.toString(), complete);
}

// Never closer than five seconds, five more after each slow_down, no poll
// once the code has expired.
void TestOAuthProtocol::pollSchedule()
{
    DeviceAuthorization authorization;
    // The structure is filled by hand, past readDeviceAuthorization, so this shows that
    // PollSchedule applies the lower limit of five itself.
    authorization.intervalSeconds = 0; // a server that says nothing
    authorization.expiresInSeconds = 30;
    PollSchedule schedule(authorization);
    QCOMPARE(schedule.intervalSeconds(), 5);
    schedule.slowDown();
    schedule.slowDown();
    // 5 + 5 + 5 = 15: the extra seconds add up and do not replace each other.
    QCOMPARE(schedule.intervalSeconds(), 15);
    // The limit is exclusive: with a lifetime of 30 seconds, second 29 still allows a poll and
    // second 30 does not.
    QVERIFY(schedule.mayPollAt(29));
    QVERIFY(!schedule.mayPollAt(30));
}

void TestOAuthProtocol::tokenResponse_data()
{
    QTest::addColumn<QByteArray>("answer");
    // The kind is kept as an int, so the enum needs no metatype declaration to go into a test
    // column. The runner casts it in the same way.
    QTest::addColumn<int>("kind");

    QTest::newRow("tokens") << QByteArray(R"({"token_type":"Bearer","access_token":"a","refresh_token":"r",
                                              "expires_in":3599})")
                            << int(Kind::Tokens);
    // The token type is compared without regard to case. Another type, or none, makes the answer
    // malformed even though it holds a token.
    QTest::newRow("type in lower case") << QByteArray(R"({"token_type":"bearer","access_token":"a"})") << int(Kind::Tokens);
    QTest::newRow("not Bearer") << QByteArray(R"({"token_type":"mac","access_token":"a"})") << int(Kind::Malformed);
    QTest::newRow("no type") << QByteArray(R"({"access_token":"a"})") << int(Kind::Malformed);
    QTest::newRow("an empty token") << QByteArray(R"({"token_type":"Bearer","access_token":""})") << int(Kind::Malformed);
    // One byte over the limit: the answer is valid JSON with the right type, so only the token's
    // length can get it refused.
    QTest::newRow("a huge token") << QByteArray(R"({"token_type":"Bearer","access_token":")")
                                         + QByteArray(MaxTokenBytes + 1, 'a') + QByteArray(R"("})")
                                  << int(Kind::Malformed);
    // Each pair gives an error word and the kind it must map to. A word that is not known, such as
    // the last one, counts as malformed and not as a reason to try later.
    for (const auto &error : {std::make_pair("authorization_pending", Kind::Pending),
                              std::make_pair("slow_down", Kind::SlowDown),
                              std::make_pair("access_denied", Kind::Denied),
                              std::make_pair("expired_token", Kind::Expired),
                              std::make_pair("invalid_client", Kind::InvalidClient),
                              std::make_pair("invalid_scope", Kind::InvalidScope),
                              std::make_pair("invalid_grant", Kind::InvalidGrant),
                              // Microsoft's words beside the RFCs'.
                              std::make_pair("authorization_declined", Kind::Denied),
                              std::make_pair("bad_verification_code", Kind::BadCode),
                              std::make_pair("interaction_required", Kind::NeedsApproval),
                              std::make_pair("consent_required", Kind::NeedsApproval),
                              std::make_pair("temporarily_unavailable", Kind::TryLater),
                              std::make_pair("server_error", Kind::TryLater),
                              std::make_pair("something_new", Kind::Malformed)}) {
        // The word serves as the row's name too. It goes through "%s" because addRow() takes a
        // format string.
        QTest::addRow("%s", error.first) << QByteArray(R"({"error":")") + error.first + R"("})" << int(error.second);
    }
    // The AADSTS number in the description says more than the word before it.
    for (const auto &aadsts : {std::make_tuple("invalid_grant", 53003, Kind::Blocked),
                               std::make_tuple("invalid_grant", 65001, Kind::NeedsApproval),
                               std::make_tuple("invalid_client", 7000218, Kind::InvalidClient),
                               std::make_tuple("unauthorized_client", 700016, Kind::InvalidClient),
                               std::make_tuple("invalid_request", 50020, Kind::PersonalAccount),
                               std::make_tuple("invalid_grant", 50126, Kind::InvalidGrant)}) {
        // The number is part of the row's name because the word repeats. In the raw string, \r\n
        // are JSON escapes and not line breaks, so the JSON stays valid and the parser produces
        // the breaks.
        QTest::addRow("%s AADSTS%d", std::get<0>(aadsts), std::get<1>(aadsts))
            << QByteArray(R"({"error":")") + std::get<0>(aadsts) + R"(","error_description":"AADSTS)"
                   + QByteArray::number(std::get<1>(aadsts))
                   + R"(: Something. Trace ID: 0a1b\r\nCorrelation ID: 2c3d\r\nTimestamp: 2026-12-14 10:00:00Z"})"
            << int(std::get<2>(aadsts));
    }
    QTest::newRow("not JSON") << QByteArray("<html/>") << int(Kind::Malformed);
    // An empty body, as after a failed connection, is an ordinary input for the reader and gives
    // Malformed.
    QTest::newRow("empty") << QByteArray() << int(Kind::Malformed);
}

void TestOAuthProtocol::tokenResponse()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, kind);
    const TokenResponse response = readTokenResponse(answer);
    QCOMPARE(int(response.kind), kind);
    if (response.kind == Kind::Tokens) {
        // Each row that expects tokens uses "a" as its access token, and a new one must do the
        // same.
        QCOMPARE(response.accessToken, QByteArray("a"));
        QVERIFY(response.error.isEmpty());
    } else {
        QVERIFY(response.accessToken.isEmpty()); // nothing of a refused answer is kept
        // There is an error text even when the answer named none, as with HTML or an empty body,
        // so a caller has something to show.
        QVERIFY(!response.error.isEmpty());
    }
}

// What the administrator is shown: the code, and a number's meaning.
void TestOAuthProtocol::errorDetails_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("details");
    QTest::newRow("RFC word only") << QByteArray(R"({"error":"access_denied"})") << QStringLiteral("access_denied");
    // A known number brings an explanation of its own. The server's sentence after the colon is
    // not passed on.
    QTest::newRow("known AADSTS")
        << QByteArray(R"({"error":"invalid_client","error_description":"AADSTS7000218: The request body must contain 'client_assertion'."})")
        << QStringLiteral("invalid_client (AADSTS7000218: the app registration does not allow public client flows)");
    // Without an explanation the bare number is still shown, so that it can be looked up.
    QTest::newRow("unknown AADSTS kept")
        << QByteArray(R"({"error":"invalid_grant","error_description":"AADSTS50126: Error validating credentials."})")
        << QStringLiteral("invalid_grant (AADSTS50126)");
    // The number counts only where AADSTS starts a word. After the "x" it is ignored, and only the
    // error word remains.
    QTest::newRow("AADSTS inside a word is none")
        << QByteArray(R"({"error":"invalid_grant","error_description":"xAADSTS53003"})") << QStringLiteral("invalid_grant");
}

void TestOAuthProtocol::errorDetails()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, details);
    // The details are taken from the response already read, not from the raw answer, so
    // readTokenResponse has to keep the number for this.
    QCOMPARE(OAuthProtocol::errorDetails(readTokenResponse(answer)), details);
}

void TestOAuthProtocol::expiresIn_data()
{
    // A piece of raw JSON, quotes included: "\"3599\"" stands for a string in the document and
    // "3599" for a number.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("seconds");
    QTest::newRow("a number") << QByteArray("3599") << 3599;
    QTest::newRow("a numeric string") << QByteArray("\"3599\"") << 3599;
    QTest::newRow("a string with spaces") << QByteArray("\" 60 \"") << 60;
    // A lifetime that cannot be read becomes 0, and so does a negative one. The answer itself is
    // not refused.
    QTest::newRow("not a number") << QByteArray("\"soon\"") << 0;
    QTest::newRow("negative") << QByteArray("-5") << 0;
}

void TestOAuthProtocol::expiresIn()
{
    QFETCH(QByteArray, value);
    QFETCH(int, seconds);
    // The value is spliced in unquoted, so the row alone decides whether the document holds a
    // number or a string.
    const TokenResponse response
        = readTokenResponse(R"({"token_type":"Bearer","access_token":"a","expires_in":)" + value + "}");
    // The tokens must stay usable when the lifetime beside them is not.
    QCOMPARE(response.kind, Kind::Tokens);
    QCOMPARE(response.expiresInSeconds, seconds);
    // The same value goes through the other reader, so both have to accept the same ways of
    // writing a lifetime.
    const OAuthProtocol::DeviceAuthorization authorization = OAuthProtocol::readDeviceAuthorization(
        R"({"device_code":"d","user_code":"U","verification_uri":"https://a.test/d","interval":)" + value
        + R"(,"expires_in":)" + value + "}");
    QCOMPARE(authorization.expiresInSeconds, seconds);
}

// A refresh: what the token endpoint's answer does to the grant.
void TestOAuthProtocol::refreshVerdict_data()
{
    using Verdict = OAuthProtocol::RefreshVerdict::Kind;
    // Status, failure flag, body and Retry-After header are what a finished request leaves behind.
    // The verdict says whether there are new tokens, the grant is lost, or the same grant may be
    // tried again.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("connectionFailed");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("retryAfter");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("retryAfterSeconds");
    const QByteArray tokens = R"({"token_type":"Bearer","access_token":"a","refresh_token":"r","expires_in":3600})";
    QTest::newRow("new tokens") << 200 << false << tokens << QByteArray() << int(Verdict::Tokens) << 0;
    // The grant is given up only for a clear word from the token endpoint. GrantGone must not come
    // from a passing fault, since the user would have to sign in again.
    QTest::newRow("invalid_grant: gone") << 400 << false << QByteArray(R"({"error":"invalid_grant"})") << QByteArray()
                                         << int(Verdict::GrantGone) << 0;
    QTest::newRow("invalid_client: gone") << 401 << false << QByteArray(R"({"error":"invalid_client"})")
                                          << QByteArray() << int(Verdict::GrantGone) << 0;
    QTest::newRow("AADSTS50173 (password changed): gone")
        << 400 << false << QByteArray(R"({"error":"invalid_grant","error_description":"AADSTS50173: The grant is no longer valid."})")
        << QByteArray() << int(Verdict::GrantGone) << 0;
    QTest::newRow("429 with Retry-After") << 429 << false << QByteArray(R"({"error":"too_many_requests"})")
                                          << QByteArray("120") << int(Verdict::TryLater) << 120;
    QTest::newRow("408") << 408 << false << QByteArray() << QByteArray() << int(Verdict::TryLater) << 0;
    // The status 400 alone says nothing about the grant. invalid_request leaves it in place,
    // although it comes with the same status as invalid_grant.
    QTest::newRow("400 invalid_request") << 400 << false << QByteArray(R"({"error":"invalid_request"})")
                                         << QByteArray() << int(Verdict::TryLater) << 0;
    QTest::newRow("400 temporarily_unavailable")
        << 400 << false << QByteArray(R"({"error":"temporarily_unavailable"})") << QByteArray()
        << int(Verdict::TryLater) << 0;
    // The page does not come from the token endpoint's protocol, so it must not cost the user the
    // grant.
    QTest::newRow("a proxy's 403 page") << 403 << false << QByteArray("<html><body>Forbidden</body></html>")
                                        << QByteArray() << int(Verdict::TryLater) << 0;
    // The header may hold a date instead of seconds. The runner's clock stands at 10:00:00 UTC, so
    // 10:01:00 gives 60.
    QTest::newRow("503 with an HTTP date") << 503 << false << QByteArray() << QByteArray("Mon, 14 Dec 2026 10:01:00 GMT")
                                           << int(Verdict::TryLater) << 60;
    // No answer arrived at all: the status is 0 and only the flag tells of the failure.
    QTest::newRow("a reset") << 0 << true << QByteArray() << QByteArray() << int(Verdict::TryLater) << 0;
    // Status 200 is not enough. The body is read like any token answer, and the wrong token type
    // leaves nothing to use.
    QTest::newRow("200 without a usable token") << 200 << false << QByteArray(R"({"token_type":"mac","access_token":"a"})")
                                                << QByteArray() << int(Verdict::TryLater) << 0;
    // 31536000 seconds are cut to 86400, so a single header cannot put off the refresh for longer
    // than a day.
    QTest::newRow("a Retry-After of a year is a day") << 503 << false << QByteArray() << QByteArray("31536000")
                                                      << int(Verdict::TryLater) << 86400;
    // A date before the runner's clock gives 0 and not a negative wait.
    QTest::newRow("a date past") << 503 << false << QByteArray() << QByteArray("Sun, 13 Dec 2026 10:00:00 GMT")
                                 << int(Verdict::TryLater) << 0;
}

void TestOAuthProtocol::refreshVerdict()
{
    QFETCH(int, status);
    QFETCH(bool, connectionFailed);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, retryAfter);
    QFETCH(int, verdict);
    QFETCH(int, retryAfterSeconds);
    // A fixed time makes the rows with dates repeatable. If it changes, their headers have to
    // change with it.
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
    const OAuthProtocol::RefreshVerdict result
        = OAuthProtocol::refreshVerdict(status, connectionFailed, body, retryAfter, now);
    QCOMPARE(int(result.kind), verdict);
    QCOMPARE(result.retryAfterSeconds, retryAfterSeconds);
    if (result.kind != OAuthProtocol::RefreshVerdict::Kind::Tokens)
        QVERIFY(!result.reason.isEmpty());
    // The reason names the wait that applies after the limit, so the row with a year must mention
    // 86400.
    if (retryAfterSeconds > 0)
        QVERIFY2(result.reason.contains(QString::number(retryAfterSeconds)), qPrintable(result.reason));
}

// Polling goes on through these; a verdict ends it.
void TestOAuthProtocol::transient_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("connectionFailed");
    QTest::addColumn<bool>("untrusted");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("transient");
    // This row and the next differ only in the untrusted flag. A broken connection may recover by
    // itself, while a certificate that is not trusted will not improve by polling on.
    QTest::newRow("a reset") << 0 << true << false << QByteArray() << true;
    QTest::newRow("an untrusted certificate") << 0 << true << true << QByteArray() << false;
    // The status decides here: a 503 is transient although its body holds an error word that the
    // reader does not know.
    QTest::newRow("503") << 503 << false << false << QByteArray(R"({"error":"x"})") << true;
    QTest::newRow("429") << 429 << false << false << QByteArray() << true;
    // HTML under a 400 reads as Malformed, yet it counts as transient, since it is no answer of
    // the OAuth protocol.
    QTest::newRow("400 HTML") << 400 << false << false << QByteArray("<html/>") << true;
    QTest::newRow("temporarily_unavailable") << 400 << false << false
                                             << QByteArray(R"({"error":"temporarily_unavailable"})") << true;
    // False does not mean that the sign-in has failed. The answer has its own kind, Pending, and
    // is to be handled by that kind and not as a disturbance.
    QTest::newRow("pending") << 400 << false << false << QByteArray(R"({"error":"authorization_pending"})") << false;
    QTest::newRow("denied") << 400 << false << false << QByteArray(R"({"error":"access_denied"})") << false;
}

void TestOAuthProtocol::transient()
{
    QFETCH(int, status);
    QFETCH(bool, connectionFailed);
    QFETCH(bool, untrusted);
    QFETCH(QByteArray, body);
    QFETCH(bool, transient);
    // The body is read even when it is empty after a failed connection. The flags then have to
    // outweigh the Malformed result.
    QCOMPARE(OAuthProtocol::isTransient(status, connectionFailed, untrusted, readTokenResponse(body)), transient);
}

void TestOAuthProtocol::formBody_data()
{
    // The bodies are built while the table is filled, so the runner has only two byte arrays to
    // compare.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("device authorization: the scopes' space encoded")
        << OAuthProtocol::deviceAuthorizationBody(QStringLiteral("app-1"), QStringLiteral("EAS.AccessAsUser.All offline_access"))
        << QByteArray("client_id=app-1&scope=EAS.AccessAsUser.All%20offline_access");
    // Each of these characters has a meaning in a form body: a bare '+' would be read as a space,
    // and '&' would start a new field. So a+b/c=d&e has to become a%2Bb%2Fc%3Dd%26e.
    QTest::newRow("device token: '+', '/', '=' and '&' of a code stay themselves")
        << OAuthProtocol::deviceTokenBody(QStringLiteral("app-1"), "a+b/c=d&e")
        << QByteArray("grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Adevice_code&device_code=a%2Bb%2Fc%3Dd%26e"
                      "&client_id=app-1");
    QTest::newRow("refresh: with the scopes, as hosted Exchange demands")
        << OAuthProtocol::refreshBody(QStringLiteral("app-1"), "r+1", QStringLiteral("offline_access EAS.AccessAsUser.All"))
        << QByteArray("grant_type=refresh_token&refresh_token=r%2B1&client_id=app-1&scope=offline_access%20EAS.AccessAsUser.All");
    // Text is turned into UTF-8 before it is encoded, so one letter gives two escaped bytes. An
    // empty scope is still sent as a field.
    QTest::newRow("a client id beyond ASCII") << OAuthProtocol::deviceAuthorizationBody(QStringLiteral("ü"), QString())
                                              << QByteArray("client_id=%C3%BC&scope=");
    // The third argument is optional. The rows above leave it out, and their bodies then have no
    // login_hint field at all.
    QTest::newRow("device authorization with the typed address as login_hint")
        << OAuthProtocol::deviceAuthorizationBody(QStringLiteral("app-1"), QStringLiteral("openid"),
                                                  QStringLiteral("john+eas@example.test"))
        << QByteArray("client_id=app-1&scope=openid&login_hint=john%2Beas%40example.test");
}

// Who signed in, from the ID token; and the OpenID scopes a sign-in adds.
void TestOAuthProtocol::idToken_data()
{
    QTest::addColumn<QByteArray>("claims");
    QTest::addColumn<QString>("user");
    // When several claims name the user, preferred_username wins over email.
    QTest::newRow("preferred_username first") << QByteArray(R"({"preferred_username":"john@example.test","email":"j@x.test"})")
                                              << QStringLiteral("john@example.test");
    QTest::newRow("email") << QByteArray(R"({"email":"john@example.test"})") << QStringLiteral("john@example.test");
    QTest::newRow("upn (on premises)") << QByteArray(R"({"upn":"john@corp.example.test"})")
                                       << QStringLiteral("john@corp.example.test");
    // The sub claim is an identifier and not an address, so it is not used in place of a name.
    QTest::newRow("none named") << QByteArray(R"({"sub":"1"})") << QString();
    QTest::newRow("not JSON") << QByteArray("x") << QString();
}

void TestOAuthProtocol::idToken()
{
    QFETCH(QByteArray, claims);
    QFETCH(QString, user);
    // The claims travel as the middle of three parts joined by dots, in base64url without padding.
    // The outer parts are the same for each row, so only the claims can change the result.
    const QByteArray idToken = "eyJhbGciOiJSUzI1NiJ9."
        + claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + ".c2lnbmF0dXJl";
    QCOMPARE(OAuthProtocol::idTokenUser(idToken), user);
    // Bare JSON must give no user. The claims of the first row contain two dots and so fall into
    // three parts as well, which means that counting parts is not enough.
    QCOMPARE(OAuthProtocol::idTokenUser(claims), QString()); // no JWT
    // Scopes that are missing go in front, in the order openid, email, profile. One that is
    // already there is neither repeated nor moved, as the next check shows with openid.
    QCOMPARE(OAuthProtocol::signInScope(QStringLiteral("offline_access EAS.AccessAsUser.All")),
             QStringLiteral("openid email profile offline_access EAS.AccessAsUser.All"));
    QCOMPARE(OAuthProtocol::signInScope(QStringLiteral("openid x")), QStringLiteral("email profile openid x"));
}

void TestOAuthProtocol::formBody()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    QCOMPARE(body, expected);
}

// RFC 7636, appendix B.
void TestOAuthProtocol::pkce()
{
    // fromRawData() does not copy the bytes, which is fine for a literal that lives as long as the
    // program. The length has to be given and must match it.
    const QByteArray random = QByteArray::fromRawData(
        "\x74\x18\xdf\xb4\x97\x99\xe0\x25\x4f\xfa\x60\x7d\xd8\xad\xbb\xba\x16\xd4\x25\x4d\x69\xd6\xbf\xf0"
        "\x5b\x58\x05\x58\x53\x84\x8d\x79",
        32);
    // 32 bytes are 256 bits, which give 43 characters of base64url at six bits each, without
    // padding. That is also the shortest verifier the RFC allows.
    const QByteArray verifier = pkceVerifier(random);
    QCOMPARE(verifier, QByteArray("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"));
    // The hash is taken over the verifier's text and not over the random bytes it was made from.
    // Hashing the bytes would give another challenge, and the server would refuse the code.
    QCOMPARE(pkceChallenge(verifier), QByteArray("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

// What the browser opens: every value percent-encoded whole, PKCE S256.
void TestOAuthProtocol::authorizationUrl()
{
    // The values are chosen to break careless joining: the endpoint has a query already, the
    // client id contains '&' and the scope contains '+'.
    const QUrl url = OAuthProtocol::authorizationUrl(QUrl(QStringLiteral("https://login.example.test/auth?tenant=a")),
                                                     QStringLiteral("client&1"),
                                                     QUrl(QStringLiteral("http://127.0.0.1:8123/")),
                                                     QStringLiteral("a+b offline_access"), "state-1", "challenge-1",
                                                     QStringLiteral("john@example.test"), "nonce-1");
    QCOMPARE(url.host(), QStringLiteral("login.example.test"));
    const QUrlQuery query(url);
    // Reads a parameter back fully decoded, so the checks below see the value as the server should
    // understand it.
    const auto value = [&query](const char *name) {
        return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    QCOMPARE(value("tenant"), QStringLiteral("a")); // the endpoint's own query kept
    QCOMPARE(value("response_type"), QStringLiteral("code"));
    QCOMPARE(value("client_id"), QStringLiteral("client&1"));
    QCOMPARE(value("redirect_uri"), QStringLiteral("http://127.0.0.1:8123/"));
    QCOMPARE(value("scope"), QStringLiteral("a+b offline_access"));
    QCOMPARE(value("state"), QStringLiteral("state-1"));
    QCOMPARE(value("code_challenge"), QStringLiteral("challenge-1"));
    QCOMPARE(value("code_challenge_method"), QStringLiteral("S256"));
    QCOMPARE(value("login_hint"), QStringLiteral("john@example.test"));
    QCOMPARE(value("nonce"), QStringLiteral("nonce-1"));
    // The decoded scope above cannot show this, because QUrlQuery leaves a bare '+' as it is. So
    // the encoded address itself is searched for %2B.
    QVERIFY(url.toEncoded().contains("a%2Bb")); // a '+' is not a space
}

// What reaches the loopback listener.
void TestOAuthProtocol::redirect_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("error");
    using Kind = OAuthProtocol::Redirect::Kind;
    // Builds a complete request head. The empty line at its end matters, because without it the
    // request counts as unfinished.
    const auto get = [](const QByteArray &target) { return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; };

    // The code is percent-decoded: c%2B1 arrives as c+1, ready to be encoded again for the token
    // request.
    QTest::newRow("the code") << get("/cb?code=c%2B1&state=s1") << int(Kind::Code) << QByteArray("c+1") << QString();
    QTest::newRow("refused") << get("/cb?error=access_denied&state=s1") << int(Kind::Error) << QByteArray()
                             << QStringLiteral("access_denied");
    // The last header line is there but the empty line is not, so the listener has to read on
    // before it can judge the request.
    QTest::newRow("not all there yet") << QByteArray("GET /cb?code=c1&state=s1 HTTP/1.1\r\nHost: x\r\n")
                                       << int(Kind::Incomplete) << QByteArray() << QString();
    QTest::newRow("another state") << get("/cb?code=c1&state=s2") << int(Kind::WrongState) << QByteArray() << QString();
    // Both values are right, but a state given twice is ambiguous and counts as wrong.
    QTest::newRow("a second state") << get("/cb?code=c1&state=s1&state=s1") << int(Kind::WrongState) << QByteArray()
                                    << QString();
    QTest::newRow("no state") << get("/cb?code=c1") << int(Kind::WrongState) << QByteArray() << QString();
    // Browsers ask for such things on their own. NotOurs keeps them apart from a failed sign-in,
    // so the real redirect can still come.
    QTest::newRow("another path") << get("/favicon.ico") << int(Kind::NotOurs) << QByteArray() << QString();
    // The path has to match as a whole. Beginning with /cb is not enough, even with the right code
    // and state.
    QTest::newRow("a longer path") << get("/cb/x?code=c1&state=s1") << int(Kind::NotOurs) << QByteArray() << QString();
    QTest::newRow("a POST") << QByteArray("POST /cb?code=c1&state=s1 HTTP/1.1\r\n\r\n") << int(Kind::NotOurs)
                            << QByteArray() << QString();
    QTest::newRow("not HTTP") << QByteArray("hello\r\n\r\n") << int(Kind::NotOurs) << QByteArray() << QString();
    // Without an end this would otherwise be Incomplete. One byte past the limit it becomes
    // NotOurs, so a sender that never finishes cannot keep the listener collecting data.
    QTest::newRow("a head without end") << QByteArray(OAuthProtocol::MaxRedirectHeadBytes + 1, 'a') << int(Kind::NotOurs)
                                        << QByteArray() << QString();
    // The state is right, so this is an answer to the sign-in, but it has nothing to exchange for
    // tokens. The error text comes from the reader and not from the request.
    QTest::newRow("an empty code") << get("/cb?code=&state=s1") << int(Kind::Error) << QByteArray()
                                   << QStringLiteral("no usable code");
}

void TestOAuthProtocol::redirect()
{
    QFETCH(QByteArray, head);
    QFETCH(int, kind);
    QFETCH(QByteArray, code);
    QFETCH(QString, error);
    // Path and state are fixed here, so the rows are written against "/cb" and "s1".
    const OAuthProtocol::Redirect redirect = OAuthProtocol::readRedirect(head, QStringLiteral("/cb"), "s1");
    QCOMPARE(int(redirect.kind), kind);
    QCOMPARE(redirect.code, code);
    QCOMPARE(redirect.error, error);
}

// This main creates a QCoreApplication but no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestOAuthProtocol)
#include "tst_oauthprotocol.moc"
