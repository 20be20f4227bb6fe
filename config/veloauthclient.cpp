// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veloauthclient.h"

#include "storedvalues.h"

#include <SignOn/SessionData>

// Reads the OAuth client settings from the stored values, puts the account's tenant into the
// authority address, and turns a finished grant into two maps: one for the account's keys and one,
// with the tokens, for signond.
VelOAuthClient VelOAuthClient::read(const VelUtils::StoredValues &values)
{
    namespace Key = VelUtils::Key;
    VelOAuthClient client;
    // Strict parsing makes a malformed address an invalid, empty URL instead of a repaired guess.
    client.authority = QUrl(values.text(Key::OAuthAuthority), QUrl::StrictMode);
    client.clientId = values.text(Key::OAuthClientId).trimmed();
    client.tenant = values.text(Key::OAuthTenant).trimmed();
    client.scope = values.text(Key::OAuthScope).simplified();
    client.redirectUri = values.text(Key::OAuthRedirectUri);
    client.browser = values.flag(Key::OAuthBrowser);
    client.hostedServer = values.text(Key::OAuthHostedServer);
    return client;
}

QUrl VelOAuthClient::tenantAuthority() const
{
    if (tenant.isEmpty())
        return authority;
    QUrl url = authority;
    // The path "/common/v2.0" splits into "", "common" and "v2.0"; with tenant "example.org" it
    // joins again as "/example.org/v2.0", the empty first part giving back the leading slash. Only
    // the first match is replaced.
    QStringList path = url.path().split(QLatin1Char('/'));
    for (QString &segment : path) {
        if (segment == QLatin1String("common") || segment == QLatin1String("organizations")) {
            // Percent-encoded: a tenant is a name or an id, never a path.
            segment = QString::fromLatin1(QUrl::toPercentEncoding(tenant));
            break;
        }
    }
    // The segment is already percent-encoded; the default decoded mode would encode its percent
    // signs a second time.
    url.setPath(path.join(QLatin1Char('/')), QUrl::TolerantMode);
    return url;
}

QVariantMap VelOAuthGrant::accountKeys() const
{
    namespace Key = VelUtils::Key;
    return {{Key::OAuthAuthority, authority.toString()},
            {Key::AuthMethod, VelUtils::OAuthMethod},
            {Key::AuthMechanism, VelUtils::OAuthMechanism},
            {Key::AuthParameters + QStringLiteral("ClientId"), clientId},
            {Key::AuthParameters + QStringLiteral("TokenPath"), tokenEndpoint.toString()},
            {Key::AuthParameters + QStringLiteral("Scope"), scope.split(QLatin1Char(' '), Qt::SkipEmptyParts)}};
}

QVariantMap VelOAuthGrant::identityParameters() const
{
    // The scope goes over as a list: "a b" becomes two entries, and an empty scope an empty list.
    // The policy keeps signond from asking the user.
    return {{QStringLiteral("ClientId"), clientId},
            {QStringLiteral("TokenPath"), tokenEndpoint.toString()},
            {QStringLiteral("Scope"), scope.split(QLatin1Char(' '), Qt::SkipEmptyParts)},
            {QStringLiteral("UiPolicy"), int(SignOn::NoUserInteractionPolicy)},
            {QStringLiteral("ProvidedTokens"),
             QVariantMap {{QStringLiteral("AccessToken"), accessToken},
                          {QStringLiteral("RefreshToken"), refreshToken},
                          {QStringLiteral("ExpiresIn"), expiresInSeconds},
                          {QStringLiteral("ReceivedAt"), receivedAt}}}};
}
