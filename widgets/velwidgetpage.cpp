// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velwidgetpage.h"

#include <storedvalues.h>

// Each reader builds a temporary StoredValues over the record and the account and asks it for one
// typed value, so no result is kept here between calls. The page constructor just stores the two
// pointers its panels share.
QString readStringSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account)
{
    return VelUtils::StoredValues(settings, account).text(key);
}

bool readBoolSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account)
{
    return VelUtils::StoredValues(settings, account).flag(key);
}

int readIntSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account)
{
    return VelUtils::StoredValues(settings, account).number(key);
}

VelWidgetPage::VelWidgetPage(VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent)
    : MWidget(parent)
    , settings(settings)
    , account(account)
{
    // Only the record is required.
    VEL_ASSERT(settings);
}
