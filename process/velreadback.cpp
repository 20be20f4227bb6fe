// SPDX-License-Identifier: LGPL-2.1-or-later
// velplugin-readback ACCOUNT_ID: prints what the accounts database holds for
// one account, read through a connection of its own. The plug-in runs it
// after each write, so that "stored" is said only of an account that is
// there: it cannot open the database a second time itself (closing that file
// would drop the locks its own connection holds).
//
// Output: one JSON object, {"provider": P, "enabled": B, "scopes": {SCOPE:
// {KEY: VALUE}}}, SCOPE "" being the global scope and each VALUE a string
// (readbackformat.h). Exit 0 when the account exists, 1 when it does not, 2
// on a usage error, 3 when the output cannot be written.
#include <readbackformat.h>

#include <Accounts/Account>
#include <Accounts/Manager>

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool numeric = false;
    const Accounts::AccountId id = arguments.size() == 2 ? arguments.at(1).toUInt(&numeric) : 0;
    if (!numeric || id == 0) {
        QTextStream(stderr) << "usage: velplugin-readback ACCOUNT_ID\n";
        return 2;
    }
    Accounts::Manager manager;
    Accounts::Account *account = manager.account(id);
    if (!account)
        return 1;
    QList<Accounts::Service> services {Accounts::Service()};
    services += account->services();
    QJsonObject scopes;
    for (const Accounts::Service &service : qAsConst(services)) {
        account->selectService(service);
        QJsonObject values;
        for (const QString &key : account->allKeys())
            values.insert(key, ReadBackFormat::valueText(account->value(key)));
        scopes.insert(service.name(), values);
    }
    account->selectService();
    const QJsonObject document {{QStringLiteral("provider"), account->providerName()},
                                {QStringLiteral("enabled"), account->enabled()},
                                {QStringLiteral("scopes"), scopes}};
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 3;
    out.write(QJsonDocument(document).toJson(QJsonDocument::Compact));
    out.write("\n");
    return out.flush() ? 0 : 3;
}
