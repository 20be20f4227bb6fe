// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef TESTACCOUNTS_H
#define TESTACCOUNTS_H

#include <Accounts/Account>

#include <QString>

// Seeds and clears the test's private accounts database.
namespace TestAccounts {

// Stores a new account of the given provider and returns its id (0 on failure).
Accounts::AccountId createStored(const QString &provider, const QString &displayName);
// Stores an enabled account of `provider` whose service `service` holds
// `key` = `value`, and returns its id (0 on failure).
Accounts::AccountId createWithServiceValue(const QString &provider, const QString &service, const QString &key,
                                           const QVariant &value);
void removeAll();
// What the database holds for `key` in `scope` (a service name; empty for
// the global scope) of account `id`, read by another process
// (velplugin-readback): what is on disk, not what is pending here.
QString storedValue(Accounts::AccountId id, const QString &scope, const QString &key);
// How many accounts of the provider the database holds.
int count(const QString &provider);

} // namespace TestAccounts

#endif
