// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veloauthsignin.h"

#include "vellogging.h"
#include "veltrust.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// Each request's own limit: an endpoint that does not answer ends the sign-in.
const int RequestTimeoutMs = 30000;
const QByteArray UserAgent = QByteArrayLiteral("velplugin");

} // namespace

VelOAuthSignIn::VelOAuthSignIn(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_trust(VelTrust::none())
{
    // Only certificates trusted already: an OAuth server's certificate is
    // not the user's to judge in the middle of a sign-in.
    connect(m_network, &QNetworkAccessManager::sslErrors, this,
            [this](QNetworkReply *reply, const QList<QSslError> &errors) {
                // Only the listed errors are waived, and only for this reply. Otherwise the
                // handshake fails and failedConnection() reports the certificate.
                if (m_trust->trusts(reply->url(), errors))
                    reply->ignoreSslErrors(errors);
            });
}

VelOAuthSignIn::~VelOAuthSignIn() = default;

// Gives 0 when no HTTP status line arrived, which failedConnection() and onToken() use to tell a
// dead connection from an HTTP error.
int VelOAuthSignIn::statusOf(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void VelOAuthSignIn::start(const Client &client)
{
    // A run still going ends first, with its own finished() as Cancelled, before any of its
    // results are reset below.
    cancel();
    m_client = client;
    m_outcome = Outcome::None;
    m_detail.clear();
    m_serverDetails.clear();
    m_signedInUser.clear();
    m_tokens = OAuthProtocol::TokenResponse();
    m_running = true;
    // This refusal goes through a zero timer, so finished() comes after start() has returned, as
    // it does for a refusal from the network.
    if (!OAuthProtocol::isUsableAuthority(client.authority)) {
        // Decided before anything is sent.
        QTimer::singleShot(0, this, [this] {
            finish(Outcome::NotOAuth, QStringLiteral("the authority %1 is not an https address")
                                          .arg(m_client.authority.toDisplayString()));
        });
        return;
    }
    // The endpoints are not reset by start(): those set by the owner or found by an earlier run
    // lead straight to the grant's begin().
    if (hasEndpoints(m_endpoints))
        begin();
    else
        discover();
}

void VelOAuthSignIn::cancel()
{
    if (!m_running)
        return;
    if (m_reply) {
        // Disconnected before the abort, which can emit finished() at once; the handler would then
        // end the run as NoConnection instead of Cancelled. It also skips the handler's
        // deleteLater(), so that is done here.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    finish(Outcome::Cancelled);
}

void VelOAuthSignIn::discover()
{
    m_candidates = OAuthProtocol::discoveryCandidates(m_client.authority);
    m_firstCandidate = true;
    m_notFound.clear();
    askCandidate();
}

// Takes the next address off the list, which must not be empty. onDiscovery() comes back here
// until a document fits or the list runs out, so one request is out at a time.
void VelOAuthSignIn::askCandidate()
{
    QNetworkRequest request(m_candidates.takeFirst());
    request.setRawHeader("User-Agent", UserAgent);
    request.setTransferTimeout(RequestTimeoutMs);
    qCDebug(velNet) << Q_FUNC_INFO << "discovery at" << request.url().toDisplayString();
    m_reply = m_network->get(request);
    whenDone(m_reply, [this](QNetworkReply *reply) { onDiscovery(reply); });
}

void VelOAuthSignIn::onDiscovery(QNetworkReply *reply)
{
    // A server that cannot be reached ends the whole sign-in; the remaining candidates are not
    // tried.
    if (failedConnection(reply))
        return;
    QString why;
    const OAuthProtocol::Endpoints found = OAuthProtocol::readDiscovery(reply->read(MaxAnswerBytes), m_client.authority,
                                                                        &why);
    // Kept in a local because the member is cleared at once, for the next candidate's answer.
    const bool first = m_firstCandidate;
    m_firstCandidate = false;
    // Below the first, a document counts only when it is the issuer of
    // the authorization endpoint the server named.
    const bool ours = first || OAuthProtocol::sameEndpoint(found.authorization, m_client.authority);
    // All three must hold: a plain 200, a document that belongs to this authority, and the
    // endpoints this grant needs.
    if (statusOf(reply) == 200 && ours && hasEndpoints(found)) {
        m_endpoints = found;
        qCDebug(velNet) << Q_FUNC_INFO << "OpenID configuration at" << reply->url().toDisplayString();
        begin();
        return;
    }
    // Only the first candidate's failure is worded and kept, so the final message speaks of the
    // authority's own address and not of the last place tried.
    if (first) {
        m_notFound = statusOf(reply) != 200
            ? QStringLiteral("%1 answered HTTP %2 where its OpenID configuration should be")
                  .arg(reply->url().toDisplayString())
                  .arg(statusOf(reply))
            : QStringLiteral("%1 offers no %2")
                  .arg(m_client.authority.toDisplayString(), why.isEmpty() ? missingEndpoint() : why);
    }
    // An OpenID document at the first place is the authority's own, even
    // when refused: no other is looked for.
    const bool issuersOwn = first && statusOf(reply) == 200 && found.isDocument;
    // A 404 from the first of three candidates moves on to the second; a 200 with an OpenID
    // document that lacks an endpoint stops the search there.
    if (!m_candidates.isEmpty() && !issuersOwn) {
        askCandidate();
        return;
    }
    finish(Outcome::NotOAuth,
           m_notFound
               + (OAuthProtocol::discoveryCandidates(m_client.authority).size() > 1
                      ? QStringLiteral("; no issuer above it names it as its authorization endpoint either")
                      : QString()));
}

void VelOAuthSignIn::onToken(QNetworkReply *reply)
{
    const int status = statusOf(reply);
    // An HTTP error such as 400 is not a failed connection: OAuth puts its error code in the body
    // of such an answer, so it is read all the same.
    if (status == 0 && failedConnection(reply))
        return;
    onTokenAnswer(reply->read(MaxAnswerBytes), status, reply->error());
}

// What the token endpoint (or an endpoint refusing in its words) said.
void VelOAuthSignIn::onTokenAnswer(const QByteArray &body, int status, int error)
{
    using Kind = OAuthProtocol::TokenResponse::Kind;
    // Judges the answer by its kind: tokens are checked and kept, a pending one is left to the
    // grant, and the rest goes to finishRefused(). What none of them settles ends as NotOAuth at
    // the bottom.
    OAuthProtocol::TokenResponse answer = OAuthProtocol::readTokenResponse(body);
    switch (answer.kind) {
    case Kind::Tokens: {
        if (status != 200) {
            finish(Outcome::NotOAuth, QStringLiteral("tokens came with HTTP %1").arg(status));
            return;
        }
        // An ID token is recognised by the user or nonce it gave. If "abc" is expected and the
        // answer names a user but no nonce, the sign-in is refused; with neither user nor nonce
        // there is nothing to compare.
        const bool idToken = !answer.user.isEmpty() || !answer.nonce.isEmpty();
        if (!expectedNonce().isEmpty() && idToken && answer.nonce.toLatin1() != expectedNonce()) {
            finish(Outcome::NotOAuth, QStringLiteral("the ID token is not this sign-in's (another nonce)"));
            return;
        }
        // Stored before the check below, so that signedInUser() can name the other person after
        // WrongUser, while m_tokens stays empty.
        m_signedInUser = answer.user;
        if (!m_client.loginHint.isEmpty() && !answer.user.isEmpty()
            && answer.user.compare(m_client.loginHint, Qt::CaseInsensitive) != 0) {
            // Nothing of a sign-in for another mailbox is kept.
            finish(Outcome::WrongUser, QStringLiteral("signed in as %1, not %2").arg(answer.user, m_client.loginHint));
            return;
        }
        if (answer.user.isEmpty())
            qCInfo(velNet) << Q_FUNC_INFO << "the server's answer names no user (no ID token): taken as the address typed";
        m_tokens = answer;
        // The lifetime in the answer is relative, so the moment of receipt, in seconds, is kept
        // beside it. Both are set before finish(), whose listeners read tokens().
        m_tokens.receivedAt = QDateTime::currentSecsSinceEpoch();
        qCInfo(velNet) << Q_FUNC_INFO << "signed in; the access token is valid for" << answer.expiresInSeconds << "s";
        finish(Outcome::SignedIn);
        return;
    }
    case Kind::SlowDown:
    case Kind::Pending:
        // True means that the grant goes on waiting and the run stays open. The base class returns
        // false, which ends the run below.
        if (keepWaiting(answer.kind == Kind::SlowDown))
            return;
        break;
    default:
        if (finishRefused(answer))
            return;
        break;
    }
    // A 400 with the error "invalid_request" that nothing above settled reads "HTTP 400
    // (invalid_request)"; without an error code, the network error's number stands in the
    // brackets.
    if (m_running) // the caller may report it in its own words first
        finish(Outcome::NotOAuth, QStringLiteral("the token endpoint answered HTTP %1 (%2)")
                                      .arg(status)
                                      .arg(answer.error.isEmpty() ? QString::number(error) : answer.error));
}

bool VelOAuthSignIn::finishRefused(const OAuthProtocol::TokenResponse &answer)
{
    using Kind = OAuthProtocol::TokenResponse::Kind;
    // Filled before any finish() below, so that listeners can read it. An answer that is malformed
    // or not JSON leaves it empty.
    if (answer.isJson && answer.kind != Kind::Malformed) {
        m_serverDetails = OAuthProtocol::errorDetails(answer);
        qCInfo(velNet) << Q_FUNC_INFO << "the server said:" << m_serverDetails;
    }
    switch (answer.kind) {
    case Kind::Denied:
        finish(Outcome::Denied, QStringLiteral("the sign-in was refused"));
        return true;
    case Kind::Expired:
        finish(Outcome::Expired, QStringLiteral("the code expired before it was approved"));
        return true;
    // Shares its outcome with Expired, and only the detail text tells the two apart.
    case Kind::BadCode:
        finish(Outcome::Expired, QStringLiteral("the server no longer knows the code"));
        return true;
    case Kind::NeedsApproval:
        finish(Outcome::NeedsApproval, QStringLiteral("the organisation must approve the app first"));
        return true;
    case Kind::Blocked:
        finish(Outcome::Blocked, QStringLiteral("the organisation's access policy blocks this sign-in"));
        return true;
    case Kind::PersonalAccount:
        finish(Outcome::WrongAccount, QStringLiteral("a personal account, or one outside this organisation"));
        return true;
    case Kind::TryLater:
        finish(Outcome::TryLater, QStringLiteral("the sign-in service is unavailable for now"));
        return true;
    case Kind::InvalidClient:
        finish(Outcome::InvalidClient, QStringLiteral("the server does not accept the client id %1").arg(m_client.clientId));
        return true;
    case Kind::InvalidScope:
        finish(Outcome::InvalidScope, QStringLiteral("the server refuses the scopes '%1'").arg(m_client.scope));
        return true;
    default:
        return false;
    }
}

// The reply is not stored here. cancel() reaches only the one in m_reply, so the caller has to put
// it there and pass it to whenDone().
QNetworkReply *VelOAuthSignIn::post(const QUrl &url, const QByteArray &form)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("User-Agent", UserAgent);
    request.setTransferTimeout(RequestTimeoutMs);
    // Redirects would carry the form elsewhere: not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return m_network->post(request, form);
}

void VelOAuthSignIn::whenDone(QNetworkReply *reply, const std::function<void(QNetworkReply *)> &handler)
{
    connect(reply, &QNetworkReply::finished, this, [this, reply, handler] {
        // Deletion waits for the event loop, so the handler can still read the reply but must not
        // keep it.
        reply->deleteLater();
        // Cleared before the handler runs, because the handler may send the next request and store
        // it in m_reply, as askCandidate() does. Clearing afterwards would lose that one.
        if (reply == m_reply)
            m_reply = nullptr;
        handler(reply);
    });
}

bool VelOAuthSignIn::failedConnection(QNetworkReply *reply)
{
    // A 404 sets a network error too, but its status is not 0, so it counts as an answer and the
    // caller judges it.
    if (reply->error() == QNetworkReply::NoError || statusOf(reply) != 0)
        return false;
    const bool tls = reply->error() == QNetworkReply::SslHandshakeFailedError;
    finish(Outcome::NoConnection, tls ? QStringLiteral("the certificate of %1 is not trusted").arg(reply->url().host())
                                      : QStringLiteral("%1 did not answer: %2")
                                            .arg(reply->url().host(), reply->errorString()));
    return true;
}

void VelOAuthSignIn::finish(Outcome outcome, const QString &detail)
{
    // Lets only the first ending of a run count, which keeps finished() to one per start().
    if (!m_running)
        return;
    m_running = false;
    m_outcome = outcome;
    m_detail = detail;
    // The grant drops its state before finished() goes out. The signal comes last because a slot
    // may call start() again, and nothing here may touch the new run.
    end();
    if (outcome != Outcome::SignedIn)
        qCInfo(velNet) << Q_FUNC_INFO << "sign-in ended:" << outcome << detail;
    Q_EMIT finished();
}
