// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYNCGAL_H
#define SYNCGAL_H

#include <Accounts/Account>

namespace Accounts {
class Manager;
}

class SyncGAL
{
public:
    // Whether the global address list can be offered: it needs the contact
    // back-ends "aggregated" and "activesync". The account plays no part.
    static bool checkGALSyncAvailable(Accounts::Manager *manager, Accounts::AccountId id);
};

#endif
