// SPDX-License-Identifier: LGPL-2.1-or-later
#include "nproviderpluginprocess.h"

namespace AccountsUI {

// Passes its arguments to the base constructor, which does all the start-up work.
NProviderPluginProcess::NProviderPluginProcess(int &argc, char **argv, QObject *parent)
    : ProviderPluginProcess(argc, argv, parent)
{
}

} // namespace AccountsUI
