// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELWIDGETPAGE_H
#define VELWIDGETPAGE_H

#include <velsettings.h>

#include <mwidget.h>

namespace Accounts {
class Account;
}

// A settings value as a panel shows it: the record's when it holds the key
// (what the user changed since the page opened), otherwise the account's
// stored value in the key's own scope, otherwise empty, false or 0.
QString readStringSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account);
bool readBoolSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account);
int readIntSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account);

// Base of the settings panels: a group of controls on the shared record.
class VelWidgetPage : public MWidget
{
    Q_OBJECT
public:
    VelWidgetPage(VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent = nullptr);

public Q_SLOTS:
    // Fills every control from the record and the account.
    virtual void updateAppearance() {}

protected:
    VelUtils::Settings *settings; // not owned
    Accounts::Account *account; // not owned; may be null
};

#endif
