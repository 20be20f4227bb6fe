#include "velwidgetpage.h"

#include <Accounts/Account>

QString readStringSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account)
{
    if (account && !settings->contains(key))
        return account->valueAsString(key, QString());
    return settings->value(key).toString();
}

bool readBoolSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account)
{
    if (account && !settings->contains(key))
        return account->valueAsBool(key, false);
    return settings->value(key).toBool();
}

int readIntSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account)
{
    if (account && !settings->contains(key))
        return account->valueAsInt(key, 0);
    return settings->value(key).toInt();
}

VelWidgetPage::VelWidgetPage(VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent)
    : MWidget(parent)
    , settings(settings)
    , account(account)
{
    VEL_ASSERT(settings);
}
