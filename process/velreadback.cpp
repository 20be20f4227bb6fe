// SPDX-License-Identifier: LGPL-2.1-or-later
// velplugin-readback ACCOUNT_ID: prints what the accounts database holds for
// one account, read through a connection of its own. The plug-in runs it
// after each write, so that "stored" is said only of an account that is
// there: it cannot open the database a second time itself (closing that file
// would drop the locks its own connection holds).
//
// Output: "account<TAB>PROVIDER<TAB>ENABLED", then "SCOPE<TAB>KEY<TAB>VALUE"
// for every key of the global scope ("") and of each service. Exit 0 when the
// account exists, 1 when it does not, 2 on a usage error.
#include <Accounts/Account>
#include <Accounts/Manager>

#include <QCoreApplication>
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
    QTextStream out(stdout);
    out << "account\t" << account->providerName() << '\t' << int(account->enabled()) << '\n';
    QList<Accounts::Service> scopes {Accounts::Service()};
    scopes += account->services();
    for (const Accounts::Service &scope : qAsConst(scopes)) {
        account->selectService(scope);
        for (const QString &key : account->allKeys()) {
            // One line a value: line breaks in it are written as the two
            // characters "\n".
            QString value = account->value(key).toString();
            value.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
            out << scope.name() << '\t' << key << '\t' << value << '\n';
        }
    }
    return 0;
}
