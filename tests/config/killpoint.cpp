// SPDX-License-Identifier: LGPL-2.1-or-later
// Loaded with LD_PRELOAD into a storing process: VEL_TEST_KILL names the
// point of the store at which it dies by SIGKILL, as a crash or an
// out-of-memory kill would end it there.
//   "sso-request"  when it asks signond to store the identity
//   "sso-answer"   when signond's answer (the identity is stored) arrives
//   "save:N"       as the Nth write to the accounts database begins
//   "saved:N"      once the Nth write to the accounts database is done
#include <Accounts/Account>
#include <SignOn/Identity>

#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool killAt(const std::string &point)
{
    const char *wanted = std::getenv("VEL_TEST_KILL");
    return wanted && point == wanted;
}

void die()
{
    std::raise(SIGKILL);
}

template <typename Function>
Function real(const char *symbol)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

int saves = 0;

} // namespace

bool Accounts::Account::syncAndBlock()
{
    using Real = bool (*)(Accounts::Account *);
    static const Real call = real<Real>("_ZN8Accounts7Account12syncAndBlockEv");
    const std::string n = std::to_string(++saves);
    if (killAt("save:" + n))
        die();
    const bool done = call(this);
    if (killAt("saved:" + n))
        die();
    return done;
}

// The asynchronous write counts as the blocking one does; its end is the
// synced() signal, called where the library emits it.
void Accounts::Account::sync()
{
    using Real = void (*)(Accounts::Account *);
    static const Real call = real<Real>("_ZN8Accounts7Account4syncEv");
    if (killAt("save:" + std::to_string(++saves)))
        die();
    call(this);
}

void Accounts::Account::synced()
{
    if (killAt("saved:" + std::to_string(saves)))
        die();
    using Real = void (*)(Accounts::Account *);
    static const Real call = real<Real>("_ZN8Accounts7Account6syncedEv");
    call(this);
}

void SignOn::Identity::storeCredentials(const SignOn::IdentityInfo &info)
{
    if (killAt("sso-request"))
        die();
    using Real = void (*)(SignOn::Identity *, const SignOn::IdentityInfo &);
    static const Real call = real<Real>("_ZN6SignOn8Identity16storeCredentialsERKNS_12IdentityInfoE");
    call(this, info);
}

// The signal, called where the library emits it.
void SignOn::Identity::credentialsStored(const quint32 id)
{
    if (killAt("sso-answer"))
        die();
    using Real = void (*)(SignOn::Identity *, quint32);
    static const Real call = real<Real>("_ZN6SignOn8Identity17credentialsStoredEj");
    call(this, id);
}
