#include "mansettingschildapppage.h"

#include <velwidgetpage.h>

#include <mbutton.h>
#include <mwidgetaction.h>

ManSettingsChildAppPage::ManSettingsChildAppPage(VelUtils::Settings *settings, Accounts::Account *account)
    : MApplicationPage(nullptr)
    , settings(settings)
    , account(account)
{
    setEscapeMode(MApplicationPageModel::EscapeManualBack); // the owner decides what back does
    setTitle(qtTrId("qtn_asnc::settings_title"));
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    setComponentsDisplayMode(EscapeButton, MApplicationPageModel::Hide);
}

void ManSettingsChildAppPage::setPanel(VelWidgetPage *panel, bool fitHeight)
{
    if (fitHeight)
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setCentralWidget(panel);
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    connect(this, &MSceneWindow::appearing, panel, &VelWidgetPage::updateAppearance);
}

QAbstractButton *ManSettingsChildAppPage::addToolbarButton(const char *textId, const QString &objectName)
{
    auto *button = new MButton(qtTrId(textId));
    button->setStyleName(QStringLiteral("CommonToolbarButtonInverted"));
    button->setObjectName(objectName);
    auto *action = new MWidgetAction(this);
    action->setWidget(button);
    addAction(action);
    return button;
}
