// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELSYNCCONTACTSDIALOG_H
#define VELSYNCCONTACTSDIALOG_H

#include <mmessagebox.h>

class VelAccountSetupContext;

// Asks whether the contacts already on the device go into the new account;
// the answer lands in the record's "contacts/import_local".
class VelSyncContactsDialog : public MMessageBox
{
    Q_OBJECT
public:
    VelSyncContactsDialog(VelAccountSetupContext *setupContext, int count);

private Q_SLOTS:
    void onFinished(int result);

private:
    VelAccountSetupContext *setupContext;
};

#endif
