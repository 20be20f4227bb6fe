// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELPAGEFEEDBACK_H
#define VELPAGEFEEDBACK_H

#include <velsetupfeedback.h>

#include <QObject>

// What storing shows, on the pages: the error banner, the "account exists"
// dialog and the contacts question (VelSyncContactsDialog, opened without a nested event loop).
class VelPageFeedback : public QObject, public VelSetupFeedback
{
    Q_OBJECT
public:
    explicit VelPageFeedback(QObject *parent = nullptr);

    void showError(const QString &message) override;
    void showAccountExists(const QString &address) override;
    void askImportLocalContacts(VelAccountSetupContext *context, int count, std::function<void()> answered) override;
};

#endif
