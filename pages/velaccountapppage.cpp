#include "velaccountapppage.h"

#include "velaccountsetupcontext.h"
#include "velaccountchecks.h"
#include "velassert.h"
#include "vellogging.h"

#include <mbutton.h>
#include <mstylablewidget.h>

#include <QVBoxLayout>

VelAccountAppPage::VelAccountAppPage(VelAccountSetupContext *setupContext, bool showFinishedPage)
    : MApplicationPage(nullptr)
    , setupContext(setupContext)
    , showFinishedPage(showFinishedPage)
{
    VEL_ASSERT(setupContext);
}

void VelAccountAppPage::createContent()
{
    qCDebug(velPages) << Q_FUNC_INFO;
    setTitle(qtTrId("qtn_acc::login_title1"));
    VEL_ASSERT(centralWidget());
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *spacer = new MStylableWidget(centralWidget());
    spacer->setStyleName(QStringLiteral("CommonLargeSpacer"));
    layout->addWidget(spacer);

    autoSettingsBtn = new MButton(qtTrId("qtn_acc::auth_dial_button"), centralWidget());
    autoSettingsBtn->setObjectName(QStringLiteral("autoSettingsBtn"));
    autoSettingsBtn->setStyleName(QStringLiteral("CommonSingleButtonInverted"));
    autoSettingsBtn->setEnabled(false);
    layout->addWidget(autoSettingsBtn);

    serviceSelectionBtn = new MButton(qtTrId("qtn_asnc::manual_setup"), centralWidget());
    serviceSelectionBtn->setObjectName(QStringLiteral("serviceSelectionBtn"));
    serviceSelectionBtn->setStyleName(QStringLiteral("CommonSingleButtonInverted"));
    serviceSelectionBtn->setEnabled(false);
    layout->addWidget(serviceSelectionBtn);
    layout->addStretch(1);
}

bool VelAccountAppPage::isAccountsLimitReached()
{
    return VelAccountChecks::isAccountsLimitReached(setupContext, Q_FUNC_INFO);
}
