// SPDX-License-Identifier: LGPL-2.1-or-later
#include "oauthprotocol.h"


#include <QCryptographicHash>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace OAuthProtocol {

namespace {

// Gives an empty object on failure, so callers can go on looking up keys and simply find nothing.
// `why` is written only on failure and keeps its earlier content otherwise; readTokenResponse()
// relies on that to tell the two apart.
QJsonObject object(const QByteArray &json, QString *why)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        return document.object();
    if (why)
        *why = error.error == QJsonParseError::NoError ? QStringLiteral("not a JSON object") : error.errorString();
    return QJsonObject();
}

// An endpoint the document names, when it is https on the authority's host.
QUrl endpoint(const QJsonObject &document, const char *name, const QUrl &authority, QString *why)
{
    const QString text = document.value(QLatin1String(name)).toString();
    // A missing endpoint, or one that is not a string, is no refusal: `why` stays as it was.
    if (text.isEmpty())
        return QUrl();
    const QUrl url(text, QUrl::StrictMode);
    // The default port is filled in on both sides, so an address with an explicit 443 equals one
    // without a port, while 8443 against none is refused. The host is compared without regard to
    // case.
    if (isHttps(url) && url.host().compare(authority.host(), Qt::CaseInsensitive) == 0 && url.port(443) == authority.port(443))
        return url;
    if (why)
        *why = QStringLiteral("%1 is not https on %2").arg(QLatin1String(name), authority.host());
    return QUrl();
}

// A number given as a JSON number or as a numeric string (some servers
// send "3599"); 0 otherwise.
int seconds(const QJsonValue &value)
{
    // The cap is ten years, 315360000 seconds, which still fits an int. Negative numbers become 0,
    // which readDeviceAuthorization() treats as no lifetime.
    if (value.isDouble())
        return qBound(0, value.toInt(), 10 * 365 * 24 * 3600);
    // Text that does not parse or overflows an int gives 0, as a missing value does: " 3599 "
    // gives 3599, "soon" gives 0.
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? qBound(0, number, 10 * 365 * 24 * 3600) : 0;
}

// Shared by refusal() and readRedirect(). refusal() looks for the AADSTS number after the cut, so
// a number further into the text than this is not seen.
const int MaxDescriptionChars = 512;

} // namespace

bool isHttps(const QUrl &url)
{
    // QUrl lower-cases the scheme when it parses, so a plain comparison is enough. An address with
    // a user name before the host is refused, since that part can pass for the host when read by
    // eye.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() && url.userInfo().isEmpty();
}

bool isUsableAuthority(const QUrl &authority)
{
    // Discovery addresses are made by changing only the path, so a query or fragment in the
    // authority would be carried into each of them.
    return isHttps(authority) && !authority.hasQuery() && !authority.hasFragment();
}

QUrl discoveryUrl(const QUrl &authority)
{
    if (!isUsableAuthority(authority))
        return QUrl();
    QUrl url = authority;
    QString path = url.path();
    // All trailing slashes go, so that "/tenant/" and "/tenant" both give
    // "/tenant/.well-known/openid-configuration" without a double slash. A path of "/" becomes
    // empty.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/.well-known/openid-configuration"));
    return url;
}

QList<QUrl> discoveryCandidates(const QUrl &authority)
{
    QList<QUrl> candidates;
    if (!isUsableAuthority(authority))
        return candidates;
    // Replaces the whole path and keeps scheme, host and port, so no candidate can leave the
    // authority's host. Duplicates and anything beyond the limit are dropped silently, which makes
    // the order of the calls below the order of preference.
    const auto add = [&candidates, &authority](const QString &path) {
        QUrl url = authority;
        url.setPath(path);
        if (!candidates.contains(url) && candidates.size() < MaxDiscoveryCandidates)
            candidates << url;
    };
    candidates << discoveryUrl(authority);
    QStringList segments = authority.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For "/common/oauth2/authorize" the rounds have the parents "/common/oauth2", "/common" and
    // the root. The first two add three addresses each and the root one, which with the
    // authority's own makes 8. A path of four segments would make 11, so the root's address, added
    // last, falls to the limit of 10.
    while (!segments.isEmpty()) {
        segments.removeLast();
        const QString parent = segments.isEmpty() ? QString() : QLatin1Char('/') + segments.join(QLatin1Char('/'));
        add(parent + QStringLiteral("/.well-known/openid-configuration"));
        // At the root the inserted form would equal the appended one just added, so it is left
        // out.
        if (!parent.isEmpty()) {
            add(QStringLiteral("/.well-known/openid-configuration") + parent);
            add(QStringLiteral("/.well-known/oauth-authorization-server") + parent);
        }
    }
    return candidates;
}

