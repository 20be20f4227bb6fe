// SPDX-License-Identifier: LGPL-2.1-or-later
// Loaded with LD_PRELOAD by the tests of main(): when VEL_TEST_THROW is "std"
// or "other", creating an account throws a standard or a non-standard
// exception; otherwise the real call runs.
#include <Accounts/Manager>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

Accounts::Account *Accounts::Manager::createAccount(const QString &providerName)
{
    const char *kind = std::getenv("VEL_TEST_THROW");
    if (kind && std::strcmp(kind, "std") == 0)
        throw std::runtime_error("injected failure");
    if (kind && std::strcmp(kind, "other") == 0)
        throw 42;
    using Real = Accounts::Account *(*)(Accounts::Manager *, const QString &);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "_ZN8Accounts7Manager13createAccountERK7QString"));
    return real(this, providerName);
}
