// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef IDENTITYDESCRIPTION_H
#define IDENTITYDESCRIPTION_H

#include <SignOn/IdentityInfo>

class VelSignIn;
namespace VelUtils {
class StoredValues;
}

// What the single-sign-on store is told of an account's identity: who signs
// in, how, and who may use it. The password goes to the store and nowhere
// else; an OAuth identity keeps no secret (signond's plugin keeps the tokens).
namespace IdentityDescription {

// A new identity for the account `values` describe, captioned `caption`
// (the provider's name).
SignOn::IdentityInfo forNew(const VelSignIn &signIn, const VelUtils::StoredValues &values, const QString &caption);
// The stored identity `info`, to sign in as `signIn` now says: with
// `password`, or with OAuth's method.
SignOn::IdentityInfo renewed(const SignOn::IdentityInfo &info, const VelSignIn &signIn, const QString &password);

} // namespace IdentityDescription

#endif
