// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velpagefeedback.h"

#include "velaccountexistsdialog.h"
#include "velmessages.h"
#include "velsynccontactsdialog.h"

#include <mapplication.h>
#include <mapplicationwindow.h>

VelPageFeedback::VelPageFeedback(QObject *parent)
    : QObject(parent)
{
}

void VelPageFeedback::showError(const QString &message)
{
    VelUtils::showError(message);
}

void VelPageFeedback::showAccountExists(const QString &address)
{
    // Shown without blocking; the user stays on the page.
    auto *exists = new VelAccountExistsDialog(address);
    exists->appear(MDialog::DestroyWhenDone);
}

void VelPageFeedback::askImportLocalContacts(VelAccountSetupContext *context, int count,
                                             std::function<void()> answered)
{
    auto *dialog = new VelSyncContactsDialog(context, count);
    dialog->setObjectName(QStringLiteral("velSyncContactsDialog"));
    if (MApplicationWindow *window = MApplication::activeWindow())
        dialog->setParent(window, dialog->windowFlags());
    // The dialog writes the answer into the record first (its own slot,
    // connected earlier), then storing goes on.
    connect(dialog, &QDialog::finished, dialog, [dialog, answered = std::move(answered)] {
        dialog->deleteLater();
        answered();
    });
    dialog->open();
}
