// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELPLUGINPROCESS_H
#define VELPLUGINPROCESS_H

#include <nproviderpluginprocess.h>

// The provider's process: supplies the setup context and picks the first page.
class VelPluginProcess : public AccountsUI::NProviderPluginProcess
{
    Q_OBJECT
public:
    VelPluginProcess(int &argc, char **argv);
    ~VelPluginProcess() override;

public Q_SLOTS:
    AccountsUI::AbstractAccountSetupContext *accountSetupContext(Accounts::Account *account,
                                                                 AccountsUI::SetupType type,
                                                                 QObject *parent) override;
    MApplicationPage *mainPage() override;
};

#endif
