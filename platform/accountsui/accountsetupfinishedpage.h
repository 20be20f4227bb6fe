// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACCOUNTSETUPFINISHEDPAGE_H
#define ACCOUNTSETUPFINISHEDPAGE_H

#include "mapplicationpage.h"

namespace AccountsUI {

class AbstractAccountSetupContext;

// The framework's last page of a setup: says the account is ready and offers
// the process's last-page actions (or Done); any of them ends the process.
class AccountSetupFinishedPage : public MApplicationPage
{
    Q_OBJECT
public:
    explicit AccountSetupFinishedPage(AbstractAccountSetupContext *context, QWidget *parent = nullptr);

    void createContent() override;

private:
    AbstractAccountSetupContext *m_context;
};

} // namespace AccountsUI

#endif
