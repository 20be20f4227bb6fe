// SPDX-License-Identifier: LGPL-2.1-or-later
#include "oauthserver.h"

#include "testdata.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

namespace {

// Runs glewlwyd with a fresh database behind an nginx that adds TLS, and plays the people who use
// it: the administrator who sets it up and the user who signs in, consents, approves codes and
// revokes tokens. Requests from here go through call() straight to glewlwyd's HTTP port, past
// nginx. A session is a cookie string the caller holds: signing in fills it, and later calls send
// it back. start() must have succeeded before the other methods are of use.
const char *const Address = "127.0.0.8";
const quint16 Port = 4593;
const char *const UserPassword = "user-password-7";
const char *const CheckerSecret = "checker-secret-9";

} // namespace

// Stops glewlwyd while the folder with its database still exists, as members are destroyed only
// after this body. nginx is stopped by its own destructor.
OAuthServer::~OAuthServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
}

// The order matters: database and configuration file must exist before the process starts,
// configure() needs it listening, and nginx comes last. The public port thus opens only on a
// server that is already set up. On failure `error` holds the reason of the step that failed.
bool OAuthServer::start(const Settings &settings, QString *error)
{
    const QString glewlwyd = QStringLiteral("/usr/bin/glewlwyd");
    if (!QFile::exists(glewlwyd)) {
        *error = QStringLiteral("glewlwyd is not installed");
        return false;
    }
    // A fresh database with the server's own schema and administrator.
    QProcess init;
    // Run through a shell because of the pipe from zcat into sqlite3.
    init.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                      QStringLiteral("zcat /usr/share/doc/glewlwyd/database/init.sqlite3.sql.gz "
                                                     "| sqlite3 '%1/glewlwyd.db'")
                                          .arg(m_dir.path())});
    if (!init.waitForFinished(30000) || init.exitCode() != 0) {
        *error = QStringLiteral("cannot create glewlwyd's database: ") + QString::fromUtf8(init.readAllStandardError());
        return false;
    }
    QFile source(TestData::path(QStringLiteral("glewlwyd.conf")));
    QFile config(m_dir.filePath(QStringLiteral("glewlwyd.conf")));
    if (!source.open(QIODevice::ReadOnly) || !config.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write glewlwyd's configuration");
        return false;
    }
    // This arg() with several values fills the markers in one pass, %1 the folder, %2 the address,
    // %3 the port and %4 the public address, so a value is not searched for markers again. The
    // public address must agree with the "iss" that configure() sets.
    config.write(QString::fromUtf8(source.readAll())
                     .arg(m_dir.path(), QLatin1String(Address), QString::number(Port),
                          QStringLiteral("https://login.example.test"))
                     .toUtf8());
    config.close();

    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(glewlwyd, {QStringLiteral("--config-file=") + config.fileName()});
    if (!m_process.waitForStarted()) {
        *error = QStringLiteral("glewlwyd did not start");
        return false;
    }
    // A started process may not have opened its port yet, so it is probed for up to 10 s.
    const bool listening = QTest::qWaitFor([] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress(QLatin1String(Address)), Port);
        return probe.waitForConnected(200);
    }, 10000);
    if (!listening) {
        *error = QStringLiteral("glewlwyd is not listening: ") + QString::fromUtf8(log());
        return false;
    }
    if (!configure(settings, error))
        return false;
    // After the run folder as %1, these become %2 to %6 of the template: certificate, key,
    // glewlwyd's address and port, the script and the FolderSync answer.
    return m_nginx.start(TestData::path(QStringLiteral("nginx-oauth.conf")),
                         {TestData::tls(QStringLiteral("hosts.pem")), TestData::tls(QStringLiteral("hosts.key")),
                          QStringLiteral("%1:%2").arg(QLatin1String(Address)).arg(Port),
                          TestData::path(QStringLiteral("oauth-token-scope.js")),
                          TestData::path(QStringLiteral("activesync/foldersync.wbxml"))},
                         QHostAddress(QStringLiteral("127.0.0.8")), 443, error);
}

