// SPDX-License-Identifier: LGPL-2.1-or-later
// What the account's proof adds to the OPTIONS check: the check alone, the
// check and a FolderSync (one round trip, no policy demanded), and the
// check with provisioning first (449, Provision, its acknowledgement,
// FolderSync again: four round trips), against an in-process server on
// loopback that answers at once. Each round uses new engines and sockets.
//   bench/run-proof-bench.sh [ROUNDS]
#include <activesyncanswers.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <velaccountproof.h>
#include <velcredentialscheck.h>

#include <QtCore>

#include "benchsupport.h"

#include <cstdio>

using namespace VelUtils;

namespace {

// Each call of run() builds a new check and prover, chains them through their finished signals and
// times the chain with one clock, from check.start() until the loop quits. main() drives it
// against two loopback servers, one that answers FolderSync straight away and one that demands
// provisioning before it. The medians of the total times are printed, and those with a proof also
// as the difference to the check alone.
struct Round
{
    double checkMs = 0;
    double totalMs = 0;
    int roundTrips = 0;
};

// With `proof` false the loop ends when the check does and roundTrips stays 0. The slots write
// into locals by reference, so run() must not return before the loop has ended.
Round run(ScriptedHttpServer &server, bool proof)
{
    Settings settings;
    settings[Key::ExchangeServer] = QStringLiteral("127.0.0.1");
    settings[Key::Port] = int(server.serverPort());
    settings[Key::SecureConnection] = false;
    settings[Key::Username] = QStringLiteral("john");
    settings[Key::Password] = QStringLiteral("secret");
    VelCredentialsCheck check(&settings);
    // Nobody is there to answer the question about plain HTTP, so it is confirmed from the signal
    // itself.
    QObject::connect(&check, &VelCredentialsCheck::plainHttpConfirmationNeeded, &check,
                     [&check] { check.confirmPlainHttp(true); });
    VelAccountProof prover;
    QEventLoop loop;
    QElapsedTimer clock;
    Round round;
    QObject::connect(&check, &VelCredentialsCheck::finished, &loop, [&] {
        round.checkMs = clock.nsecsElapsed() / 1e6;
        if (!proof || check.outcome() != VelCredentialsCheck::Outcome::Confirmed) {
            loop.quit();
            return;
        }
        // The proof works with what the check found out (address, authorization, versions,
        // commands), so it can start only from here, after the check has finished.
        VelAccountProof::Server account;
        account.url = check.url();
        account.authorization = check.authorization();
        account.user = check.userName();
        account.versions = check.protocolVersions();
        account.commands = check.protocolCommands();
        account.deviceId = QStringLiteral("BENCH0123456789");
        account.deviceType = QStringLiteral("VelHandset");
        prover.start(account);
    });
    QObject::connect(&prover, &VelAccountProof::finished, &loop, [&] {
        // Ends the whole process, as the time of a proof that failed would distort the median.
        if (prover.outcome() != VelAccountProof::Outcome::Proven)
            qFatal("the proof ended with outcome %d", int(prover.outcome()));
        round.roundTrips = prover.roundTrips();
        loop.quit();
    });
    // Started after the engines are built and connected, so that their set-up is not counted.
    clock.start();
    check.start();
    loop.exec();
    round.totalMs = clock.nsecsElapsed() / 1e6;
    return round;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 50;

    // Port 0 lets the system choose a free port, which run() reads back through serverPort().
    ScriptedHttpServer plain(QHostAddress::LocalHost, 0);
    plain.answer("OPTIONS", ServerAnswers::activeSync());
    plain.answer("POST", ActiveSyncAnswers::folderSync());
    ScriptedHttpServer provisioning(QHostAddress::LocalHost, 0);
    // Counts the POSTs over all runs, not per run. A proof with provisioning sends four, so steps
    // 0 to 3 give 449, policy, acknowledgement and FolderSync, and step 4 is 449 again for the
    // next round. A proof with another number of POSTs would shift every later round.
    int step = 0;
    provisioning.responder = [&step](const ScriptedHttpServer::Request &request) {
        if (request.method == "OPTIONS")
            return ServerAnswers::activeSync();
        switch (step++ % 4) {
        case 0:
            return ActiveSyncAnswers::http(449);
        case 1:
            return ActiveSyncAnswers::provision(ActiveSyncAnswers::permissivePolicy());
        case 2:
            return ActiveSyncAnswers::acknowledged();
        default:
            return ActiveSyncAnswers::folderSync();
        }
    };

    QList<double> alone, withProof, withProvisioning;
    int trips = 0, provisioningTrips = 0;
    run(plain, true); // warm-up: the first sockets and TLS-free code paths
    for (int i = 0; i < rounds; ++i) {
        // The three kinds take turns within a round, so a machine that slows down midway affects
        // all of them.
        alone << run(plain, false).totalMs;
        const Round proven = run(plain, true);
        withProof << proven.totalMs;
        trips = proven.roundTrips;
        const Round provisioned = run(provisioning, true);
        withProvisioning << provisioned.totalMs;
        provisioningTrips = provisioned.roundTrips;
    }
    const double base = median(alone);
    std::printf("OPTIONS check alone:                 %7.2f ms (1 round trip)\n", base);
    std::printf("check and proof:                     %7.2f ms (+%.2f ms, %d more round trip)\n", median(withProof),
                median(withProof) - base, trips);
    std::printf("check and proof with provisioning:   %7.2f ms (+%.2f ms, %d more round trips)\n",
                median(withProvisioning), median(withProvisioning) - base, provisioningTrips);
    std::printf("ratio %.2f\n", base > 0 ? median(withProof) / base : 0.0);
    return 0;
}
