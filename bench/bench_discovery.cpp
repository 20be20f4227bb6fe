// SPDX-License-Identifier: LGPL-2.1-or-later
// What the parallel race of Autodiscover costs: the wall time of a whole run
// against the time the fastest candidate alone takes to answer, while the
// three other candidates are slow, stalled or refused, and the domain's SRV
// record, looked up beside them, names a target that stalls too.
//
// Runs inside a network namespace whose hosts file names the test hosts:
//   bench/run-discovery-bench.sh [ROUNDS] [DELAY_MS]
#include <veldiscoverengine.h>
#include <velnetwork.h>

#include <dnsresponder.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>
#include <testdata.h>

#include <QtNetwork>

#include "benchsupport.h"

#include <algorithm>
#include <cstdio>

using namespace VelUtils;

namespace {

using TestData::tls;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const int delayMs = argc > 2 ? std::max(0, atoi(argv[2])) : 50;

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);
    for (int i = 0; i < 100 && !Network::instance()->isOnline(); ++i)
        QThread::msleep(50), QCoreApplication::processEvents();
    if (!Network::instance()->isOnline()) {
        std::fprintf(stderr, "not online: run me through bench/run-discovery-bench.sh\n");
        return 1;
    }

    const QByteArray answer = ServerAnswers::autodiscoverBare("https://mail.example.test/Microsoft-Server-ActiveSync");
    // The fastest candidate: https on autodiscover.example.test.
    ScriptedHttpServer fastest(QHostAddress(QStringLiteral("127.0.0.3")), 443, tls(QStringLiteral("hosts.pem")),
                               tls(QStringLiteral("hosts.key")));
    ScriptedHttpServer::Answer fast;
    fast.body = answer;
    fast.delayMs = delayMs;
    fastest.answer("POST", fast);
    // Slow: https on example.test answers late with nothing useful.
    ScriptedHttpServer slow(QHostAddress(QStringLiteral("127.0.0.2")), 443, tls(QStringLiteral("hosts.pem")),
                            tls(QStringLiteral("hosts.key")));
    ScriptedHttpServer::Answer late;
    late.status = 404;
    late.delayMs = delayMs * 4;
    slow.answer("POST", late);
    // Stalled: plain HTTP on example.test never answers.
    ScriptedHttpServer stalled(QHostAddress(QStringLiteral("127.0.0.2")), 80);
    ScriptedHttpServer::Answer never;
    never.stall = true;
    stalled.answer("HEAD", never);
    // Refused: nothing listens on plain HTTP of autodiscover.example.test.
    // The SRV record, answered by the namespace's DNS server, names a target
    // that never answers.
    DnsResponder dns;
    if (!dns.isListening()) {
        std::fprintf(stderr, "no DNS responder on %s: run me through bench/run-discovery-bench.sh\n",
                     qPrintable(DnsResponder::DefaultAddress.toString()));
        return 1;
    }
    dns.addSrv(QStringLiteral("_autodiscover._tcp.example.test"), {QStringLiteral("mail.example.test"), 8443, 0, 0});
    ScriptedHttpServer srvTarget(QHostAddress(QStringLiteral("127.0.0.4")), 8443, tls(QStringLiteral("hosts.pem")),
                                 tls(QStringLiteral("hosts.key")));
    srvTarget.answer("POST", never);

    QList<double> alone;
    QList<double> race;
    QNetworkAccessManager nam;
    const QUrl fastestUrl(QStringLiteral("https://autodiscover.example.test/autodiscover/autodiscover.xml"));
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        QNetworkRequest request(fastestUrl);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
        QNetworkReply *reply = nam.post(request, AutodiscoverProtocol::requestBody(QStringLiteral("john@example.test")));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->readAll();
        reply->deleteLater();
        alone.append(clock.nsecsElapsed() / 1e6);

        Settings settings;
        settings[Key::EmailAddress] = QStringLiteral("john@example.test");
        settings[Key::Username] = QStringLiteral("john");
        settings[Key::Password] = QStringLiteral("bench");
        VelDiscoverEngine engine(&settings);
        QEventLoop done;
        int result = -9;
        QObject::connect(&engine, &VelDiscoverEngine::finished, &done, [&](int r) {
            result = r;
            done.quit();
        });
        clock.restart();
        engine.start();
        if (result == -9)
            done.exec();
        race.append(clock.nsecsElapsed() / 1e6);
        if (result != 0) {
            std::fprintf(stderr, "round %d: discovery failed\n", round);
            return 1;
        }
    }
    const double a = median(alone);
    const double r = median(race);
    std::printf("rounds %d, fastest candidate answers after %d ms\n", rounds, delayMs);
    std::printf("fastest candidate alone: median %.1f ms\n", a);
    std::printf("whole discovery (4 candidates, 3 slow/stalled/refused, SRV target stalled): median %.1f ms\n", r);
    std::printf("ratio %.2f\n", a > 0 ? r / a : 0.0); // whole discovery / fastest alone
    return 0;
}
