// SPDX-License-Identifier: LGPL-2.1-or-later
#include "syncengineclient.h"

#include <Accounts/Account>
#include <Accounts/AccountService>
#include <Accounts/AuthData>
#include <SignOn/AuthSession>
#include <SignOn/Identity>

#include <QTest>

#include <memory>

// Blocks for up to 30 s while running the event loop. The error field tells the outcome: 0 after a
// response, signond's own type after an error, and -1 when the account lacks an identity or method
// or nothing came in time.
SyncEngineClient::Answer SyncEngineClient::askToken(Accounts::Account *account, const QString &serviceType)
{
    Answer answer;
    // Takes the first service of this type; with none, value(0) gives a default-constructed one,
    // and the check below decides whether its data is usable.
    Accounts::AccountService service(account, account->services(serviceType).value(0));
    const Accounts::AuthData auth = service.authData();
    answer.credentialsId = auth.credentialsId();
    answer.method = auth.method();
    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::existingIdentity(auth.credentialsId()));
    if (!identity || auth.credentialsId() == 0 || auth.method().isEmpty()) {
        answer.error = -1;
        answer.message = QStringLiteral("AuthData names no identity (%1) or no method ('%2')")
                             .arg(auth.credentialsId())
                             .arg(auth.method());
        return answer;
    }
    SignOn::AuthSession *session = identity->createSession(auth.method());
    bool done = false;
    QObject::connect(session, &SignOn::AuthSession::response, session, [&](const SignOn::SessionData &data) {
        // A key that the response lacks leaves its field empty and is not an error.
        const QVariantMap map = data.toMap();
        answer.accessToken = map.value(QStringLiteral("AccessToken")).toByteArray();
        answer.tokenType = map.value(QStringLiteral("TokenType")).toString();
        answer.userName = map.value(QStringLiteral("UserName")).toString();
        answer.secret = map.value(QStringLiteral("Secret")).toString();
        done = true;
    });
    QObject::connect(session, &SignOn::AuthSession::error, session, [&](const SignOn::Error &error) {
        answer.error = error.type();
        answer.message = error.message();
        done = true;
    });
    QVariantMap parameters = auth.parameters();
    // Inserted after the account's parameters are copied, so it replaces a UiPolicy stored among
    // them.
    parameters.insert(QStringLiteral("UiPolicy"), int(SignOn::NoUserInteractionPolicy));
    session->process(SignOn::SessionData(parameters), auth.mechanism());
    if (!QTest::qWaitFor([&] { return done; }, 30000)) {
        answer.error = -1;
        answer.message = QStringLiteral("signond did not answer");
    }
    // The handlers write to this function's locals by reference, so the session ends before those
    // go out of scope.
    identity->destroySession(session);
    return answer;
}
