// SPDX-License-Identifier: LGPL-2.1-or-later
#include "abstractsetupcontext.h"

#include <Accounts/Account>

namespace AccountsUI {

// Keeps the account and setup type and supplies default steps: validation succeeds at once, abort
// does nothing, and a store starts the account's sync.
AbstractSetupContext::AbstractSetupContext(Accounts::Account *account, SetupType type, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_setupType(type)
{
}

QWidget *AbstractSetupContext::widget(QWidget *)
{
    return nullptr;
}

void AbstractSetupContext::store()
{
    if (!m_account) {
        Q_EMIT error(StoringError, QStringLiteral("no account to store"));
        return;
    }
    // The connection outlasts this call, so later syncs of this account emit stored() too; a
    // repeated store() must not double it.
    connect(m_account, &Accounts::Account::synced, this, &AbstractSetupContext::stored,
            Qt::UniqueConnection);
    m_account->sync();
}

void AbstractSetupContext::abort()
{
}

void AbstractSetupContext::validate()
{
    Q_EMIT validated();
}

} // namespace AccountsUI
