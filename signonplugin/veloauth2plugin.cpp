// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veloauth2plugin.h"

#include <oauthprotocol.h>

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <sys/prctl.h>

namespace {

const QString Mechanism = QStringLiteral("web_server");
// An access token this close to its end is refreshed rather than handed out.
const qint64 MarginSeconds = 60;
const int RequestTimeoutMs = 30000;
const qint64 MaxAnswerBytes = 65536;

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

VelOAuth2Plugin::VelOAuth2Plugin(QObject *parent)
    : AuthPluginInterface(parent)
{
    // signond runs each plugin in a process of its own, which holds the
    // tokens in memory: no core file, and no other process of the user may
    // read its memory through ptrace or /proc.
    ::prctl(PR_SET_DUMPABLE, 0);
}

VelOAuth2Plugin::~VelOAuth2Plugin() = default;

QString VelOAuth2Plugin::type() const
{
    return QStringLiteral("veloauth2");
}

QStringList VelOAuth2Plugin::mechanisms() const
{
    return {Mechanism};
}

void VelOAuth2Plugin::cancel()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    fail(SignOn::Error::SessionCanceled, QStringLiteral("cancelled"));
}

void VelOAuth2Plugin::process(const SignOn::SessionData &inData, const QString &mechanism)
{
    if (mechanism != Mechanism) {
        fail(SignOn::Error::MechanismNotAvailable, QStringLiteral("no mechanism '%1'").arg(mechanism));
        return;
    }
    if (m_reply) {
        fail(SignOn::Error::WrongState, QStringLiteral("a refresh is under way"));
        return;
    }
    const QVariantMap in = inData.toMap();
    m_clientId = in.value(QStringLiteral("ClientId")).toString();
    m_scope = in.value(QStringLiteral("Scope")).toStringList();
    m_tokenPath = in.value(QStringLiteral("TokenPath")).toString();
    if (m_clientId.isEmpty()) {
        fail(SignOn::Error::MissingData, QStringLiteral("no ClientId"));
        return;
    }
    m_allTokens = in.value(QStringLiteral("Tokens")).toMap();

    // The first tokens, from the sign-in of the account's set-up: they are
    // bound to the client and token endpoint they came from.
    const QVariantMap provided = in.value(QStringLiteral("ProvidedTokens")).toMap();
    if (!provided.isEmpty()) {
        const QByteArray access = provided.value(QStringLiteral("AccessToken")).toByteArray();
        if (access.isEmpty()) {
            fail(SignOn::Error::MissingData, QStringLiteral("ProvidedTokens without an AccessToken"));
            return;
        }
        if (!isHttps(m_tokenPath)) {
            fail(SignOn::Error::MissingData, QStringLiteral("TokenPath is not an https address"));
            return;
        }
        // The lifetime counts from when the token came, not from now.
        const qint64 receivedAt = provided.value(QStringLiteral("ReceivedAt")).toLongLong();
        m_allTokens.clear();
        keepAndAnswer(access, provided.value(QStringLiteral("RefreshToken")).toByteArray(),
                      provided.value(QStringLiteral("ExpiresIn")).toInt(),
                      receivedAt > 0 ? qMin(receivedAt, now()) : now());
        return;
    }

    if (!m_allTokens.contains(m_clientId) && !m_allTokens.isEmpty()) {
        // The tokens are another client's: they go to no one else.
        fail(SignOn::Error::NotAuthorized, QStringLiteral("this identity was signed in with another client id"));
        return;
    }
    const QVariantMap stored = m_allTokens.value(m_clientId).toMap();
    const QString seededPath = stored.value(QStringLiteral("TokenPath")).toString();
    if (!seededPath.isEmpty() && !m_tokenPath.isEmpty() && seededPath != m_tokenPath) {
        // Whoever may name a TokenPath (the accounts database, a client's
        // session data) must not send the refresh token elsewhere.
        fail(SignOn::Error::NotAuthorized, QStringLiteral("TokenPath is not the one the tokens came from"));
        return;
    }
    if (!seededPath.isEmpty())
        m_tokenPath = seededPath;
    const QByteArray access = stored.value(QStringLiteral("Token")).toByteArray();
    const qint64 expiry = stored.value(QStringLiteral("Expiry")).toLongLong();
    const bool force = in.value(QStringLiteral("ForceTokenRefresh")).toBool();
    if (!access.isEmpty() && expiry - now() > MarginSeconds && !force) {
        Q_EMIT result(SignOn::SessionData({{QStringLiteral("AccessToken"), access},
                                           {QStringLiteral("ExpiresIn"), int(expiry - now())},
                                           {QStringLiteral("TokenType"), QStringLiteral("Bearer")}}));
        return;
    }
    if (stored.value(QStringLiteral("RefreshToken")).toByteArray().isEmpty()) {
        fail(SignOn::Error::UserInteraction, QStringLiteral("no token to use or refresh: sign in again"));
        return;
    }
    refresh(stored);
}

