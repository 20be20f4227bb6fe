// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velpolicypage.h"

#include "proofmessages.h"

#include <mbutton.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mseparator.h>
#include <panelparts.h>
#include <titlewidget.h>

// Lays out a consent screen from a policy and the list of its demands that are not met, both
// copied so the page does not depend on the caller's objects. The constructor stores the data and
// sets the escape mode; the widgets come with createContent(), so acceptButton() and
// cancelButton() return null until then. The user's answer leaves as accepted() or declined(), and
// the page does not close itself on either.
VelPolicyPage::VelPolicyPage(const EasPolicy &policy, const QList<EasPolicy::Requirement> &unmet)
    : MApplicationPage(nullptr)
    , m_policy(policy)
    , m_unmet(unmet)
{
    setObjectName(QStringLiteral("velPolicyPage"));
    // Back does not dismiss the page by itself in this mode; createContent() turns it into a click
    // on the cancel button, so both ways out end in declined().
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
}

void VelPolicyPage::createContent()
{
    //% "Security policy"
    setTitle(qtTrId("qtn_asnc::policy_title"));
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));

    auto *layout = new MLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    policy->addItem(new TitleWidget(false, QString()));
    auto *divider = new MSeparator(nullptr, Qt::Horizontal);
    divider->setStyleName(QStringLiteral("CommonHeaderDividerInverted"));
    policy->addItem(divider);

    // Wraps and never elides, so a long translated sentence is shown whole. The label is returned
    // for callers that have more to set on it.
    const auto text = [policy](const QString &name, const QString &value, const QString &style) {
        auto *label = new MLabel(value);
        label->setObjectName(name);
        label->setStyleName(style);
        label->setWordWrap(true);
        label->setTextElide(false);
        policy->addItem(label);
        return label;
    };
    //% "Your organisation requires this device to have:"
    text(QStringLiteral("policyIntro"), qtTrId("qtn_asnc::policy_intro"),
         QStringLiteral("CommonBodyTextInverted"));
    // Numbers the object names from 0: three demands give policyRequirement0 to
    // policyRequirement2.
    int row = 0;
    for (const EasPolicy::Requirement &requirement : m_policy.demands()) {
        MLabel *line = text(QStringLiteral("policyRequirement%1").arg(row++),
                            QStringLiteral("• ") + ProofMessages::requirement(requirement),
                            QStringLiteral("CommonBodyTextInverted"));
        line->setAccessibleDescription(requirement.name);
    }
    // The unmet list only decides whether this warning appears; the rows above come from the whole
    // policy and do not mark which demands are unmet.
    if (!m_unmet.isEmpty()) {
        //% "This device cannot enforce all of these itself. If you go on, your organisation is told that its policy is only partly met, and it may refuse this device."
        text(QStringLiteral("policyPartly"), qtTrId("qtn_asnc::policy_partly"),
             QStringLiteral("CommonErrorTextInverted"));
    }

    //% "Accept"
    m_accept = actionButton(qtTrId("qtn_asnc::policy_accept"), QStringLiteral("policyAcceptButton"), true);
    policy->addItem(m_accept);
    m_cancel = actionButton(qtTrId("qtn_comm::cancel"), QStringLiteral("policyCancelButton"), false);
    policy->addItem(m_cancel);
    policy->addStretch();

    connect(m_accept, &MButton::clicked, this, &VelPolicyPage::accepted);
    connect(m_cancel, &MButton::clicked, this, &VelPolicyPage::declined);
    // The title bar as on every page; its Back is Cancel.
    connect(this, &MSceneWindow::backButtonClicked, m_cancel, &MButton::click);
}
