// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ABSTRACTACCOUNTSETUPCONTEXT_H
#define ABSTRACTACCOUNTSETUPCONTEXT_H

#include "abstractsetupcontext.h"

namespace AccountsUI {

// The setup context of a whole account (rather than of one service).
class AbstractAccountSetupContext : public AbstractSetupContext
{
    Q_OBJECT
public:
    AbstractAccountSetupContext(Accounts::Account *account, SetupType type, QObject *parent = nullptr);

    // An account's context shows nothing of its own: an empty widget.
    QWidget *widget(QWidget *parent = nullptr) override;
};

} // namespace AccountsUI

#endif
