// SPDX-License-Identifier: LGPL-2.1-or-later
#include "identitydescription.h"

#include "storedvalues.h"
#include "velsignin.h"

using namespace VelUtils;

namespace IdentityDescription {

// Builds the descriptions handed to the sign-on store: forNew() starts from an empty one,
// renewed() from a copy of the stored one, and both branch on whether the sign-in is OAuth.
SignOn::IdentityInfo forNew(const VelSignIn &signIn, const StoredValues &values, const QString &caption)
{
    SignOn::IdentityInfo info;
    info.setCaption(caption);
    info.setMethod(signIn.identityMethod(), signIn.identityMechanisms());
    if (signIn.kind() == VelSignIn::Kind::OAuthBearer) {
        // The mailbox names the user.
        info.setUserName(values.text(Key::EmailAddress));
        info.setStoreSecret(false);
    } else {
        // The slash is written even without a domain: user name "anna" alone gives "/anna".
        info.setUserName(values.text(Key::Domain) + QLatin1Char('/') + values.text(Key::Username));
        info.setSecret(values.text(Key::Password), true);
    }
    info.setAccessControlList(QStringList {SsoAccessToken});
    info.setOwner(SsoAccessToken);
    return info;
}

SignOn::IdentityInfo renewed(const SignOn::IdentityInfo &info, const VelSignIn &signIn, const QString &password)
{
    // Caption, user name and access list carry over in the copy; only the method or the secret is
    // replaced.
    SignOn::IdentityInfo copy(info);
    if (signIn.kind() == VelSignIn::Kind::OAuthBearer)
        copy.setMethod(signIn.identityMethod(), signIn.identityMechanisms());
    else
        copy.setSecret(password, true);
    return copy;
}

} // namespace IdentityDescription
