// SPDX-License-Identifier: LGPL-2.1-or-later
// A sync engine's sign-in in a process of its own, for scripts (the
// end-to-end run and scripts/demo.sh): for account ID it asks signond for
// the mail service's token TIMES times (AuthData, NoUserInteractionPolicy),
// and sends each to the account's ActiveSync server with an OPTIONS. With
// "expire", it asks once, keeps using that token until the server refuses
// it (it expired there; at most 3 minutes), and asks again.
// Prints what happened, never a token:
//   token 1: Bearer (fresh)      a token other than the one before
//   server: HTTP 200, versions 14.0,14.1,16.1
//   expired: the server refused token 1 after 31 s
//   error: signond error 313: ...
// Exit status: 0 when every token was given and taken, 1 when the server
// refused one (or never let the first expire), 2 when signond gave none.
//   vel-sync-engine ID [TIMES|expire]
#include <syncengineclient.h>

#include <Accounts/Account>
#include <Accounts/AccountService>
#include <Accounts/Manager>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <cstdio>

namespace {

// The server's answer to OPTIONS with `token`: its HTTP status (0: none).
int tryOnServer(QNetworkAccessManager *network, const QUrl &url, const QByteArray &token, QByteArray *versions)
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token);
    std::unique_ptr<QNetworkReply> reply(network->sendCustomRequest(request, "OPTIONS"));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 30000))
        return 0;
    *versions = reply->rawHeader("MS-ASProtocolVersions");
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const Accounts::AccountId id = args.value(1).toUInt();
    const bool expire = args.value(2) == QLatin1String("expire");
    const int times = expire ? 2 : qMax(1, args.value(2, QStringLiteral("1")).toInt());
    Accounts::Manager manager;
    Accounts::Account *account = id ? manager.account(id) : nullptr;
    if (!account) {
        std::printf("error: no account %s\n", qPrintable(args.value(1)));
        return 2;
    }
    Accounts::AccountService mail(account, account->services(QStringLiteral("e-mail")).value(0));
    QUrl url;
    url.setScheme(mail.value(QStringLiteral("connection/secure_connection"), true).toBool() ? QStringLiteral("https")
                                                                                            : QStringLiteral("http"));
    url.setHost(mail.value(QStringLiteral("connection/exchange_server")).toString());
    url.setPort(mail.value(QStringLiteral("connection/port"), 443).toInt());
    url.setPath(QStringLiteral("/Microsoft-Server-ActiveSync"));

    QNetworkAccessManager network;
    QByteArray previous;
    for (int i = 1; i <= times; ++i) {
        const SyncEngineClient::Answer answer = SyncEngineClient::askToken(account);
        if (answer.accessToken.isEmpty()) {
            std::printf("error: signond error %d: %s\n", answer.error, qPrintable(answer.message));
            return 2;
        }
        std::printf("token %d: %s%s\n", i, qPrintable(answer.tokenType),
                    previous.isEmpty() ? "" : answer.accessToken == previous ? " (the same)" : " (fresh)");
        previous = answer.accessToken;
        QByteArray versions;
        const int status = tryOnServer(&network, url, answer.accessToken, &versions);
        std::printf("server: HTTP %d, versions %s\n", status, versions.isEmpty() ? "none" : versions.constData());
        std::fflush(stdout);
        if (status != 200 || versions.isEmpty())
            return 1;
        if (expire && i == 1) {
            // Until the server itself no longer takes it.
            QElapsedTimer clock;
            clock.start();
            int refused = 0;
            while ((refused = tryOnServer(&network, url, answer.accessToken, &versions)) == 200
                   && clock.elapsed() < 180000)
                QTest::qWait(1000);
            if (refused != 401) {
                std::printf("the server did not let token 1 expire (HTTP %d)\n", refused);
                return 1;
            }
            std::printf("expired: the server refused token 1 after %lld s\n", clock.elapsed() / 1000);
            std::fflush(stdout);
        }
    }
    return 0;
}
