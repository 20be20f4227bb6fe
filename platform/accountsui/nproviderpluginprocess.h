// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef NPROVIDERPLUGINPROCESS_H
#define NPROVIDERPLUGINPROCESS_H

#include "providerpluginprocess.h"

namespace AccountsUI {

// The process base for plug-ins that supply both their own setup context and
// their own first page.
class NProviderPluginProcess : public ProviderPluginProcess
{
    Q_OBJECT
public:
    NProviderPluginProcess(int &argc, char **argv, QObject *parent = nullptr);

    AbstractAccountSetupContext *accountSetupContext(Accounts::Account *account, SetupType type,
                                                     QObject *parent) override = 0;
    MApplicationPage *mainPage() override = 0;
};

} // namespace AccountsUI

#endif