// The OpenID Connect module, the scopes, the user and the clients, through
// the administration API as an administrator would.
bool OAuthServer::configure(const Settings &settings, QString *error)
{
    // Holds the administrator's session. The first post fills it by signing in, and the later ones
    // are accepted because they send it back.
    QByteArray admin;
    auto post = [&](const char *what, const QString &path, const QByteArray &body) {
        const int status = call("POST", path, body, "application/json", &admin);
        if (status != 200)
            *error = QStringLiteral("glewlwyd refused %1 (HTTP %2)").arg(QLatin1String(what)).arg(status);
        return status == 200;
    };
    // Signs in as the administrator that the server's own schema has put into the new database.
    if (!post("the administrator's sign-in", QStringLiteral("auth/"), R"({"username":"admin","password":"password"})"))
        return false;
    // ACCESS and DEVICE are placeholders for bare numbers: with accessTokenSeconds at 30 the text
    // reads "access-token-duration":30. The replacement respects case, so the "Access" in
    // EAS.AccessAsUser.All and the "device" in the key names stay as they are.
    const QByteArray module = QByteArray(R"({"module":"oidc","name":"oidc","display_name":"OpenID Connect","order_rank":0,
        "parameters":{"jwt-type":"sha","jwt-key-size":"256","key":"signing-key-of-the-tests-0123456789",
        "iss":"https://login.example.test","access-token-duration":ACCESS,"refresh-token-duration":1209600,
        "code-duration":600,"refresh-token-rolling":true,"refresh-token-one-use":"always","allow-non-oidc":true,
        "auth-type-code-enabled":true,"auth-type-token-enabled":false,"auth-type-id-token-enabled":true,
        "auth-type-none-enabled":false,"auth-type-password-enabled":false,"auth-type-client-enabled":true,
        "auth-type-device-enabled":true,"auth-type-refresh-enabled":true,
        "device-authorization-expiration":DEVICE,"device-authorization-interval":5,
        "pkce-allowed":true,"pkce-method-plain-allowed":false,
        "introspection-revocation-allowed":true,"introspection-revocation-auth-scope":["introspect"],
        "allowed-scope":["openid","email","profile","EAS.AccessAsUser.All","offline_access"],"scope":[],"claims":[],
        "name-claim":"on-demand","email-claim":"mandatory","scope-claim":"no","address-claim":{"type":"no"},
        "subject-type":"public","jwks-show":true}})")
                                   .replace("ACCESS", QByteArray::number(settings.accessTokenSeconds))
                                   .replace("DEVICE", QByteArray::number(settings.deviceCodeSeconds));
    if (!post("the OpenID Connect module", QStringLiteral("mod/plugin/"), module))
        return false;
    // Scopes are created before the user and the clients whose entries name them. The single
    // capital S is the placeholder; the rest of the template has to stay in lower case, or those
    // letters would be replaced too. Inserted text is not searched again, so a scope that contains
    // an S itself is no trouble.
    for (const QByteArray scope : {"email", "profile", "EAS.AccessAsUser.All", "offline_access", "introspect"}) {
        if (!post("a scope", QStringLiteral("scope/"),
                  QByteArray(R"({"name":"S","display_name":"S","description":"S","password_required":false,"scheme":{}})")
                      .replace("S", scope)))
            return false;
    }
    const QByteArray user = QByteArray(R"({"username":"USER","name":"John","email":"john@example.test","enabled":true,
        "password":"PASSWORD","scope":["openid","email","profile","EAS.AccessAsUser.All","offline_access"]})")
                                .replace("USER", UserName)
                                .replace("PASSWORD", UserPassword);
    // A public client: "confidential" is false, so refreshOnce() sends its id and no secret. The
    // loopback redirect address is the one authorizeInBrowser() looks for in the server's answer.
    const QByteArray client = QByteArray(R"({"client_id":"CLIENT","name":"velplugin","enabled":true,"confidential":false,
        "redirect_uri":["http://127.0.0.1:8123/"],"authorization_type":["code","device_authorization","refresh_token"],
        "scope":[]})")
                                  .replace("CLIENT", ClientId);
    // What the tests ask the server with: whether a token is still valid.
    const QByteArray checker = QByteArray(R"({"client_id":"checker","name":"checker","enabled":true,"confidential":true,
        "password":"SECRET","token_endpoint_auth_method":["client_secret_basic"],
        "authorization_type":["client_credentials"],"scope":["introspect"],"redirect_uri":[]})")
                                   .replace("SECRET", CheckerSecret);
    // Stops at the first refusal, so `error` names the entry that failed.
    return post("the user", QStringLiteral("user/"), user) && post("the client", QStringLiteral("client/"), client)
        && post("the checking client", QStringLiteral("client/"), checker);
}

