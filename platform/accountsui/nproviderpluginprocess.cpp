#include "nproviderpluginprocess.h"

namespace AccountsUI {

NProviderPluginProcess::NProviderPluginProcess(int &argc, char **argv, QObject *parent)
    : ProviderPluginProcess(argc, argv, parent)
{
}

} // namespace AccountsUI
