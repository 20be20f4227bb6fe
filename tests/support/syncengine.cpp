// SPDX-License-Identifier: LGPL-2.1-or-later
// A sync engine's sign-in in a process of its own, for scripts (the
// end-to-end run and scripts/demo.sh): for account ID it asks signond for
// the mail service's token TIMES times (AuthData, NoUserInteractionPolicy),
// and sends each to the account's ActiveSync server with an OPTIONS.
// Prints what happened, never a token:
//   token 1: Bearer (fresh)      a token other than the one before
//   server: HTTP 200, versions 14.0,14.1,16.1
//   error: signond error 313: ...
// Exit status: 0 when every token was given and taken, 1 when the server
// refused one, 2 when signond gave none.
//   vel-sync-engine ID [TIMES]
#include <syncengineclient.h>

#include <Accounts/Account>
#include <Accounts/AccountService>
#include <Accounts/Manager>

#include <QCoreApplication>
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
    const int times = qMax(1, args.value(2, QStringLiteral("1")).toInt());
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
    }
    return 0;
}
