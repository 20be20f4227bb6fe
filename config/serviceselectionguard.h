// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SERVICESELECTIONGUARD_H
#define SERVICESELECTIONGUARD_H

#include <Accounts/Account>
#include <Accounts/Service>

// Puts back the service an account had selected when the guard goes.
//
// The accounts library hands out one Account object per id, shared by
// everyone who asks for it: whoever selects a service on an account it did
// not create (the setup context's own among them) must restore the
// selection it found.
class ServiceSelectionGuard
{
public:
    explicit ServiceSelectionGuard(Accounts::Account *account)
        : m_account(account)
        , m_service(account->selectedService())
    {
    }
    ~ServiceSelectionGuard() { m_account->selectService(m_service); }
    ServiceSelectionGuard(const ServiceSelectionGuard &) = delete;
    ServiceSelectionGuard &operator=(const ServiceSelectionGuard &) = delete;

private:
    Accounts::Account *m_account;
    Accounts::Service m_service;
};

#endif
