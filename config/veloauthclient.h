// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELOAUTHCLIENT_H
#define VELOAUTHCLIENT_H

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <QUrl>

namespace VelUtils {
class StoredValues;
}

// The OAuth 2.0 client an account signs in with where its server wants a
// token. Integrators configure it in the provider file (the "oauth/" keys of
// its template); an organisation that registered its own client sets its
// client id and tenant on the account. The project itself registers none:
// with no client id, no OAuth sign-in is possible.
struct VelOAuthClient
{
    QUrl authority;      // https; for hosted Exchange with a "common" or "organizations" tenant
    QString clientId;
    QString tenant;      // replaces that tenant in the authority
    QString scope;       // space-separated
    QString redirectUri; // for the browser sign-in (a loopback address)
    bool browser = false; // a system browser is there: the browser sign-in is offered
    QString hostedServer; // the hosted service's ActiveSync host (also asked by Autodiscover v2)

    // The record's values, else the account's, else the provider file's.
    static VelOAuthClient read(const VelUtils::StoredValues &values);

    bool isConfigured() const { return !clientId.isEmpty(); }
    // The authority with the tenant in place of "common" or "organizations".
    QUrl tenantAuthority() const;
};

// What a finished OAuth sign-in hands the account's store: where the
// tokens are refreshed, and the first tokens themselves (secrets: they go
// to signond only, never into the accounts database or a log).
struct VelOAuthGrant
{
    QUrl authority; // signed in at: the account's own from now on
    QString clientId;
    QString scope;
    QUrl tokenEndpoint;
    QByteArray accessToken;
    QByteArray refreshToken;
    int expiresInSeconds = 0;
    qint64 receivedAt = 0; // seconds since the epoch: the lifetime counts from here

    bool isValid() const { return !clientId.isEmpty() && tokenEndpoint.isValid() && !accessToken.isEmpty(); }
    // The keys of the account that tell a sync engine how to sign in.
    QVariantMap accountKeys() const;
    // What signond's plugin is given to keep the tokens.
    QVariantMap identityParameters() const;
};

#endif
