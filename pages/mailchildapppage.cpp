// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mailchildapppage.h"

#include <manmailwidpage.h>

using namespace VelUtils;

// Shows an account's mailbox name and signature options; Save compares each with the value stored
// and reports the keys that changed.
MailChildAppPage::MailChildAppPage(Settings *settings, Accounts::Account *account)
    : ManSettingsChildAppPage(settings, account, qtTrId("qtn_comm::appname_mail"))
    , m_panel(new ManMailWidPage(settings, account))
{
    setContentsMargins(0, 0, 0, 0);
    setPanel(m_panel, true);
    addSaveAndCancel(this, &MailChildAppPage::onSaveClicked);
}

void MailChildAppPage::onSaveClicked()
{
    QStringList keys;
    // No check for empty here: clearing a stored name writes an empty one.
    setIfChanged(&keys, Key::EmailBoxName, m_panel->mailboxName());
    setIfChanged(&keys, Key::IncludeSignature, m_panel->includeSignature());
    // Compared even with the signature switched off, so edited text is still kept.
    setIfChanged(&keys, Key::Signature, m_panel->signature());
    Q_EMIT saveSettingsClicked(keys);
}