// Signs in anew for each approval and gives the consent first, since the code is confirmed within
// that session and for scopes already granted.
bool OAuthServer::approve(const QString &userCode, const QString &scope, QString *error)
{
    QByteArray session;
    if (!signInAndConsent(scope, &session, error))
        return false;
    // A browser is sent on to the completion page: a 302 whatever happened,
    // the page's "prompt" says which.
    QByteArray answer;
    const int status = call("GET", QStringLiteral("oidc/device?code=%1&g_continue").arg(userCode), QByteArray(),
                            QByteArray(), &session, &answer);
    // The answer holds the body and the Location header joined by call(), and the prompt stands in
    // that Location. The status alone would also accept a code the server has turned down.
    if (status != 302 || !answer.contains("prompt=deviceComplete")) {
        *error = QStringLiteral("the user code was not taken (HTTP %1, %2)").arg(status).arg(QString::fromUtf8(answer));
        return false;
    }
    return true;
}

// Plays the browser's part of the code flow and returns the address it would be sent back to. The
// leading "/api/" is cut from the path because call() puts it in front again, so "/api/oidc/auth"
// is asked as "oidc/auth". The query is passed on in its encoded form, which keeps the client's
// parameters as they were sent. An empty address means failure, with the reason in `error`.
QUrl OAuthServer::authorizeInBrowser(const QUrl &url, const QString &scope, QString *error)
{
    QByteArray session;
    if (!signInAndConsent(scope, &session, error))
        return QUrl();
    // The address the browser opened, asked of the server itself (nginx
    // only adds TLS in front of it).
    if (!url.path().startsWith(QLatin1String("/api/"))) {
        *error = QStringLiteral("not this server's address: %1").arg(url.toString());
        return QUrl();
    }
    QByteArray answer;
    // As the server's login page sends the browser on when the user pressed
    // Continue.
    const QString path = url.path().mid(5) + QLatin1Char('?') + url.query(QUrl::FullyEncoded)
        + QStringLiteral("&g_continue");
    const int status = call("GET", path, QByteArray(), QByteArray(), &session, &answer);
    // call() puts the Location after the body.
    const QUrl next(QString::fromUtf8(answer.mid(answer.lastIndexOf("http://127.0.0.1"))));
    // The host is tested beside the status, because the server also uses redirects to lead to its
    // own pages.
    if (status != 302 || next.host() != QLatin1String("127.0.0.1")) {
        *error = QStringLiteral("the server did not send the browser back (HTTP %1, %2)")
                     .arg(status)
                     .arg(QString::fromUtf8(answer.left(300)));
        return QUrl();
    }
    // This may also be a redirect that reports an OAuth error: its query is not looked at here, so
    // the caller has to read it.
    return next;
}

// On success `session` holds the user's cookie, which later calls have to pass on. A refusal gives
// false without a reason; the caller words it.
bool OAuthServer::signInAsUser(QByteArray *session)
{
    const QByteArray signIn = QByteArray(R"({"username":"USER","password":"PASSWORD"})")
                                  .replace("USER", UserName)
                                  .replace("PASSWORD", UserPassword);
    return call("POST", QStringLiteral("auth/"), signIn, "application/json", session) == 200;
}

// Leaves `session` signed in and the consent stored for ClientId. The sign-in has to come first,
// as the consent is given in the name of whoever the cookie belongs to.
bool OAuthServer::signInAndConsent(const QString &scope, QByteArray *session, QString *error)
{
    if (!signInAsUser(session)) {
        *error = QStringLiteral("the user's sign-in was refused");
        return false;
    }
    // The user consents to what a sign-in asks: OpenID Connect's scopes
    // (who signed in) beside the client's.
    const QString asked = QStringLiteral("openid email profile ") + scope;
    // The scopes go as one string with spaces between them: for "offline_access" the server gets
    // "openid email profile offline_access".
    if (call("PUT", QStringLiteral("auth/grant/") + QLatin1String(ClientId),
             QJsonDocument(QJsonObject {{QStringLiteral("scope"), asked}}).toJson(), "application/json", session)
        != 200) {
        *error = QStringLiteral("the consent was refused");
        return false;
    }
    return true;
}

// Returns how many tokens were disabled by this call. Of three listed tokens with one already
// disabled, it gives 2. A refused call gives -1, even if some tokens were disabled before it; zero
// means there was nothing left to disable.
int OAuthServer::revokeSignIns()
{
    QByteArray session;
    QByteArray list;
    if (!signInAsUser(&session) || call("GET", QStringLiteral("oidc/token"), QByteArray(), QByteArray(), &session, &list) != 200)
        return -1;
    int disabled = 0;
    const QJsonArray tokens = QJsonDocument::fromJson(list).array();
    for (const QJsonValue &token : tokens) {
        if (!token.toObject().value(QStringLiteral("enabled")).toBool())
            continue;
        const QString hash = token.toObject().value(QStringLiteral("token_hash")).toString();
        // The hash becomes part of the path, so it is percent-encoded: a "/" in it would otherwise
        // split the path, and a "+" might be read as a space.
        if (call("DELETE", QStringLiteral("oidc/token/") + QString::fromLatin1(QUrl::toPercentEncoding(hash)),
                 QByteArray(), QByteArray(), &session)
            != 200)
            return -1;
        ++disabled;
    }
    return disabled;
}

