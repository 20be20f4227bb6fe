// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef PROVIDERTEMPLATE_H
#define PROVIDERTEMPLATE_H

#include "velsettings.h"

#include <QString>

// The settings template of a provider file, read without the accounts
// database: for the command-line check, which sets up no account and needs
// neither a session bus nor a database. The pages read the same values
// through the account (the accounts library falls back to the template).
namespace ProviderTemplate {

// Where the accounts library finds provider `name`'s file: in $AG_PROVIDERS
// when set, else under "accounts/providers" of $XDG_DATA_HOME and then of
// each of $XDG_DATA_DIRS. Empty when there is none.
QString path(const QString &name);

// The template's settings, keyed as the accounts library keys them
// ("group/name"); typed "b" and "i" values as bool and int. Empty when the
// file cannot be read or is not a provider file.
VelUtils::Settings read(const QString &path);

} // namespace ProviderTemplate

#endif
