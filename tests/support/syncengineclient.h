// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYNCENGINECLIENT_H
#define SYNCENGINECLIENT_H

#include <QByteArray>
#include <QString>

namespace Accounts {
class Account;
}

// What a standard sync engine does to sign in to an account's server, and
// nothing more: the service's Accounts::AuthData (credentialsId(),
// method(), mechanism(), parameters()), then signond with that identity
// and NoUserInteractionPolicy (no dialog, ever). Knows nothing of this
// plug-in's keys.
namespace SyncEngineClient {

struct Answer
{
    QByteArray accessToken; // a secret: never print it
    QString tokenType;
    QString userName;       // from the password method
    QString secret;         // a secret: never print it
    quint32 credentialsId = 0;
    QString method;
    int error = 0; // SignOn::Error's type; 0 with a token or a password
    QString message;
};

// `serviceType`: "e-mail" or "calendar".
Answer askToken(Accounts::Account *account, const QString &serviceType = QStringLiteral("e-mail"));

} // namespace SyncEngineClient

#endif
