// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mansettingschildapppage.h"

#include "velmessages.h"

#include <velwidgetpage.h>

#include <mbutton.h>
#include <mwidgetaction.h>

ManSettingsChildAppPage::ManSettingsChildAppPage(const VelUtils::Settings *settings, Accounts::Account *account,
                                                 const QString &title)
    : MApplicationPage(nullptr)
    , settings(settings)
    , account(account)
{
    setEscapeMode(MApplicationPageModel::EscapeManualBack); // the owner decides what back does
    // The title of the row that opens the page: where the user is, deep in
    // the settings.
    setTitle(title);
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    setComponentsDisplayMode(EscapeButton, MApplicationPageModel::Hide);
    qRegisterMetaType<VelUtils::SettingsChanges>();
}

void ManSettingsChildAppPage::setPanel(VelWidgetPage *panel, bool fitHeight, bool withSave)
{
    m_panel = panel;
    if (fitHeight)
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setCentralWidget(panel);
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    // Re-read when the page opens, not when it comes back from a page it
    // opened itself: what the user typed stays until Save or Cancel.
    connect(this, &MSceneWindow::appearing, panel, [this, panel] {
        if (m_opening)
            panel->updateAppearance();
        m_opening = false;
    });
    connect(this, &MSceneWindow::disappearing, this, [this] { m_opening = true; });
    if (!withSave)
        return;
    connect(addToolbarButton("qtn_comm::save", QStringLiteral("saveBtn")), &QAbstractButton::clicked, this,
            &ManSettingsChildAppPage::onSaveClicked);
    connect(addToolbarButton("qtn_comm::cancel", QStringLiteral("cancelButton")), &QAbstractButton::clicked, this,
            &MSceneWindow::backButtonClicked);
}

void ManSettingsChildAppPage::onSaveClicked()
{
    const QString refusal = m_panel->refusal();
    if (!refusal.isEmpty()) {
        VelUtils::showError(refusal);
        return;
    }
    Q_EMIT saveSettingsClicked(m_panel->changes());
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
