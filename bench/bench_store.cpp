// SPDX-License-Identifier: LGPL-2.1-or-later
// What storing a new account costs against the bare library calls that
// write the same: the identity with its password into signond, then the
// account's keys in every scope (saved twice, as the sync target names the
// account's id, which the first save gives).
//
// The keys and the identity the baseline writes are those the real store
// wrote in the first round. Runs on a private session bus with signond:
//   bench/run-store-bench.sh [ROUNDS]
#include <translationpackages.h>
#include <velaccountsetupcontext.h>
#include <velsettings.h>

#include <Accounts/Manager>
#include <SignOn/Identity>

#include <QtCore>

#include "benchsupport.h"

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace VelUtils;

namespace {

// Both sides store this same secret, so the identity signond writes differs in neither length nor
// content of the password.
const QString Password = QStringLiteral("bench-only-password");

// Runs the event loop until `signal` of `sender` fires or 30 s passed.
template <typename Sender, typename Signal>
bool waitFor(Sender *sender, Signal signal)
{
    // The connection is made only here, so start the work right before the call: a signal emitted
    // earlier is missed and the wait lasts the full 30 s.
    QEventLoop loop;
    bool fired = false;
    QObject::connect(sender, signal, &loop, [&] {
        fired = true;
        loop.quit();
    });
    // With the loop as context, the timer's call is dropped once the loop is gone, so an early
    // return leaves nothing behind to fire later.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return fired;
}

// One scope's keys, in the order libaccounts lists them; "enabled" apart.
struct WrittenScope
{
    QString service; // empty: the global scope
    bool enabled = false;
    QList<QPair<QString, QVariant>> values;
};

// What one real store left behind, filled by readBack() and replayed by timeBare() in every round.
struct Written
{
    QString displayName;
    QList<WrittenScope> scopes;
    SignOn::IdentityInfo identity;
};

Written readBack(Accounts::AccountId id)
{
    Written written;
    // A manager of its own loads the account from the database instead of reusing the object that
    // stored it.
    Accounts::Manager manager;
    Accounts::Account *account = manager.account(id);
    written.displayName = account->displayName();
    // The invalid service stands first for the global scope, as selectService() takes it that way;
    // the account's real services follow.
    QList<Accounts::Service> services {Accounts::Service()};
    services += account->services();
    for (const Accounts::Service &service : services) {
        account->selectService(service);
        WrittenScope scope;
        scope.service = service.isValid() ? service.name() : QString();
        scope.enabled = account->enabled();
        for (const QString &key : account->allKeys()) {
            // The enabled state is replayed through setEnabled(), so the key is left out here and
            // is not in the printed key count either.
            if (key != Key::Enabled)
                scope.values.append({key, account->value(key)});
        }
        written.scopes.append(scope);
    }
    // Stays 0 when no scope holds the key; with several, the last one found counts.
    quint32 identityId = 0;
    for (const WrittenScope &scope : written.scopes) {
        for (const auto &value : scope.values) {
            if (value.first == Key::CredentialsId)
                identityId = value.second.toUInt();
        }
    }
    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::existingIdentity(identityId));
    if (!identity)
        return written;
    // Connected before waitFor() makes its own connection: slots run in the order of connecting,
    // so the info is copied before the loop ends.
    QObject::connect(identity.get(), &SignOn::Identity::info,
                     [&](const SignOn::IdentityInfo &info) { written.identity = info; });
    identity->queryInfo();
    waitFor(identity.get(), &SignOn::Identity::info);
    return written;
}

// Gives the milliseconds of one real store, or -1 when it did not report within the wait; the id
// is set only on success.
double timeStore(Accounts::AccountId *id)
{
    // A new account every round: the same one again is refused as a duplicate.
    static int round = 0;
    const QString user = QStringLiteral("john%1").arg(round++);
    Accounts::Manager manager;
    VelAccountSetupContext context(manager.createAccount(ProviderName), AccountsUI::CreateNew);
    context.settings.set(Key::EmailAddress, user + QStringLiteral("@example.com"));
    context.settings.set(Key::Username, user);
    context.settings.set(Key::Domain, QStringLiteral("CORP"));
    context.settings.set(Key::Password, Password);
    context.settings.set(Key::ExchangeServer, QStringLiteral("mail.example.com"));
    context.settings.set(Key::Enabled, true);
    context.settings.set(Key::SyncContacts, true);
    context.settings.set(Key::SyncCalendar, true);
    context.settings.set(Key::SyncMail, true);

    // Making the manager, the account and the settings stays outside the measured time, here as in
    // timeBare().
    QElapsedTimer clock;
    clock.start();
    context.store();
    if (!waitFor(&context, &AccountsUI::AbstractSetupContext::stored))
        return -1;
    const double ms = clock.nsecsElapsed() / 1e6;
    *id = context.account()->id();
    return ms;
}

