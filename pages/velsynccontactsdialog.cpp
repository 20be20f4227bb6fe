// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velsynccontactsdialog.h"

#include "velaccountsetupcontext.h"
#include "vellogging.h"

// Asks a yes-or-no question worded for the number of contacts and writes the answer to the
// settings of the setup context, which the dialog only points to and which must outlive it.
VelSyncContactsDialog::VelSyncContactsDialog(VelAccountSetupContext *setupContext, int count)
    : MMessageBox(QString(), M::YesButton | M::NoButton)
    , setupContext(setupContext)
{
    qCDebug(velPages) << Q_FUNC_INFO;
    setTitle(qtTrId("qtn_asnc::sync_contacts_query"));
    setText(qtTrId("qtn_asnc::sync_contacts_desc", count));
    connect(this, &MMessageBox::finished, this, &VelSyncContactsDialog::onFinished);
}

void VelSyncContactsDialog::onFinished(int result)
{
    // A finish with any other result code leaves the setting untouched.
    if (result == MDialog::Accepted)
        setupContext->settings.set(VelUtils::Key::ImportLocalContacts, true);
    else if (result == MDialog::Rejected)
        setupContext->settings.set(VelUtils::Key::ImportLocalContacts, false);
}
