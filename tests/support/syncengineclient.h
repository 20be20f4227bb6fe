// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYNCENGINECLIENT_H
#define SYNCENGINECLIENT_H

#include <QByteArray>
#include <QString>

namespace Accounts {
class Account;
}

// What a sync engine does to sign in to an account's server: reads the
// mail service's Accounts::AuthData, and asks signond for it with the
// account's identity and NoUserInteractionPolicy (no dialog, ever).
namespace SyncEngineClient {

struct Answer
{
    QByteArray accessToken; // a secret: never print it
    QString tokenType;
    int error = 0; // SignOn::Error's type; 0 with a token
    QString message;
};

Answer askToken(Accounts::Account *account);

} // namespace SyncEngineClient

#endif
