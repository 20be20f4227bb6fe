// SPDX-License-Identifier: LGPL-2.1-or-later
// A real OAuth server for scripts (the end-to-end run and scripts/demo.sh):
// glewlwyd behind nginx, set up as the tests set it up, its access tokens
// valid 30 s. Needs the tests' network namespace and host names. Prints
// "ready" once it answers, then takes one command per line on standard
// input and answers each with one line:
//   approve ADDRESS   the user approves the code the address carries (what
//                     the device page's QR code holds), or a bare code:
//                     "approved", or "refused: WHY"
//   revoke            the user disables every refresh token issued to them
//                     on the server's account page: "revoked N"
// It ends at the end of its input.
#include <oauthserver.h>

#include <QCoreApplication>
#include <QUrlQuery>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    OAuthServer::Settings settings;
    settings.accessTokenSeconds = 30;
    OAuthServer server;
    QString error;
    if (!server.start(settings, &error)) {
        std::printf("error: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line).trimmed();
        if (command.startsWith(QLatin1String("approve "))) {
            QString code = command.mid(8).trimmed();
            const QUrl url(code, QUrl::StrictMode);
            if (!url.scheme().isEmpty()) {
                const QUrlQuery query(url);
                code = query.hasQueryItem(QStringLiteral("code")) ? query.queryItemValue(QStringLiteral("code"))
                                                                   : query.queryItemValue(QStringLiteral("user_code"));
            }
            if (server.approve(code, &error))
                std::printf("approved\n");
            else
                std::printf("refused: %s\n", qPrintable(error));
        } else if (command == QLatin1String("revoke")) {
            std::printf("revoked %d\n", server.revokeSignIns());
        } else {
            std::printf("unknown command\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