// Trades a refresh token for an access token as the client would, without a user session. An empty
// result stands for a refusal, a time-out or an answer without a token. A new refresh token in the
// answer is not handed on to the caller.
QByteArray OAuthServer::refreshOnce(const QByteArray &refreshToken)
{
    QByteArray none;
    QByteArray answer;
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("client_id"), QLatin1String(ClientId));
    // Encoded beforehand because QUrlQuery leaves a "+" as it is, and a form decoder reads that as
    // a space. "a+b" is thus sent as "a%2Bb", and the encoded output below keeps the escape.
    form.addQueryItem(QStringLiteral("refresh_token"), QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(refreshToken))));
    if (call("POST", QStringLiteral("oidc/token"), form.toString(QUrl::FullyEncoded).toLatin1(),
             "application/x-www-form-urlencoded", &none, &answer)
        != 200)
        return QByteArray();
    return QJsonDocument::fromJson(answer).object().value(QStringLiteral("access_token")).toString().toLatin1();
}

// Asks in two steps: the checking client first gets a token of its own, then presents it to ask
// about the given one. False also covers a refusal or time-out in either step, so it does not by
// itself prove that the token has ended.
bool OAuthServer::isActive(const QByteArray &accessToken)
{
    QByteArray none;
    QByteArray answer;
    // HTTP Basic credentials: id, colon and secret are joined first and then encoded as one piece.
    const QByteArray basic = "Basic " + QByteArray("checker:").append(CheckerSecret).toBase64();
    if (call("POST", QStringLiteral("oidc/token"), "grant_type=client_credentials&scope=introspect",
             "application/x-www-form-urlencoded", &none, &answer, basic)
        != 200)
        return false;
    const QByteArray checkerToken =
        QJsonDocument::fromJson(answer).object().value(QStringLiteral("access_token")).toString().toLatin1();
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("token"), QString::fromLatin1(accessToken));
    if (call("POST", QStringLiteral("oidc/introspect"), form.toString(QUrl::FullyEncoded).toLatin1(),
             "application/x-www-form-urlencoded", &none, &answer, "Bearer " + checkerToken)
        != 200)
        return false;
    // A missing "active" counts as false, since toBool() falls back to that.
    return QJsonDocument::fromJson(answer).object().value(QStringLiteral("active")).toBool();
}

// Also used by start() to explain why the server is not listening. Empty when the file cannot be
// opened.
QByteArray OAuthServer::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("glewlwyd.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sends one request to glewlwyd and waits for its end. `path` is relative to /api/ and may include
// a query. `cookie` must not be null: it is sent when not empty and replaced when the server sets
// a new one. `answer` may be null. The wait runs the event loop, so timers and sockets of the test
// go on meanwhile.
int OAuthServer::call(const QByteArray &method, const QString &path, const QByteArray &body,
                      const QByteArray &contentType, QByteArray *cookie, QByteArray *answer,
                      const QByteArray &authorization)
{
    // A new manager for each call starts with an empty cookie jar, so the session depends on
    // `cookie` alone and the administrator's and the user's do not mix.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QStringLiteral("http://%1:%2/api/").arg(QLatin1String(Address)).arg(Port) + path));
    // Redirects are not followed, so the 302 and its Location reach approve() and
    // authorizeInBrowser(), which judge by them.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (!cookie->isEmpty())
        request.setRawHeader("Cookie", *cookie);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    QNetworkReply *reply = network.sendCustomRequest(request, method, body);
    // After 15 s the result is 0, which is no HTTP status, so the callers' comparisons with 200 or
    // 302 fail as for a refusal.
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 15000))
        return 0;
    // Keeps the name and value and drops the attributes: "name=value; Path=/" is stored as
    // "name=value", the form a Cookie header needs.
    const QByteArray setCookie = reply->rawHeader("Set-Cookie");
    if (!setCookie.isEmpty())
        *cookie = setCookie.left(setCookie.indexOf(';'));
    // The Location is put straight after the body, so one buffer serves both kinds of caller.
    // Without that header it adds nothing, and the body can be parsed as JSON.
    if (answer)
        *answer = reply->readAll() + reply->rawHeader("Location");
    // When no HTTP answer came, as with a refused connection, the attribute is not set and this
    // gives 0, like the time-out above.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}