double timeBare(const Written &written)
{
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(ProviderName);

    QElapsedTimer clock;
    clock.start();
    // A copy, since the same record serves every round and must not keep this round's changes.
    SignOn::IdentityInfo info(written.identity);
    info.setId(0); // a new identity like the one read back
    info.setSecret(Password, true);
    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::newIdentity(info));
    quint32 identityId = 0;
    // The account's keys below need the new id, so the identity has to be stored before them.
    QObject::connect(identity.get(), &SignOn::Identity::credentialsStored, [&](quint32 id) { identityId = id; });
    // An error is only printed and does not end the wait, so a refused identity gives -1 after the
    // 30 s have passed.
    QObject::connect(identity.get(), &SignOn::Identity::error, [](const SignOn::Error &error) {
        std::fprintf(stderr, "signond: %s\n", qPrintable(error.message()));
    });
    identity->storeCredentials();
    if (!waitFor(identity.get(), &SignOn::Identity::credentialsStored)) {
        std::fprintf(stderr, "signond did not store the identity\n");
        return -1;
    }

    account->setDisplayName(written.displayName);
    QVariant syncTarget;
    // Two values cannot be replayed as read: the credentials id becomes that of the identity just
    // stored, and the sync target waits for the account's own id.
    for (const WrittenScope &scope : written.scopes) {
        account->selectService(scope.service.isEmpty() ? Accounts::Service() : manager.service(scope.service));
        account->setEnabled(scope.enabled);
        for (const auto &value : scope.values) {
            if (value.first == Key::CredentialsId)
                account->setValue(value.first, identityId);
            else if (value.first == Key::SyncTarget)
                syncTarget = value.second;
            else
                account->setValue(value.first, value.second);
        }
    }
    // The account has its id only after this save; the sync target, such as "Vel#12" for account
    // 12, can be built from then on.
    if (!account->syncAndBlock()) {
        std::fprintf(stderr, "the accounts database refused the account: %s\n",
                     qPrintable(manager.lastError().message()));
        return -1;
    }
    // The second save happens only when the real store wrote a sync target too, which keeps the
    // number of saves equal on both sides.
    if (syncTarget.isValid()) {
        account->selectService();
        account->setValue(Key::SyncTarget, QStringLiteral("Vel#%1").arg(account->id()));
        if (!account->syncAndBlock())
            return -1;
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The messages a failed store shows, with their arguments.
    qtn_vel::init_translation_packages();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    // This store supplies the pattern for the baseline; its time is checked for failure but not
    // counted, so start-up costs stay out of the medians.
    Accounts::AccountId first = 0;
    if (timeStore(&first) < 0 || !first) {
        std::fprintf(stderr, "the first store did not end: is signond on this session bus?\n");
        return 1;
    }
    const Written written = readBack(first);
    int keys = 0;
    for (const WrittenScope &scope : written.scopes)
        keys += scope.values.size();

    QList<double> store;
    QList<double> bare;
    // Each round adds one account from either side, so both meet a database that grows at the same
    // pace.
    for (int round = 0; round < rounds; ++round) {
        Accounts::AccountId id = 0;
        const double s = timeStore(&id);
        const double b = timeBare(written);
        // A -1 must not reach the lists: it would sort first and pull the median down.
        if (s < 0 || b < 0) {
            std::fprintf(stderr, "round %d: a store did not end\n", round);
            return 1;
        }
        store.append(s);
        bare.append(b);
    }
    // With 20 rounds this is the value at index 10 of the sorted times, so a few slow outliers do
    // not move it.
    const double s = median(store);
    const double b = median(bare);
    std::printf("rounds %d; %d keys in %d scopes and one identity per account\n", rounds, keys,
                int(written.scopes.size()));
    std::printf("store of a new account: median %.2f ms\n", s);
    std::printf("bare library calls:     median %.2f ms\n", b);
    // Above 1 the real store is slower: 30 ms against 20 ms prints 1.50.
    std::printf("ratio %.2f\n", b > 0 ? s / b : 0.0);
    return 0;
}
