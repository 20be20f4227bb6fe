// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef OAUTHPROTOCOL_H
#define OAUTHPROTOCOL_H

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// OAuth 2.0 for a handset without its run: where an authority's endpoints
// are, what the device authorization grant (RFC 8628) and the token
// endpoint answer, how often to poll, and PKCE (RFC 7636). Pure functions:
// no network, no state. Secrets (device codes, tokens, verifiers) are
// never logged here.
namespace OAuthProtocol {

// The authority's endpoints. Only https, and only on the authority's own
// host: a discovery document that names another host is not followed.
struct Endpoints
{
    QUrl authorization;
    QUrl device;
    QUrl token;
    QUrl issuer; // as the document names it (https on the same host), else empty
    bool isDocument = false; // the answer was a JSON object (endpoints refused or not)
};

// An https address with a host and no user information.
bool isHttps(const QUrl &url);
// Whether `authority` may be asked at all: https, a host, no user
// information, no query or fragment.
bool isUsableAuthority(const QUrl &authority);
// OpenID Connect discovery: AUTHORITY/.well-known/openid-configuration.
QUrl discoveryUrl(const QUrl &authority);
// Where the configuration may be when `authority` is not an issuer but an
// authorization endpoint below one (as a server's Bearer challenge names
// it: ".../common/oauth2/authorize", ".../adfs/oauth2/authorize"): first as
// an issuer, then at each parent path, deepest first, appended and in RFC
// 8414's inserted form ("/.well-known/openid-configuration/PATH" and
// "/.well-known/oauth-authorization-server/PATH"); all on the same host,
// no more than MaxDiscoveryCandidates. A document found other than at the
// first counts only when its authorization_endpoint is `authority`.
QList<QUrl> discoveryCandidates(const QUrl &authority);
constexpr int MaxDiscoveryCandidates = 10;
// The issuer an authorization endpoint most likely belongs to, for advice
// only: its last segment "authorize" or "auth" dropped, and an "oauth2"
// segment ("/common/oauth2/v2.0/authorize" -> "/common/v2.0",
// "/adfs/oauth2/authorize" -> "/adfs").
QUrl likelyIssuer(const QUrl &authorizationEndpoint);
// Whether two endpoint addresses are the same (a trailing '/' aside).
bool sameEndpoint(const QUrl &a, const QUrl &b);
// The endpoints a discovery document names for `authority`; those that
// are missing or not allowed stay empty, `why` says what was refused.
Endpoints readDiscovery(const QByteArray &json, const QUrl &authority, QString *why = nullptr);

// What the device authorization endpoint answered. The user code and the
// verification addresses are for the user; the device code is a secret.
struct DeviceAuthorization
{
    QByteArray deviceCode;
    QString userCode;
    QUrl verification;
    QUrl verificationComplete; // empty when not given (or not https)
    int expiresInSeconds = 0;
    int intervalSeconds = 0;
    bool isValid() const { return !deviceCode.isEmpty() && !userCode.isEmpty() && verification.isValid(); }
};
// Only an https verification address is taken; the interval is never
// below MinimumIntervalSeconds.
DeviceAuthorization readDeviceAuthorization(const QByteArray &json, QString *why = nullptr);

constexpr int MinimumIntervalSeconds = 5;
constexpr int SlowDownSeconds = 5;
constexpr int MaxTokenBytes = 16384;

// When to poll the token endpoint again, as RFC 8628 says: never closer
// than five seconds, five more after each "slow_down", and not once the
// device code has expired.
class PollSchedule
{
public:
    explicit PollSchedule(const DeviceAuthorization &authorization);

