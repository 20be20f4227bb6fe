// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velpluginprocess.h"

#include "velaccountsetupcontext.h"
#include "velapplicationpages.h"
#include "vellogging.h"
#include "velmessages.h"
#include "velpagefeedback.h"
#include "velinterruptedstores.h"

#include <Accounts/Account>

#include <qmaillog.h>

#include <exception>

// Builds the setup context for an account and later picks the first page that works on it.
// accountSetupContext() creates the context, gives it its feedback object and has interrupted
// stores repaired. mainPage() gets the context back through setupContext(), so it depends on that
// being the class created here, and chooses the page by setup type.
VelPluginProcess::VelPluginProcess(int &argc, char **argv)
    : AccountsUI::NProviderPluginProcess(argc, argv)
{
}

VelPluginProcess::~VelPluginProcess()
{
    qCDebug(velProcess) << Q_FUNC_INFO;
}

AccountsUI::AbstractAccountSetupContext *VelPluginProcess::accountSetupContext(Accounts::Account *account,
                                                                               AccountsUI::SetupType type,
                                                                               QObject *parent)
{
    auto *context = new VelAccountSetupContext(account, type, parent);
    context->setFeedback(new VelPageFeedback(context));
    // What an earlier process killed while storing left behind is mended.
    if (account && account->manager())
        VelInterruptedStores::repair(account->manager(), context);
    return context;
}

MApplicationPage *VelPluginProcess::mainPage()
{
    // Both handlers below log and fall through to the null return, so no exception gets past this
    // method.
    try {
        qCDebug(velProcess) << Q_FUNC_INFO << "mainPage entered";
        // The cast gives null for a missing context as well as for one of another class, so the
        // one check below covers both.
        auto *context = qobject_cast<VelAccountSetupContext *>(setupContext());
        if (!context) {
            qCWarning(velProcess) << Q_FUNC_INFO << "There should be VelAccountSetupContext";
            VelUtils::showErrorDialog(qtTrId("qtn_mail::generic_error"));
            quit();
            return nullptr;
        }
        // Any type other than CreateNew gets the settings page.
        if (context->setupType() == AccountsUI::CreateNew)
            return new VelAccountAppPage(context, !lastPageActions().isEmpty());
        return new VelManSettingsAppPage(context);
    } catch (const std::exception &e) {
        LogSystem::getInstance().log(LlCritical, "%s: An exception was caught: %s", Q_FUNC_INFO, e.what());
    } catch (...) {
        LogSystem::getInstance().log(LlCritical, "%s, An unknown exception was caught", Q_FUNC_INFO);
    }
    return nullptr;
}
