#include "abstractaccountsetupcontext.h"

namespace AccountsUI {

AbstractAccountSetupContext::AbstractAccountSetupContext(Accounts::Account *account, SetupType type,
                                                         QObject *parent)
    : AbstractSetupContext(account, type, parent)
{
}

} // namespace AccountsUI