    int intervalSeconds() const { return m_interval; }
    void slowDown() { m_interval += SlowDownSeconds; }
    // Whether a poll `elapsedSeconds` after the authorization may be sent.
    bool mayPollAt(int elapsedSeconds) const { return elapsedSeconds < m_expiresIn; }

private:
    int m_interval;
    int m_expiresIn;
};

// What the token endpoint answered.
struct TokenResponse
{
    enum class Kind {
        Tokens,        // access (and maybe refresh) token
        Pending,       // authorization_pending: poll again
        SlowDown,      // slow_down: poll again, five seconds later
        Denied,        // access_denied
        Expired,       // expired_token
        InvalidClient, // invalid_client (an unknown or blocked client id)
        InvalidScope,  // invalid_scope
        InvalidGrant,  // invalid_grant (a code or refresh token no longer valid)
        NeedsApproval, // interaction_required, consent_required: the organisation must approve the app
        TryLater,      // temporarily_unavailable, server_error
        BadCode,       // bad_verification_code: the server no longer knows the device code
        Blocked,       // the organisation's access policy blocks this sign-in (AADSTS53003)
        PersonalAccount, // a personal account where a work account is needed (AADSTS50020)
        Malformed,     // anything else, or tokens that cannot be used
    };
    Kind kind = Kind::Malformed;
    QByteArray accessToken;
    QByteArray refreshToken;
    int expiresInSeconds = 0;
    qint64 receivedAt = 0; // seconds since the epoch, set by whoever received it
    QString user; // who signed in, as the ID token names them (empty without one)
    QString nonce; // the ID token's nonce (empty without one)
    QString error; // the server's error code, or why the answer was refused
    // The server's error_description, bounded: for the administrator (it
    // carries codes such as AADSTS65001), never a secret.
    QString description;
    bool isJson = false; // false for a page of HTML, an empty body, ...
};
// A token is taken only when its type is Bearer and its size sane.
TokenResponse readTokenResponse(const QByteArray &json);
// What an OAuth error code means (RFC 6749 sections 4.1.2.1 and 5.2, RFC
// 8628 section 3.5), whichever endpoint said it.
TokenResponse::Kind errorKind(const QString &error);
// A refusal in the server's words: its error code (with Microsoft's
// AADSTS number in the description taken into account).
TokenResponse refusal(const QString &error, const QString &description);

// Microsoft's sign-in service names its reasons in error_description as
// "AADSTS" and a number: the number (0 for none), and what the common ones
// mean in words (empty for others: the code itself is still shown).
int aadstsCode(const QString &description);
QString aadstsMeaning(int code);
// What the administrator is shown under "details" and what is logged: the
// error code, and the AADSTS number with its meaning when there is one.
QString errorDetails(const TokenResponse &answer);

// Whether a token endpoint's answer is a passing hiccup rather than a
// verdict: no HTTP answer (but for an untrusted certificate), 408, 429,
// any 5xx, "temporarily_unavailable" or "server_error", or a body that is
// no JSON (a proxy's page). A device sign-in polls on after one; a refresh
// keeps its grant.
bool isTransient(int httpStatus, bool connectionFailed, bool untrustedCertificate, const TokenResponse &answer);

// What a refresh of the access token (RFC 6749 section 6) comes to. Only a
// grant the server declares dead (invalid_grant), or a client it no longer
// knows, is forgotten; everything else keeps both tokens for a later try.
struct RefreshVerdict
{
    enum class Kind {
        Tokens,    // new tokens
        GrantGone, // sign in again
        TryLater,  // keep the tokens; a network error for now
    };
    Kind kind = Kind::TryLater;
    int retryAfterSeconds = 0; // from Retry-After (seconds or an HTTP date), 0 when not given
    QString reason;            // for the engine and the log; never a token
};
RefreshVerdict refreshVerdict(int httpStatus, bool connectionFailed, const QByteArray &body,
                              const QByteArray &retryAfter, const QDateTime &now);
// Retry-After (RFC 9110 section 10.2.3) in seconds from `now`; 0 when absent
// or unreadable, never negative, at most a day.
int retryAfterSeconds(const QByteArray &value, const QDateTime &now);

// The bodies of the requests to the device authorization and token
// endpoints (application/x-www-form-urlencoded: every value
// percent-encoded, so that a '+' in a code stays a '+').
QByteArray formBody(const QList<QPair<QByteArray, QByteArray>> &fields);
QByteArray deviceAuthorizationBody(const QString &clientId, const QString &scope,
                                   const QString &loginHint = QString());
QByteArray deviceTokenBody(const QString &clientId, const QByteArray &deviceCode);
// What a sign-in asks for: the client's scopes, and OpenID Connect's
// "openid email profile" beside them, so that the ID token names who
// signed in.
QString signInScope(const QString &scope);
// Who an ID token (a JWT, as the token endpoint gave it over TLS) names:
// "preferred_username", else "email", else "upn"; empty when it names
// none or is no JWT. Its signature is not checked: it came straight from
// the token endpoint.
QString idTokenUser(const QByteArray &idToken);
QString idTokenNonce(const QByteArray &idToken);
// A refresh (RFC 6749 section 6) that names its scopes: some token
// endpoints (hosted Exchange's) refuse one without.
QByteArray refreshBody(const QString &clientId, const QByteArray &refreshToken, const QString &scope);
constexpr const char *DeviceGrantType = "urn:ietf:params:oauth:grant-type:device_code";

// PKCE: a verifier from 32 random bytes (43 characters of base64url), and
// its S256 challenge.
QByteArray pkceVerifier(const QByteArray &randomBytes);
QByteArray pkceChallenge(const QByteArray &verifier);

// The authorization code grant through the system browser (RFC 6749
// section 4.1 with PKCE S256, and a loopback redirect, RFC 8252): the
// address the browser opens, and the code exchanged with the verifier.
QUrl authorizationUrl(const QUrl &endpoint, const QString &clientId, const QUrl &redirect, const QString &scope,
                      const QByteArray &state, const QByteArray &challenge, const QString &loginHint = QString(),
                      const QByteArray &nonce = QByteArray());
QByteArray authorizationCodeBody(const QString &clientId, const QByteArray &code, const QUrl &redirect,
                                 const QByteArray &verifier);

// What a request that reached the loopback listener says: the head of an
// HTTP request ("GET /path?query HTTP/1.1" and its headers).
struct Redirect
{
    enum class Kind {
        Incomplete, // the head has not ended yet
        NotOurs,    // another path, another method, or not HTTP: answered 404, the wait goes on
        WrongState, // our path without our state (not the answer to our request): the wait goes on
        Code,       // the authorization code
        Error,      // the server's error ("access_denied" when the user refused)
    };
    Kind kind = Kind::Incomplete;
    QByteArray code; // a secret
    QString error;
    QString description; // error_description, bounded
};
constexpr int MaxRedirectHeadBytes = 16384;
Redirect readRedirect(const QByteArray &head, const QString &path, const QByteArray &state);

} // namespace OAuthProtocol

#endif
