#include "velmansettingsapppage.h"

#include "velaccountsetupcontext.h"
#include "velassert.h"
#include "vellogging.h"

VelManSettingsAppPage::VelManSettingsAppPage(VelAccountSetupContext *setupContext)
    : AccountsUI::AccountSettingsPage(setupContext)
    , setupContext(setupContext)
{
    VEL_ASSERT(setupContext);
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
}

void VelManSettingsAppPage::createContent()
{
    qCDebug(velPages) << Q_FUNC_INFO;
    AccountsUI::AccountSettingsPage::createContent();
    setContentsMargins(0, 0, 0, 0);
    setTitle(qtTrId("qtn_asnc::settings_title"));
    VEL_ASSERT(centralWidget());
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
}
