// SPDX-License-Identifier: LGPL-2.1-or-later
#include "syncengineclient.h"

#include <Accounts/Account>
#include <Accounts/AccountService>
#include <SignOn/AuthSession>
#include <SignOn/Identity>

#include <QTest>

#include <memory>

SyncEngineClient::Answer SyncEngineClient::askToken(Accounts::Account *account)
{
    Answer answer;
    Accounts::AccountService mail(account, account->services(QStringLiteral("e-mail")).value(0));
    const Accounts::AuthData auth = mail.authData();
    // The identity's id is the account's "CredentialsId", read as the
    // account's own value (the mail service holds it for every account).
    const Accounts::Service selected = account->selectedService();
    account->selectService(mail.service());
    const quint32 credentials = account->credentialsId();
    account->selectService(selected);

    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::existingIdentity(credentials));
    if (!identity) {
        answer.error = -1;
        answer.message = QStringLiteral("no identity %1").arg(credentials);
        return answer;
    }
    SignOn::AuthSession *session = identity->createSession(auth.method());
    bool done = false;
    QObject::connect(session, &SignOn::AuthSession::response, session, [&](const SignOn::SessionData &data) {
        answer.accessToken = data.toMap().value(QStringLiteral("AccessToken")).toByteArray();
        answer.tokenType = data.toMap().value(QStringLiteral("TokenType")).toString();
        done = true;
    });
    QObject::connect(session, &SignOn::AuthSession::error, session, [&](const SignOn::Error &error) {
        answer.error = error.type();
        answer.message = error.message();
        done = true;
    });
    QVariantMap parameters = auth.parameters();
    parameters.insert(QStringLiteral("UiPolicy"), int(SignOn::NoUserInteractionPolicy));
    session->process(SignOn::SessionData(parameters), auth.mechanism());
    if (!QTest::qWaitFor([&] { return done; }, 30000)) {
        answer.error = -1;
        answer.message = QStringLiteral("signond did not answer");
    }
    identity->destroySession(session);
    return answer;
}
