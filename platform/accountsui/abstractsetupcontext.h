// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ABSTRACTSETUPCONTEXT_H
#define ABSTRACTSETUPCONTEXT_H

#include "accountsui.h"

#include <QObject>

class QWidget;
namespace Accounts {
class Account;
}

namespace AccountsUI {

// What a plug-in sets up for the account being created or edited. validate()
// ends with validated() or error(); store() with stored() or error().
class AbstractSetupContext : public QObject
{
    Q_OBJECT
public:
    AbstractSetupContext(Accounts::Account *account, SetupType type, QObject *parent = nullptr);

    Accounts::Account *account() const { return m_account; }
    SetupType setupType() const { return m_setupType; }

    // The plug-in's own widget for this context, owned by `parent`; none by default.
    virtual QWidget *widget(QWidget *parent = nullptr);

public Q_SLOTS:
    virtual void store();
    virtual void abort();
    virtual void validate();

Q_SIGNALS:
    void validated();
    void stored();
    void error(AccountsUI::ErrorCode code, const QString &message);

protected:
    // A new account whose store was taken back (removed from the database)
    // cannot be stored again: a store that tries again does it with another
    // account object of the same manager.
    void setAccount(Accounts::Account *account) { m_account = account; }

private:
    Accounts::Account *m_account;
    SetupType m_setupType;
};

} // namespace AccountsUI

#endif
