// SPDX-License-Identifier: LGPL-2.1-or-later
#include "abstractaccountsetupcontext.h"

#include <mwidget.h>

namespace AccountsUI {

// Hands the account, setup type and parent to the base context, and makes a new, empty widget on
// every widget() call, owned by the parent passed in.
AbstractAccountSetupContext::AbstractAccountSetupContext(Accounts::Account *account, SetupType type,
                                                         QObject *parent)
    : AbstractSetupContext(account, type, parent)
{
}

QWidget *AbstractAccountSetupContext::widget(QWidget *parent)
{
    return new MWidget(parent);
}

} // namespace AccountsUI
