// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mansettingschildapppage.h"

#include <storedvalues.h>
#include <velwidgetpage.h>

#include <mbutton.h>
#include <mwidgetaction.h>

ManSettingsChildAppPage::ManSettingsChildAppPage(VelUtils::Settings *settings, Accounts::Account *account,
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
}

void ManSettingsChildAppPage::setPanel(VelWidgetPage *panel, bool fitHeight)
{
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
}

void ManSettingsChildAppPage::setIfChanged(QStringList *keys, const QString &key, const QVariant &value)
{
    const QVariant shown = VelUtils::StoredValues(settings, account).value(key);
    // Nothing stored shows as empty, off or 0: leaving it so is no change.
    const bool same = shown.isValid() ? shown == value : value == QVariant(value.userType(), nullptr);
    if (same)
        return;
    (*settings)[key] = value;
    *keys << key;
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
