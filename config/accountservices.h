// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACCOUNTSERVICES_H
#define ACCOUNTSERVICES_H

#include <Accounts/Account>
#include <Accounts/Manager>
#include <Accounts/Service>

#include <QString>

class VelSignIn;

// What the units that store an account need to know of its services and
// of the provider's other accounts, apart from the setup context.
namespace AccountServices {

// The service of `account` of `type` named `name`; invalid when it has none.
Accounts::Service find(Accounts::Account *account, const QString &type, const QString &name);
// "Vel#ID": the contacts sync target of account `id`.
QString syncTarget(Accounts::AccountId id);
// Takes the default calendar from every account of this provider but `keep`.
void clearOtherDefaultCalendars(Accounts::Manager *manager, Accounts::AccountId keep);
// The identity's id, and for a password the sign-in keys, as a sync engine
// reads them (an OAuth account's keys go with its record).
void writeSignIn(Accounts::Account *account, quint32 identity, const VelSignIn &signIn);
// An account stored by an earlier version holds its identity's id in the
// mail service only: said again, so that a sync engine's AuthData finds it
// for every service.
void upgradeCredentialsId(Accounts::Account *account);

} // namespace AccountServices

#endif
