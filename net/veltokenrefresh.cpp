// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veltokenrefresh.h"

#include <QNetworkReply>

// Runs a refresh as a sign-in without a user: given an https token endpoint, the base class's
// start() goes straight to begin(), which posts the refresh token and leaves the answer to
// onToken().
VelTokenRefresh::VelTokenRefresh(QObject *parent)
    : VelOAuthSignIn(parent)
{
}

void VelTokenRefresh::start(const Client &client, const QUrl &tokenEndpoint, const QByteArray &refreshToken)
{
    m_refreshToken = refreshToken;
    OAuthProtocol::Endpoints endpoints;
    endpoints.token = tokenEndpoint;
    setEndpoints(endpoints);
    VelOAuthSignIn::start(client);
}

bool VelTokenRefresh::hasEndpoints(const OAuthProtocol::Endpoints &endpoints) const
{
    return endpoints.token.isValid() && endpoints.token.scheme() == QLatin1String("https");
}

QString VelTokenRefresh::missingEndpoint() const
{
    return QStringLiteral("refresh: no token endpoint");
}

void VelTokenRefresh::begin()
{
    // Nothing is sent without a token. This finished() comes before start() returns, so listeners
    // must be connected beforehand.
    if (m_refreshToken.isEmpty()) {
        finish(Outcome::Expired, QStringLiteral("no refresh token"));
        return;
    }
    m_reply = post(endpoints().token, OAuthProtocol::refreshBody(client().clientId, m_refreshToken, client().scope));
    whenDone(m_reply, [this](QNetworkReply *reply) { onToken(reply); });
}

void VelTokenRefresh::end()
{
    m_refreshToken.clear();
}
