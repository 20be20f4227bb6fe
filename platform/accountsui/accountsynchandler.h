// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACCOUNTSYNCHANDLER_H
#define ACCOUNTSYNCHANDLER_H

#include "accountsui.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace AccountsUI {

class AbstractSetupContext;

// Validates or stores a set of contexts and reports the outcome of the whole
// set once with syncStateChanged(): Validated or ValidationFailed for
// validate(), Stored or StoringFailed for store().
class AccountSyncHandler : public QObject
{
    Q_OBJECT
public:
    explicit AccountSyncHandler(QObject *parent = nullptr);

    void validate(const QList<AbstractSetupContext *> &contexts);
    void store(const QList<AbstractSetupContext *> &contexts);

Q_SIGNALS:
    void syncStateChanged(const AccountsUI::SyncState &state);

private:
    enum class Operation { None, Validating, Storing };
    void run(Operation operation, const QList<AbstractSetupContext *> &contexts);
    void onContextDone(AbstractSetupContext *context);
    void onContextFailed();
    void finish(SyncState state);

    Operation m_operation = Operation::None;
    QList<QPointer<AbstractSetupContext>> m_pending;
};

} // namespace AccountsUI

#endif
