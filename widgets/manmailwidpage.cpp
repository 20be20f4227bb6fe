// SPDX-License-Identifier: LGPL-2.1-or-later
#include "manmailwidpage.h"

#include "mtexteditvkb.h"
#include "panelparts.h"
#include "titlewidget.h"

#include <velassert.h>

#include <mbutton.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mlocale.h>
#include <mseparator.h>
#include <mstylablewidget.h>

using namespace VelUtils;

// Builds the panel once and then switches its lower part between two arrangements of the same
// widgets, one with the signature field and one without. The text fields and the switch are bound
// to their settings keys, so a refresh goes through showBound(). The switch's toggled signal picks
// the arrangement and also decides what the mailbox name's action key does. updateAppearance()
// runs last in the constructor because it needs the bindings and both arrangements in place.
ManMailWidPage::ManMailWidPage(const Settings *settings, Accounts::Account *account, QWidget *parent)
    : VelWidgetPage(settings, account, parent)
    , m_header(new TitleWidget(false, readStringSetting(Key::EmailAddress, settings, account)))
    , m_mailboxName(new MTextEditVkb(MTextEditModel::SingleLine))
    , m_includeSignature(new MButton)
    , m_signature(new MTextEditVkb(MTextEditModel::MultiLine))
{
    MLinearLayoutPolicy *policy = panelWithHeader(this, m_header);

    policy->addItem(fieldLabel(qtTrId("qtn_mail::inbox_name"), QStringLiteral("mailBoxLabel")));
    m_mailboxName->setStyleName(QStringLiteral("CommonSingleInputFieldLabeledInverted"));
    m_mailboxName->setObjectName(QStringLiteral("mailBoxTextEdit"));
    m_mailboxName->setMaxLength(30);
    m_mailboxName->setAccessibleName(qtTrId("qtn_mail::inbox_name"));
    policy->addItem(m_mailboxName);

    auto *signatureArea = new MWidget;
    // One layout carries two policies and only the activated one lays out its items, so changing
    // the arrangement neither creates nor destroys a widget.
    m_signatureLayout = new MLayout(signatureArea);
    m_signatureLayout->setContentsMargins(0, 0, 0, 0);
    m_withSignature = new MLinearLayoutPolicy(m_signatureLayout, Qt::Vertical);
    m_withoutSignature = new MLinearLayoutPolicy(m_signatureLayout, Qt::Vertical);
    for (MLinearLayoutPolicy *each : {m_withSignature, m_withoutSignature}) {
        each->setSpacing(0);
        each->setContentsMargins(0, 0, 0, 0);
    }
    // Only a starting state: the updateAppearance() call at the end of the constructor picks the
    // arrangement that fits the stored value.
    m_withSignature->activate();

    // The switch row, in both arrangements.
    m_includeSignature->setViewType(MButton::switchType);
    m_includeSignature->setCheckable(true);
    m_includeSignature->setStyleName(QStringLiteral("CommonRightSwitchInverted"));
    m_includeSignature->setObjectName(QStringLiteral("includeSignatureSwitch"));
    MStylableWidget *row = toggleRow(qtTrId("qtn_mail::include_sign"), QStringLiteral("includeSignatureLabel"),
                                     m_includeSignature);
    //% "Signature"
    m_signature->setAccessibleName(qtTrId("qtn_mail::signature_text"));
    m_withSignature->addItem(row);
    // The same row goes into both policies, so the switch stays on screen whichever is active. The
    // signature's label and field are added to m_withSignature alone.
    m_withoutSignature->addItem(row);
    // The connection is made outside the assertion, so it does not depend on the macro evaluating
    // its argument.
    const bool res = connect(m_includeSignature, &MButton::toggled, this, &ManMailWidPage::onIncludeSignatureToggled);
    VEL_ASSERT(res);

    m_withSignature->addItem(fieldLabel(qtTrId("qtn_mail::signature"), QStringLiteral("signatureLabel")));
    m_signature->setStyleName(QStringLiteral("CommonSingleInputFieldLabeledInverted"));
    m_signature->disableActionKeyHighlight();
    m_signature->setObjectName(QStringLiteral("signatureTextEdit"));
    m_withSignature->addItem(m_signature);
    policy->addItem(signatureArea);

    // Set once for good; the return mode chosen in onIncludeSignatureToggled() decides whether
    // this link is followed.
    m_mailboxName->setNextField(m_signature);
    bindText(Key::EmailBoxName, m_mailboxName);
    bindSwitch(Key::IncludeSignature, m_includeSignature);
    bindText(Key::Signature, m_signature);
    updateAppearance();
}

void ManMailWidPage::onIncludeSignatureToggled(bool toggled)
{
    if (toggled) {
        m_withSignature->activate();
        m_mailboxName->setActionKeyLabel(qtTrId("qtn_comm::command_next"));
        m_mailboxName->setReturnMode(MTextEditVkb::FocusNextField);
    } else {
        // The signature field has no place in this arrangement, so the mailbox name is the last
        // field: its key reads as done and closes the keyboard instead of moving the focus to a
        // field that is not laid out.
        m_withoutSignature->activate();
        m_mailboxName->setActionKeyLabel(qtTrId("qtn_comm::command_done"));
        m_mailboxName->setReturnMode(MTextEditVkb::CloseKeyboard);
    }
}

void ManMailWidPage::updateAppearance()
{
    m_header->setSubtitle(readStringSetting(Key::EmailAddress, settings, account));
    showBound();
    // Called directly because a checkable button sends toggled only when its state changes. On a
    // new page the switch is off and m_withSignature is active; a stored "off" changes nothing,
    // sends no signal, and without this call would leave the signature field showing.
    onIncludeSignatureToggled(m_includeSignature->isChecked());
}
