// SPDX-License-Identifier: LGPL-2.1-or-later
// What the account questions of the creation pages cost against the least
// any code must do to answer them: loading the same accounts with
// libaccounts-qt and reading the keys the questions compare.
//
// Both sides start from a manager of their own (nothing cached) in every
// round; the accounts of two providers are seeded into the database of
// ACCOUNTS. Runs on a private session bus:
//   bench/run-checks-bench.sh [ROUNDS] [SIZES...]
#include <translationpackages.h>
#include <synccontacts.h>
#include <velaccountchecks.h>
#include <velaccountsetupcontext.h>
#include <velsettings.h>

#include <Accounts/Manager>

#include <QtCore>

#include "benchsupport.h"

#include <algorithm>
#include <cstdio>

using namespace VelUtils;

namespace {

const QString OtherProvider = QStringLiteral("othermail");

// Adds accounts until the database holds `count`: every other one of this
// provider, the rest of another e-mail provider.
bool seed(int count)
{
    Accounts::Manager manager;
    for (int i = manager.accountList().size(); i < count; ++i) {
        const bool ours = i % 2 == 0;
        Accounts::Account *account = manager.createAccount(ours ? ProviderName : OtherProvider);
        if (!account)
            return false;
        const QString user = QStringLiteral("user%1").arg(i);
        account->setDisplayName(user);
        account->setEnabled(true);
        account->setValue(Key::Username, user);
        account->setValue(Key::Domain, QStringLiteral("CORP"));
        for (const Accounts::Service &service : account->services()) {
            account->selectService(service);
            account->setEnabled(true);
            if (service.serviceType() == MailServiceType) {
                account->setValue(Key::ExchangeServer, QStringLiteral("mail%1.example.com").arg(i % 7));
                account->setValue(Key::SyncContacts, false);
            }
        }
        if (!account->syncAndBlock())
            return false;
    }
    return true;
}

double timeChecks(int *answers)
{
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(ProviderName);
    VelAccountSetupContext context(account, AccountsUI::CreateNew);
    context.settings.set(Key::Username, QStringLiteral("user-new"));
    context.settings.set(Key::Domain, QStringLiteral("CORP"));
    context.settings.set(Key::ExchangeServer, QStringLiteral("mail1.example.com"));

    QElapsedTimer clock;
    clock.start();
    *answers = int(VelAccountChecks::isAccountsLimitReached(&context, "bench"))
               + 2 * int(VelAccountChecks::sameAccountExists(&context, "bench"))
               + 4 * int(SyncContacts::checkContactsSyncAvailable(&manager, account->id()));
    return clock.nsecsElapsed() / 1e6;
}

// The same accounts loaded and the same keys read, with nothing around it.
double timeBareLoop(int *loaded)
{
    Accounts::Manager manager;
    Accounts::Account *ours = manager.createAccount(ProviderName);
    Q_UNUSED(ours);

    QElapsedTimer clock;
    clock.start();
    const Accounts::Service mail = manager.service(MailServiceName);
    int count = 0;
    for (Accounts::AccountId id : manager.accountList(MailServiceType)) {
        Accounts::Account *account = manager.account(id);
        if (!account)
            continue;
        ++count;
        if (account->providerName() != ProviderName)
            continue;
        account->selectService();
        const bool sameUser = account->valueAsString(Key::Username) == QLatin1String("user-new")
                              && account->valueAsString(Key::Domain) == QLatin1String("CORP");
        account->selectService(mail);
        if (sameUser)
            account->valueAsString(Key::ExchangeServer);
        account->valueAsBool(Key::ContactsAccount, false);
        account->valueAsBool(Key::SyncContacts, false);
        account->selectService();
    }
    *loaded = count;
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The messages a failed store shows, with their arguments.
    qtn_vel::init_translation_packages();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QList<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.append(std::max(1, atoi(argv[i])));
    if (sizes.isEmpty())
        sizes = {10, 100, 1000};
    std::sort(sizes.begin(), sizes.end());

    std::printf("rounds %d; accounts of two e-mail providers, half of them this provider's\n", rounds);
    std::printf("%8s %14s %14s %7s\n", "accounts", "checks ms", "bare loop ms", "ratio");
    double lastRatio = 0;
    double firstChecks = 0;
    int firstSize = 0;
    for (int size : sizes) {
        QElapsedTimer seeding;
        seeding.start();
        if (!seed(size)) {
            std::fprintf(stderr, "the accounts database refused the seed accounts\n");
            return 1;
        }
        QList<double> checks;
        QList<double> bare;
        for (int round = 0; round < rounds; ++round) {
            int answers = 0;
            int loaded = 0;
            // Alternate which side runs first, so that neither always finds
            // the database pages warmer.
            if (round % 2) {
                checks.append(timeChecks(&answers));
                bare.append(timeBareLoop(&loaded));
            } else {
                bare.append(timeBareLoop(&loaded));
                checks.append(timeChecks(&answers));
            }
            if (loaded != size) {
                std::fprintf(stderr, "the bare loop loaded %d of %d accounts\n", loaded, size);
                return 1;
            }
        }
        const double c = median(checks);
        const double b = median(bare);
        lastRatio = b > 0 ? c / b : 0;
        std::printf("%8d %14.2f %14.2f %7.2f\n", size, c, b, lastRatio);
        if (!firstSize) {
            firstSize = size;
            firstChecks = c;
        } else {
            std::printf("%8s growth from %d accounts: time x%.1f for accounts x%.1f\n", "", firstSize,
                        firstChecks > 0 ? c / firstChecks : 0.0, double(size) / firstSize);
        }
    }
    std::printf("ratio %.2f\n", lastRatio);
    return 0;
}
