// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velcheckcommand.h"
#include "velpluginprocess.h"
#include "vellogging.h"

#include <qmaillog.h>
#include <qmailstore.h>
#include <translationpackages.h>

#include <exception>
#include <iostream>
#include <memory>

#include <sys/prctl.h>
#include <syslog.h>

int main(int argc, char **argv)
{
    // The password typed on the pages lives in this process's memory: no
    // core dump may write it to disk (and no other process of the user may
    // read that memory), as credential agents do.
    ::prctl(PR_SET_DUMPABLE, 0);

    // The command-line check is a tool of its own: no account framework, no
    // level logger, nothing on standard error but its own messages.
    if (VelCheckCommand::isRequested(argc, argv)) {
        try {
            return VelCheckCommand::run(argc, argv);
        } catch (const std::exception &e) {
            std::cerr << "velplugin: " << e.what() << std::endl;
            return VelCheckCommand::NetworkFailure;
        }
    }

    bool levelLogger = false;
    try {
        auto logger = std::make_unique<SysLogger<LvlLogPrefix>>(QStringLiteral("velplugin"), LOG_PID, LOG_LOCAL7,
                                                                LlInfo);
        if (logger->isReady()) {
            logger->setMinLogLvl(LlDbg);
            // Never deleted: syslog may be called until the process ends.
            LogSystem::getInstance().addLogger(logger.release());
            levelLogger = true;
        }
        // Without a syslog socket (a container, a build machine) messages go
        // to standard error only: a normal way to run, not an error.

        qCDebug(velProcess) << Q_FUNC_INFO << "plugin started";
        AccountsUI::ProviderPluginProcess::setExtraHelp(VelCheckCommand::helpSummary());
        auto *process = new VelPluginProcess(argc, argv);
        qtn_vel::init_translation_packages();
        QMailStore::instance();
        const int result = process->exec();
        qCDebug(velProcess) << Q_FUNC_INFO << "plugin stopped";
        delete process;
        return result;
    } catch (const std::exception &e) {
        if (levelLogger)
            LogSystem::getInstance().log(LlError, "Exception was caught: %s", e.what());
        else
            std::cerr << "[Error] No logger available. Exception was caught:" << e.what() << std::endl;
        return 1;
    } catch (...) {
        if (levelLogger)
            LogSystem::getInstance().log(LlError, "Exception of unknown type was caught");
        else
            std::cerr << "[Error] No logger available. Exception of unknown type was caught" << std::endl;
        return 2;
    }
}
