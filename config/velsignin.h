// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELSIGNIN_H
#define VELSIGNIN_H

#include "veloauthclient.h"
#include "velsettings.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// How an account signs in: with nothing (only to learn how the server
// wants it), with the password, or with an OAuth 2.0 bearer token. One
// value says how a request is authorised, what the account's identity in
// signond holds (method, mechanism, parameters) and what the account
// tells a sync engine ("auth/..." keys). A new kind of sign-in is a new
// Kind here.
class VelSignIn
{
public:
    enum class Kind {
        None,        // nothing secret goes: the answer only tells how to sign in
        Password,    // Basic authentication with the record's user name and password
        OAuthBearer, // "Authorization: Bearer" with the grant's access token
    };

    VelSignIn() = default;
    static VelSignIn password() { return VelSignIn(Kind::Password); }
    static VelSignIn oauth(const VelOAuthGrant &grant);
    // The kind a record's own values call for: its password, else none.
    static VelSignIn forRecord(const VelUtils::Settings &record);

    // The kind a stored account signs in with, from its "auth/method" (none
    // stored: the password, as accounts of earlier versions do).
    static Kind storedKind(const QString &authMethod)
    {
        return authMethod == VelUtils::OAuthMethod ? Kind::OAuthBearer : Kind::Password;
    }

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == Kind::None; }
    const VelOAuthGrant &grant() const { return m_grant; }

    // The Authorization header's value: "Basic ..." for `userName` and the
    // record's password, "Bearer ..." for the token, empty for none.
    QByteArray authorization(const VelUtils::Settings &record, const QString &userName) const;
    // What may go over plain HTTP: nothing secret freely, a password only
    // with the user's consent, a token never (RFC 6750).
    bool needsConsentForPlainHttp() const { return m_kind == Kind::Password; }
    bool neverOverPlainHttp() const { return m_kind == Kind::OAuthBearer; }

    // The identity in signond: its method and mechanisms; what its plugin
    // is first handed (the tokens), if anything.
    QString identityMethod() const;
    QStringList identityMechanisms() const;
    QVariantMap identityParameters() const;
    // What the account says, in its global scope, so that a sync engine's
    // AuthData leads to the identity's method and mechanism.
    QVariantMap accountKeys() const;

private:
    explicit VelSignIn(Kind kind)
        : m_kind(kind)
    {
    }
    Kind m_kind = Kind::None;
    VelOAuthGrant m_grant;
};

#endif
