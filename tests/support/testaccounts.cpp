// SPDX-License-Identifier: LGPL-2.1-or-later
#include "testaccounts.h"

#include <Accounts/Manager>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

Accounts::AccountId TestAccounts::createStored(const QString &provider, const QString &displayName)
{
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(provider);
    if (!account)
        return 0;
    account->setDisplayName(displayName);
    account->syncAndBlock();
    // Read after the write, since a new account gets its id only when it is stored.
    return account->id();
}

Accounts::AccountId TestAccounts::createWithServiceValue(const QString &provider, const QString &service,
                                                        const QString &key, const QVariant &value)
{
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(provider);
    if (!account)
        return 0;
    // Directs the next two calls to the service's settings; made before it, they would change the
    // account's global ones.
    account->selectService(manager.service(service));
    account->setValue(key, value);
    account->setEnabled(true);
    return account->syncAndBlock() ? account->id() : 0;
}

void TestAccounts::removeAll()
{
    // By another process: a manager made here while the test's own is open
    // would drop that one's locks on the database.
    QProcess agTool;
    agTool.start(QStringLiteral("ag-tool"), {QStringLiteral("delete-account"), QStringLiteral("all")});
    // QProcess kills a program that is still running when the object is destroyed, so returning
    // without this wait could stop the deletion midway.
    agTool.waitForFinished(20000);
}

int TestAccounts::count(const QString &provider)
{
    Accounts::Manager manager;
    int found = 0;
    for (Accounts::AccountId id : manager.accountList()) {
        // An account that cannot be loaded comes back null and is not counted.
        if (Accounts::Account *account = manager.account(id); account && account->providerName() == provider)
            ++found;
    }
    return found;
}

// A null string stands for a failed or late program, a missing scope or key, or a value that is
// not a JSON string. From {"scopes":{"mail":{"port":"443"}}}, scope mail and key port give 443;
// were the number unquoted, the result would be null.
QString TestAccounts::storedValue(Accounts::AccountId id, const QString &scope, const QString &key)
{
    QProcess readBack;
    readBack.start(QStringLiteral(READBACK_PROGRAM), {QString::number(id)});
    if (!readBack.waitForFinished(20000) || readBack.exitCode() != 0)
        return QString();
    // {"scopes": {SCOPE: {KEY: VALUE}}}, as velplugin-readback prints it.
    const QJsonObject scopes = QJsonDocument::fromJson(readBack.readAllStandardOutput())
                                   .object()
                                   .value(QLatin1String("scopes"))
                                   .toObject();
    // A missing scope converts to an empty object, so the chain needs no check between its steps.
    const QJsonValue value = scopes.value(scope).toObject().value(key);
    if (value.isString())
        return value.toString();
    return QString();
}
