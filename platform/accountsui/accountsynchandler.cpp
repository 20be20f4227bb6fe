// SPDX-License-Identifier: LGPL-2.1-or-later
#include "accountsynchandler.h"

#include "abstractsetupcontext.h"

namespace AccountsUI {

// Runs validation or storing over a list of contexts and reports the batch with one state signal.
// run() connects to the contexts and starts them in list order without waiting for answers; the
// last success or the first error ends the batch. m_pending holds the contexts still to answer,
// and m_operation is None between batches.
AccountSyncHandler::AccountSyncHandler(QObject *parent)
    : QObject(parent)
{
}

void AccountSyncHandler::validate(const QList<AbstractSetupContext *> &contexts)
{
    run(Operation::Validating, contexts);
}

void AccountSyncHandler::store(const QList<AbstractSetupContext *> &contexts)
{
    run(Operation::Storing, contexts);
}

void AccountSyncHandler::run(Operation operation, const QList<AbstractSetupContext *> &contexts)
{
    // A new run replaces an unfinished one, whose contexts are disconnected so that late answers
    // do not count here; the replaced batch reports no state.
    for (const QPointer<AbstractSetupContext> &context : qAsConst(m_pending)) {
        if (context)
            disconnect(context, nullptr, this, nullptr);
    }
    m_pending.clear();
    m_operation = operation;

    for (AbstractSetupContext *context : contexts) {
        if (!context)
            continue;
        m_pending.append(context);
        if (operation == Operation::Validating)
            connect(context, &AbstractSetupContext::validated, this, [this, context] { onContextDone(context); });
        else
            connect(context, &AbstractSetupContext::stored, this, [this, context] { onContextDone(context); });
        connect(context, &AbstractSetupContext::error, this, &AccountSyncHandler::onContextFailed);
    }
    // An empty list, or one of null entries only, succeeds at once.
    if (m_pending.isEmpty()) {
        finish(operation == Operation::Validating ? Validated : Stored);
        return;
    }
    // A context may finish inside the call: work on a copy.
    const QList<QPointer<AbstractSetupContext>> started = m_pending;
    for (const QPointer<AbstractSetupContext> &context : started) {
        // If the first of two contexts fails inside its call, finish() has set the operation to
        // None and the second is not started.
        if (!context || m_operation != operation)
            break;
        if (operation == Operation::Validating)
            context->validate();
        else
            context->store();
    }
}

void AccountSyncHandler::onContextDone(AbstractSetupContext *context)
{
    disconnect(context, nullptr, this, nullptr);
    m_pending.removeAll(context);
    if (m_pending.isEmpty() && m_operation != Operation::None)
        finish(m_operation == Operation::Validating ? Validated : Stored);
}

void AccountSyncHandler::onContextFailed()
{
    if (m_operation == Operation::None)
        return;
    finish(m_operation == Operation::Validating ? ValidationFailed : StoringFailed);
}

void AccountSyncHandler::finish(SyncState state)
{
    // After a failure other contexts may still be working. This does not stop them, it only
    // ignores their answers.
    for (const QPointer<AbstractSetupContext> &context : qAsConst(m_pending)) {
        if (context)
            disconnect(context, nullptr, this, nullptr);
    }
    // State is reset before the signal, so a slot may start the next batch, such as storing after
    // validation, without it being cleared here.
    m_pending.clear();
    m_operation = Operation::None;
    Q_EMIT syncStateChanged(state);
}

} // namespace AccountsUI
