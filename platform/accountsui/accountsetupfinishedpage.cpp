// SPDX-License-Identifier: LGPL-2.1-or-later
#include "accountsetupfinishedpage.h"

#include "abstractaccountsetupcontext.h"
#include "mbutton.h"
#include "mlabel.h"
#include "providerpluginprocess.h"

#include <QAction>
#include <QVBoxLayout>

namespace AccountsUI {

// Builds the closing page of a setup: a fixed success text, the context's finished text if there
// is one, and a button for each last-page action of the process, or a single Done button when
// there are none. A click triggers the button's action and then asks the process to quit. The
// finished text and the actions are read once, in createContent(), so they must be set before it
// runs.
AccountSetupFinishedPage::AccountSetupFinishedPage(AbstractAccountSetupContext *context, QWidget *parent)
    : MApplicationPage(parent)
    , m_context(context)
{
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
}

void AccountSetupFinishedPage::createContent()
{
    //% "Account ready"
    setTitle(qtTrId("qtn_acc::setup_finished_title"));
    auto *layout = new QVBoxLayout(centralWidget());
    //% "Your account has been added."
    auto *text = new MLabel(qtTrId("qtn_acc::setup_finished_text"), centralWidget());
    text->setObjectName(QStringLiteral("setupFinishedText"));
    text->setStyleName(QStringLiteral("CommonBodyTextInverted"));
    text->setWordWrap(true);
    layout->addWidget(text);
    if (m_context && !m_context->finishedText().isEmpty()) {
        auto *details = new MLabel(m_context->finishedText(), centralWidget());
        details->setObjectName(QStringLiteral("setupFinishedDetails"));
        details->setStyleName(QStringLiteral("CommonBodyTextInverted"));
        details->setWordWrap(true);
        layout->addWidget(details);
    }

    ProviderPluginProcess *process = ProviderPluginProcess::instance();
    QList<QAction *> actions = process ? process->lastPageActions() : QList<QAction *>();
    // Only lends its text to the fallback button: it is destroyed when createContent() returns.
    QAction done(qtTrId("qtn_comm::command_done"));
    if (actions.isEmpty())
        actions.append(&done);
    for (QAction *action : qAsConst(actions)) {
        auto *button = new MButton(action->text(), centralWidget());
        button->setObjectName(QStringLiteral("setupFinishedButton"));
        button->setStyleName(QStringLiteral("CommonSingleButtonInverted"));
        // Null for the local Done action, which no longer exists when a click comes. For the
        // others QPointer becomes null if the action is deleted first; either way the click still
        // quits.
        QPointer<QAction> trigger = action != &done ? action : nullptr;
        connect(button, &MButton::clicked, this, [trigger] {
            if (trigger)
                trigger->trigger();
            if (ProviderPluginProcess *process = ProviderPluginProcess::instance())
                process->quit();
        });
        layout->addWidget(button);
    }
    layout->addStretch(1);
}

} // namespace AccountsUI
