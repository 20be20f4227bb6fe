// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELACCOUNTCHECKS_H
#define VELACCOUNTCHECKS_H

#include <QList>

class VelAccountSetupContext;
namespace Accounts {
class Account;
class Manager;
} // namespace Accounts

// The questions the creation pages ask about the other accounts of this
// provider. `caller` is the signature of the page function that asks; log
// lines carry it.
namespace VelAccountChecks {

// The loadable accounts of the manager's e-mail account list, in list order;
// an account that is listed but cannot be loaded is logged and left out.
QList<Accounts::Account *> mailAccounts(Accounts::Manager *manager, const char *caller);

// True when no further account of this provider may be created: the
// provider's "accounts_limit" (read from the context's account) is not above
// the number of stored accounts.
bool isAccountsLimitReached(const VelAccountSetupContext *setupContext, const char *caller);

// True when another account of this provider has the record's user name,
// domain and server (exact comparison).
bool sameAccountExists(const VelAccountSetupContext *setupContext, const char *caller);

} // namespace VelAccountChecks

#endif