bool VelOAuth2Plugin::isHttps(const QString &address)
{
    return OAuthProtocol::isHttps(QUrl(address, QUrl::StrictMode));
}

void VelOAuth2Plugin::refresh(const QVariantMap &stored)
{
    if (!isHttps(m_tokenPath)) {
        fail(SignOn::Error::MissingData, QStringLiteral("TokenPath is not an https address"));
        return;
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(QUrl(m_tokenPath, QUrl::StrictMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    request.setTransferTimeout(RequestTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    Q_EMIT statusChanged(PLUGIN_STATE_SENDING);
    m_reply = m_network->post(request,
                              OAuthProtocol::refreshBody(m_clientId,
                                                         stored.value(QStringLiteral("RefreshToken")).toByteArray(),
                                                         m_scope.join(QLatin1Char(' '))));
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onRefreshed(reply); });
}

void VelOAuth2Plugin::onRefreshed(QNetworkReply *reply)
{
    reply->deleteLater();
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->read(MaxAnswerBytes);
    using Verdict = OAuthProtocol::RefreshVerdict;
    const Verdict verdict = OAuthProtocol::refreshVerdict(status, status == 0, body, reply->rawHeader("Retry-After"),
                                                          QDateTime::currentDateTimeUtc());
    switch (verdict.kind) {
    case Verdict::Kind::Tokens: {
        const OAuthProtocol::TokenResponse answer = OAuthProtocol::readTokenResponse(body);
        // A server that does not rotate refresh tokens sends none back.
        const QByteArray refreshToken = answer.refreshToken.isEmpty()
            ? m_allTokens.value(m_clientId).toMap().value(QStringLiteral("RefreshToken")).toByteArray()
            : answer.refreshToken;
        keepAndAnswer(answer.accessToken, refreshToken, answer.expiresInSeconds, now());
        return;
    }
    case Verdict::Kind::GrantGone: {
        // Revoked, expired, rotated away, or the client is gone: only a new
        // sign-in helps, and that is the user's to start.
        QVariantMap tokens = m_allTokens.value(m_clientId).toMap();
        tokens.remove(QStringLiteral("RefreshToken"));
        tokens.remove(QStringLiteral("Token"));
        m_allTokens.insert(m_clientId, tokens);
        Q_EMIT store(SignOn::SessionData({{QStringLiteral("Tokens"), m_allTokens}}));
        fail(SignOn::Error::UserInteraction, verdict.reason);
        return;
    }
    case Verdict::Kind::TryLater:
        // Both tokens stay: the engine tries again later.
        fail(status == 0 ? SignOn::Error::NoConnection : SignOn::Error::Network,
             status == 0 ? QStringLiteral("%1: %2").arg(verdict.reason, reply->errorString()) : verdict.reason);
        return;
    }
}

void VelOAuth2Plugin::keepAndAnswer(const QByteArray &accessToken, const QByteArray &refreshToken, int expiresIn,
                                    qint64 receivedAt)
{
    // Without a lifetime given, the token is taken for an hour: asked again
    // after that, the plugin refreshes it.
    const qint64 expiry = receivedAt + (expiresIn > 0 ? expiresIn : 3600);
    m_allTokens.insert(m_clientId, QVariantMap {{QStringLiteral("Token"), accessToken},
                                                {QStringLiteral("RefreshToken"), refreshToken},
                                                {QStringLiteral("Expiry"), expiry},
                                                {QStringLiteral("TokenPath"), m_tokenPath},
                                                {QStringLiteral("Scopes"), m_scope}});
    Q_EMIT store(SignOn::SessionData({{QStringLiteral("Tokens"), m_allTokens}}));
    Q_EMIT result(SignOn::SessionData({{QStringLiteral("AccessToken"), accessToken},
                                       {QStringLiteral("ExpiresIn"), int(qMax<qint64>(0, expiry - now()))},
                                       {QStringLiteral("TokenType"), QStringLiteral("Bearer")}}));
}

void VelOAuth2Plugin::fail(int type, const QString &message)
{
    Q_EMIT error(SignOn::Error(type, message));
}

SIGNON_DECL_AUTH_PLUGIN(VelOAuth2Plugin)
