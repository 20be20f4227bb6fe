// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velsignin.h"

#include "authcredentials.h"

// Turns one sign-in choice into the forms its users need: an HTTP Authorization value, an
// identity's method, mechanisms and parameters, and the keys an account stores. The factories set
// m_kind and the later methods branch on it, so a new kind needs its own answer in them. The grant
// is filled only for a bearer sign-in. A password is not kept in the object: authorization() reads
// it from the record at each call.
VelSignIn VelSignIn::oauth(const VelOAuthGrant &grant)
{
    VelSignIn signIn(Kind::OAuthBearer);
    signIn.m_grant = grant;
    return signIn;
}

VelSignIn VelSignIn::forRecord(const VelUtils::Settings &record)
{
    // A password is only there when typed: an empty one would count as a
    // failed sign-in (and can lock the account out).
    if (!VelUtils::authCredentials(record).isEmpty())
        return password();
    return VelSignIn();
}

QByteArray VelSignIn::authorization(const VelUtils::Settings &record, const QString &userName) const
{
    switch (m_kind) {
    case Kind::Password:
        return QByteArrayLiteral("Basic ") + VelUtils::authCredentials(record, userName);
    case Kind::OAuthBearer:
        return QByteArrayLiteral("Bearer ") + m_grant.accessToken;
    case Kind::None:
        break;
    }
    return QByteArray();
}

QString VelSignIn::identityMethod() const
{
    switch (m_kind) {
    case Kind::Password:
        return VelUtils::SsoMethod;
    case Kind::OAuthBearer:
        return VelUtils::OAuthMethod;
    case Kind::None:
        break;
    }
    return QString();
}

QStringList VelSignIn::identityMechanisms() const
{
    switch (m_kind) {
    case Kind::Password:
        return {VelUtils::SsoMethod};
    case Kind::OAuthBearer:
        // Method and mechanism are different names for OAuth, while a password sign-in uses
        // SsoMethod for both.
        return {VelUtils::OAuthMechanism};
    case Kind::None:
        break;
    }
    return {};
}

QVariantMap VelSignIn::identityParameters() const
{
    return m_kind == Kind::OAuthBearer ? m_grant.identityParameters() : QVariantMap();
}

QVariantMap VelSignIn::accountKeys() const
{
    namespace Key = VelUtils::Key;
    switch (m_kind) {
    case Kind::Password:
        // signond's password plugin answers with the user name and secret.
        return {{Key::AuthMethod, VelUtils::SsoMethod}, {Key::AuthMechanism, VelUtils::SsoMethod}};
    case Kind::OAuthBearer:
        return m_grant.accountKeys();
    case Kind::None:
        break;
    }
    return {};
}
