// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MANMAILWIDPAGE_H
#define MANMAILWIDPAGE_H

#include "velwidgetpage.h"

class MButton;
class MLayout;
class MLinearLayoutPolicy;
class MTextEditVkb;
class TitleWidget;

// The mail page of an existing account: the mailbox name and the signature.
// The choices stay in the controls until the owning page takes them.
class ManMailWidPage : public VelWidgetPage
{
    Q_OBJECT
public:
    ManMailWidPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent = nullptr);

public Q_SLOTS:
    void updateAppearance() override;
    // Shows or hides the signature field; writes nothing.
    void onIncludeSignatureToggled(bool toggled);

private:
    TitleWidget *m_header;
    MTextEditVkb *m_mailboxName;
    MButton *m_includeSignature;
    MTextEditVkb *m_signature;
    MLayout *m_signatureLayout;
    MLinearLayoutPolicy *m_withSignature;
    MLinearLayoutPolicy *m_withoutSignature;
};

#endif