QUrl likelyIssuer(const QUrl &authorizationEndpoint)
{
    QStringList segments = authorizationEndpoint.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Without a known last segment there is nothing to go by, and the address comes back
    // unchanged, its query included.
    if (segments.isEmpty()
        || (segments.last() != QLatin1String("authorize") && segments.last() != QLatin1String("auth")))
        return authorizationEndpoint;
    segments.removeLast();
    segments.removeAll(QStringLiteral("oauth2"));
    QUrl issuer = authorizationEndpoint.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    issuer.setPath(segments.isEmpty() ? QString() : QLatin1Char('/') + segments.join(QLatin1Char('/')));
    return issuer;
}

bool sameEndpoint(const QUrl &a, const QUrl &b)
{
    // Segments such as "." and ".." are resolved before comparing. Query and fragment still count,
    // so two addresses that differ only there are not the same.
    return a.adjusted(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments)
        == b.adjusted(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
}

Endpoints readDiscovery(const QByteArray &json, const QUrl &authority, QString *why)
{
    Endpoints endpoints;
    if (!isUsableAuthority(authority)) {
        if (why)
            *why = QStringLiteral("the authority is not an https address");
        return endpoints;
    }
    const QJsonObject document = object(json, why);
    // An empty object "{}" counts as no document, just as a parse failure does, because object()
    // returns the same value for both.
    endpoints.isDocument = !document.isEmpty();
    // Each endpoint is judged by itself, so a refused one does not stop the others from being
    // filled in. `why` is overwritten by each refusal: if both the authorization and the token
    // endpoint are refused, it names the token endpoint.
    endpoints.authorization = endpoint(document, "authorization_endpoint", authority, why);
    endpoints.device = endpoint(document, "device_authorization_endpoint", authority, why);
    endpoints.token = endpoint(document, "token_endpoint", authority, why);
    // The issuer passes no `why`, so one on another host is dropped without hiding a message about
    // an endpoint.
    endpoints.issuer = endpoint(document, "issuer", authority, nullptr);
    return endpoints;
}

DeviceAuthorization readDeviceAuthorization(const QByteArray &json, QString *why)
{
    DeviceAuthorization result;
    const QJsonObject answer = object(json, why);
    const QUrl verification(answer.value(QStringLiteral("verification_uri")).toString(), QUrl::StrictMode);
    const QUrl complete(answer.value(QStringLiteral("verification_uri_complete")).toString(), QUrl::StrictMode);
    const int expiresIn = seconds(answer.value(QStringLiteral("expires_in")));
    // Also the way out after a parse failure, as an empty answer has no address. The message from
    // object() is then kept, because the general one is written only into an empty `why`; callers
    // should therefore pass an empty string.
    if (!isHttps(verification) || expiresIn <= 0) {
        if (why && why->isEmpty())
            *why = QStringLiteral("no https verification address or no lifetime");
        return result;
    }
    // The two codes are not checked here. An answer without them still comes back filled in, and
    // isValid() is what tells the caller.
    result.deviceCode = answer.value(QStringLiteral("device_code")).toString().toUtf8();
    result.userCode = answer.value(QStringLiteral("user_code")).toString();
    result.verification = verification;
    // The complete address is optional, so a bad one is left out without refusing the answer.
    if (isHttps(complete))
        result.verificationComplete = complete;
    result.expiresInSeconds = expiresIn;
    // A missing interval reads as 0 and becomes 5, "2" also becomes 5, and 10 stays 10.
    result.intervalSeconds = std::max(MinimumIntervalSeconds, seconds(answer.value(QStringLiteral("interval"))));
    return result;
}

PollSchedule::PollSchedule(const DeviceAuthorization &authorization)
    : m_interval(std::max(MinimumIntervalSeconds, authorization.intervalSeconds))
    , m_expiresIn(authorization.expiresInSeconds)
{
}

TokenResponse::Kind errorKind(const QString &error)
{
    using Kind = TokenResponse::Kind;
    static const QHash<QString, Kind> kinds {
        {QStringLiteral("authorization_pending"), Kind::Pending},
        {QStringLiteral("slow_down"), Kind::SlowDown},
        {QStringLiteral("access_denied"), Kind::Denied},
        {QStringLiteral("expired_token"), Kind::Expired},
        {QStringLiteral("invalid_client"), Kind::InvalidClient},
        {QStringLiteral("unauthorized_client"), Kind::InvalidClient},
        {QStringLiteral("invalid_scope"), Kind::InvalidScope},
        {QStringLiteral("invalid_grant"), Kind::InvalidGrant},
        // Microsoft's words beside the RFCs'.
        {QStringLiteral("authorization_declined"), Kind::Denied},
        {QStringLiteral("bad_verification_code"), Kind::BadCode},
        {QStringLiteral("interaction_required"), Kind::NeedsApproval},
        {QStringLiteral("consent_required"), Kind::NeedsApproval},
        {QStringLiteral("temporarily_unavailable"), Kind::TryLater},
        {QStringLiteral("server_error"), Kind::TryLater},
    };
    // The match is exact and case-sensitive. An unknown word, or an empty one, becomes Malformed,
    // which is neither Pending nor TryLater, so a new code that should keep a sign-in waiting
    // needs its own entry above.
    return kinds.value(error, Kind::Malformed);
}

TokenResponse refusal(const QString &error, const QString &description)
{
    TokenResponse response;
    // The kind comes from the full error word; only the stored copy is cut to 64 characters.
    response.kind = errorKind(error);
    response.error = error.left(64);
    response.description = description.left(MaxDescriptionChars);
    // Microsoft's codes say more than the RFC's word they come with.
    switch (aadstsCode(response.description)) {
    // Overrides the kind set from the error word. An "invalid_grant" with AADSTS53003 becomes
    // Blocked, and refreshVerdict() then keeps the grant instead of asking for a new sign-in.
    case 53003:
        response.kind = TokenResponse::Kind::Blocked;
        break;
    case 50020:
        response.kind = TokenResponse::Kind::PersonalAccount;
        break;
    case 65001:
        response.kind = TokenResponse::Kind::NeedsApproval;
        break;
    case 700016:
    case 7000218:
        response.kind = TokenResponse::Kind::InvalidClient;
        break;
    default:
        break;
    }
    return response;
}

int aadstsCode(const QString &description)
{
    // Nine digits at most keep the number within an int. The word boundary makes a longer run of
    // digits fail altogether rather than match in part. With several codes in the text the first
    // one counts.
    static const QRegularExpression code(QStringLiteral("\\bAADSTS(\\d{4,9})\\b"));
    const QRegularExpressionMatch match = code.match(description);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString aadstsMeaning(int code)
{
    switch (code) {
    case 50020:
        return QStringLiteral("a personal account, or a user not in this organisation");
    case 53003:
        return QStringLiteral("blocked by the organisation's conditional access policy");
    case 65001:
        return QStringLiteral("the app needs the consent of the user or an administrator");
    case 700016:
        return QStringLiteral("the client id is not registered in this organisation");
    case 7000218:
        return QStringLiteral("the app registration does not allow public client flows");
    default:
        return QString();
    }
}

QString errorDetails(const TokenResponse &answer)
{
    QString details = answer.error;
    const int code = aadstsCode(answer.description);
    if (code != 0) {
        const QString meaning = aadstsMeaning(code);
        // An unknown number is shown bare, as in "invalid_grant (AADSTS70008)"; a known one is
        // followed by a colon and its meaning.
        details += QStringLiteral(" (AADSTS%1%2)").arg(code).arg(meaning.isEmpty() ? QString() : QStringLiteral(": ") + meaning);
    }
    return details;
}

bool isTransient(int httpStatus, bool connectionFailed, bool untrustedCertificate, const TokenResponse &answer)
{
    // Decided first, because without an HTTP answer the status and the parsed body say nothing. An
    // untrusted certificate is not cured by trying again, so it is no hiccup.
    if (connectionFailed)
        return !untrustedCertificate;
    return httpStatus == 408 || httpStatus == 429 || httpStatus >= 500 || answer.kind == TokenResponse::Kind::TryLater
        || !answer.isJson;
}

int retryAfterSeconds(const QByteArray &value, const QDateTime &now)
{
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return 0;
    const int day = 24 * 3600;
    bool ok = false;
    // Plain seconds are tried first and a date only when that fails. "120" gives 120, "-5" gives 0
    // and "172800" gives 86400, a day.
    const qint64 delay = text.toLongLong(&ok);
    if (ok)
        return int(qBound<qint64>(0, delay, day));
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(text), Qt::RFC2822Date);
    if (!when.isValid())
        return 0;
    // A date already past gives a negative difference, which becomes 0: no wait is asked for.
    return int(qBound<qint64>(0, now.secsTo(when), day));
}

RefreshVerdict refreshVerdict(int httpStatus, bool connectionFailed, const QByteArray &body,
                              const QByteArray &retryAfter, const QDateTime &now)
{
    // Starts as TryLater, so each path that does not decide otherwise keeps the tokens.
    RefreshVerdict verdict;
    if (connectionFailed) {
        verdict.reason = QStringLiteral("the token endpoint did not answer");
        return verdict;
    }
    const TokenResponse answer = readTokenResponse(body);
    // Both status and body must agree. A 200 whose token is unusable falls through to TryLater.
    // The verdict holds no tokens itself; a caller that gets Tokens has to read them from the body
    // with readTokenResponse().
    if (httpStatus == 200 && answer.kind == TokenResponse::Kind::Tokens) {
        verdict.kind = RefreshVerdict::Kind::Tokens;
        return verdict;
    }
    // RFC 6749 section 5.2: only these say the grant (or its client) is
    // gone; a throttled, busy or confused endpoint says nothing about it.
    const bool dead = (httpStatus == 400 || httpStatus == 401)
        && (answer.kind == TokenResponse::Kind::InvalidGrant || answer.kind == TokenResponse::Kind::InvalidClient);
    if (dead) {
        verdict.kind = RefreshVerdict::Kind::GrantGone;
        verdict.reason = QStringLiteral("the token endpoint refused the refresh (HTTP %1, %2): sign in again")
                             .arg(httpStatus)
                             .arg(errorDetails(answer));
        return verdict;
    }
    verdict.retryAfterSeconds = retryAfterSeconds(retryAfter, now);
    // Gives for example "HTTP 503 (temporarily_unavailable)" or "HTTP 502 (not JSON)". For a 200
    // with an unusable token the brackets hold the reason readTokenResponse() set, such as its
    // wrong type.
    verdict.reason = QStringLiteral("the token endpoint answered HTTP %1%2").arg(httpStatus).arg(
        answer.isJson && !answer.error.isEmpty() ? QStringLiteral(" (%1)").arg(errorDetails(answer))
                                                 : answer.isJson ? QString() : QStringLiteral(" (not JSON)"));
    if (verdict.retryAfterSeconds > 0)
        verdict.reason += QStringLiteral("; try again in %1 s").arg(verdict.retryAfterSeconds);
    return verdict;
}

TokenResponse readTokenResponse(const QByteArray &json)
{
    TokenResponse response;
    // An empty response.error afterwards is the sign that parsing worked, since object() writes
    // there only on failure. The kind is still Malformed at that point and stays so on each early
    // return that follows, except for a server's error.
    const QJsonObject answer = object(json, &response.error);
    if (!response.error.isEmpty())
        return response; // not JSON: says why
    response.isJson = true;
    const QString error = answer.value(QStringLiteral("error")).toString();
    if (!error.isEmpty()) {
        // refusal() builds a new response, which replaces this one whole, so isJson has to be set
        // again after it. Without that, isTransient() would take a clear refusal for a proxy's
        // page.
        response = refusal(error, answer.value(QStringLiteral("error_description")).toString());
        response.isJson = true;
        return response;
    }
    const QByteArray access = answer.value(QStringLiteral("access_token")).toString().toUtf8();
    const QByteArray refresh = answer.value(QStringLiteral("refresh_token")).toString().toUtf8();
    const QString type = answer.value(QStringLiteral("token_type")).toString();
    // A missing type is refused too, as an empty string is not "Bearer".
    if (type.compare(QLatin1String("Bearer"), Qt::CaseInsensitive) != 0) {
        response.error = QStringLiteral("a token of type '%1', not Bearer").arg(type.left(32));
        return response;
    }
    // A refresh token may be missing, but an access token may not. The limit applies to each of
    // them, and the message gives a size, never the token itself.
    if (access.isEmpty() || access.size() > MaxTokenBytes || refresh.size() > MaxTokenBytes) {
        response.error = QStringLiteral("a token of %1 bytes").arg(access.size());
        return response;
    }
    // Set only after all checks, so a response of kind Tokens has a non-empty access token. A
    // missing lifetime leaves 0 seconds.
    response.kind = TokenResponse::Kind::Tokens;
    response.accessToken = access;
    response.refreshToken = refresh;
    response.expiresInSeconds = seconds(answer.value(QStringLiteral("expires_in")));
    const QByteArray idToken = answer.value(QStringLiteral("id_token")).toString().toLatin1();
    // Neither is required: without an ID token both stay empty and the tokens are still taken.
    response.user = idTokenUser(idToken);
    response.nonce = idTokenNonce(idToken);
    return response;
}

QByteArray formBody(const QList<QPair<QByteArray, QByteArray>> &fields)
{
    QByteArray body;
    for (const auto &field : fields) {
        if (!body.isEmpty())
            body += '&';
        // Values are read as UTF-8 and encoded again, leaving only letters, digits and "-._~" as
        // they are: "a+b&c" becomes "a%2Bb%26c". The '&' and '=' between fields are added outside
        // the encoding, so a value cannot start a field of its own.
        body += QUrl::toPercentEncoding(QString::fromLatin1(field.first)) + '='
            + QUrl::toPercentEncoding(QString::fromUtf8(field.second));
    }
    return body;
}

QByteArray deviceAuthorizationBody(const QString &clientId, const QString &scope, const QString &loginHint)
{
    QList<QPair<QByteArray, QByteArray>> fields {{"client_id", clientId.toUtf8()}, {"scope", scope.toUtf8()}};
    if (!loginHint.isEmpty())
        fields.append({"login_hint", loginHint.toUtf8()});
    return formBody(fields);
}

QString signInScope(const QString &scope)
{
    QStringList scopes = scope.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Listed backwards because each is put in front: an empty scope ends as "openid email
    // profile". Those already there keep their place, so "mail openid" becomes "email profile mail
    // openid".
    for (const char *openId : {"profile", "email", "openid"}) {
        if (!scopes.contains(QLatin1String(openId)))
            scopes.prepend(QLatin1String(openId));
    }
    return scopes.join(QLatin1Char(' '));
}

namespace {

QJsonObject idTokenClaims(const QByteArray &idToken)
{
    const QList<QByteArray> parts = idToken.split('.');
    // A signed JWT is header, payload and signature joined by dots. Anything else gives no claims,
    // and so does a payload that is not a JSON object, which makes the callers return an empty
    // string.
    if (parts.size() != 3 || idToken.size() > MaxTokenBytes)
        return QJsonObject();
    const QByteArray payload = QByteArray::fromBase64(parts.at(1), QByteArray::Base64UrlEncoding);
    return QJsonDocument::fromJson(payload).object();
}

} // namespace

QString idTokenNonce(const QByteArray &idToken)
{
    // Cut at 256 characters, so a nonce passed to authorizationUrl() must not be longer if the two
    // are to compare equal. The comparison itself is not made here.
    return idTokenClaims(idToken).value(QStringLiteral("nonce")).toString().left(256);
}

QString idTokenUser(const QByteArray &idToken)
{
    const QJsonObject claims = idTokenClaims(idToken);
    // The first claim with text in it wins. One that is blank or not a string is passed over for
    // the next.
    for (const char *claim : {"preferred_username", "email", "upn"}) {
        const QString value = claims.value(QLatin1String(claim)).toString().trimmed();
        if (!value.isEmpty())
            return value.left(256);
    }
    return QString();
}

QByteArray deviceTokenBody(const QString &clientId, const QByteArray &deviceCode)
{
    return formBody({{"grant_type", DeviceGrantType}, {"device_code", deviceCode}, {"client_id", clientId.toUtf8()}});
}

QByteArray refreshBody(const QString &clientId, const QByteArray &refreshToken, const QString &scope)
{
    return formBody({{"grant_type", "refresh_token"},
                     {"refresh_token", refreshToken},
                     {"client_id", clientId.toUtf8()},
                     {"scope", scope.toUtf8()}});
}

QUrl authorizationUrl(const QUrl &endpoint, const QString &clientId, const QUrl &redirect, const QString &scope,
                      const QByteArray &state, const QByteArray &challenge, const QString &loginHint,
                      const QByteArray &nonce)
{
    QUrl url = endpoint;
    // Starts from the query the endpoint already has, so parameters that belong to its address
    // survive; setQuery() below would otherwise replace them.
    QUrlQuery query(url);
    // The redirect address must be the same one later given to authorizationCodeBody(), since the
    // server compares the two. `challenge` is pkceChallenge() of the verifier sent there, and
    // `state` is what readRedirect() expects back.
    QList<QPair<QString, QString>> fields {
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("client_id"), clientId},
        {QStringLiteral("redirect_uri"), redirect.toString(QUrl::FullyEncoded)},
        {QStringLiteral("scope"), scope},
        {QStringLiteral("state"), QString::fromLatin1(state)},
        {QStringLiteral("code_challenge"), QString::fromLatin1(challenge)},
        {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
    };
    if (!loginHint.isEmpty())
        fields.append({QStringLiteral("login_hint"), loginHint});
    // OpenID Connect's: ties the ID token to this request.
    if (!nonce.isEmpty())
        fields.append({QStringLiteral("nonce"), QString::fromLatin1(nonce)});
    for (const auto &field : fields) {
        // Every value percent-encoded whole: a '+' or '&' stays what it is.
        query.addQueryItem(field.first, QString::fromLatin1(QUrl::toPercentEncoding(field.second)));
    }
    url.setQuery(query);
    return url;
}

QByteArray authorizationCodeBody(const QString &clientId, const QByteArray &code, const QUrl &redirect,
                                 const QByteArray &verifier)
{
    // Carries the verifier itself, which the browser's address showed only as its hash. The
    // redirect address is written fully encoded, as in authorizationUrl(), so that both requests
    // give the same text.
    return formBody({{"grant_type", "authorization_code"},
                     {"code", code},
                     {"redirect_uri", redirect.toString(QUrl::FullyEncoded).toUtf8()},
                     {"client_id", clientId.toUtf8()},
                     {"code_verifier", verifier}});
}

Redirect readRedirect(const QByteArray &head, const QString &path, const QByteArray &state)
{
    Redirect redirect;
    const int end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        // The head may arrive in pieces, so Incomplete means calling again with all the bytes so
        // far. The size limit ends that wait for a head that never finishes; it is not applied to
        // one that has ended.
        if (head.size() > MaxRedirectHeadBytes)
            redirect.kind = Redirect::Kind::NotOurs;
        return redirect;
    }
    // From here on the head is complete, and the early returns for a wrong method, protocol or
    // path all report this kind.
    redirect.kind = Redirect::Kind::NotOurs;
    const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
    if (line.size() != 3 || line.at(0) != "GET" || !line.at(2).startsWith("HTTP/1."))
        return redirect;
    // The request line holds only path and query, so a placeholder host is put in front to let
    // QUrl parse it. The host is not looked at afterwards.
    const QUrl target(QStringLiteral("http://loopback") + QString::fromLatin1(line.at(1)), QUrl::StrictMode);
    if (!target.isValid() || target.path() != (path.isEmpty() ? QStringLiteral("/") : path))
        return redirect;
    const QUrlQuery query(target);
    const auto value = [&query](const char *name) {
        // Undoes percent-encoding in full, so "%2B" comes back as '+'. A literal '+' is left as it
        // is and not turned into a space.
        return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    // Without our state it is not the answer to our request (another page
    // may send the browser here): waited past, not taken.
    if (state.isEmpty() || value("state").toLatin1() != state
        || query.allQueryItemValues(QStringLiteral("state")).size() != 1) {
        // Also the result when the expected state is empty or when the request has more than one
        // state, even if the first one matches.
        redirect.kind = Redirect::Kind::WrongState;
        return redirect;
    }
    // Looked at only after the state, so an error that is not an answer to our request cannot end
    // the wait. An error parameter with an empty value counts too, and takes precedence over a
    // code.
    if (query.hasQueryItem(QStringLiteral("error"))) {
        redirect.kind = Redirect::Kind::Error;
        redirect.error = value("error").left(64);
        redirect.description = value("error_description").left(MaxDescriptionChars);
        return redirect;
    }
    const QByteArray code = value("code").toUtf8();
    if (code.isEmpty() || code.size() > MaxTokenBytes) {
        redirect.kind = Redirect::Kind::Error;
        redirect.error = QStringLiteral("no usable code");
        return redirect;
    }
    redirect.kind = Redirect::Kind::Code;
    redirect.code = code;
    return redirect;
}

QByteArray pkceVerifier(const QByteArray &randomBytes)
{
    // The result is as random as the bytes passed in. 32 bytes make 44 characters of base64, of
    // which the last is '=' and is dropped, leaving 43, the least RFC 7636 allows; fewer bytes
    // would make too short a verifier.
    return randomBytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray pkceChallenge(const QByteArray &verifier)
{
    // Hashes the verifier's text as it is sent, not the random bytes it was made from, because the
    // server does the same with the text it receives. The '=' must be dropped here too, or the two
    // would differ.
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace OAuthProtocol
