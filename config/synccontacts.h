// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYNCCONTACTS_H
#define SYNCCONTACTS_H

#include <Accounts/Account>

namespace Accounts {
class Manager;
}

class SyncContacts
{
public:
    // Whether account `id` may synchronise contacts: only one account of this
    // provider may, unless the device option "Options/MultipleContacts"
    // (organisation "Brindle", application "activesync") allows several.
    static bool checkContactsSyncAvailable(Accounts::Manager *manager, Accounts::AccountId id);
    // Contacts in the device's own address book ("tracker" back-end).
    static int localContactsCount();
};

#endif
