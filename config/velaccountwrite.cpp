// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velaccountwrite.h"

#include "vellogging.h"

#include <Accounts/Account>

#include <QTimer>

VelAccountWrite::VelAccountWrite(Accounts::Account *account, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_bound(new QTimer(this))
{
    m_bound->setSingleShot(true);
    m_bound->setInterval(DefaultBoundMs);
    connect(m_bound, &QTimer::timeout, this, &VelAccountWrite::onBound);
    if (account) {
        connect(account, &Accounts::Account::synced, this, &VelAccountWrite::onSynced);
        connect(account, &Accounts::Account::error, this, &VelAccountWrite::onError);
    }
}

void VelAccountWrite::setBoundMs(int ms)
{
    m_bound->setInterval(ms);
}

void VelAccountWrite::start()
{
    m_reporting = true;
    m_bound->start();
    // The library takes one write at a time: the changes made since the one
    // under way go with the next. A write given up on (abandon()) is not put
    // back over them: they are the user's newer word.
    if (m_inFlight) {
        m_restore = AccountSnapshot();
        m_again = true;
    } else {
        write();
    }
}

void VelAccountWrite::abandon(const AccountSnapshot &before)
{
    m_reporting = false;
    m_bound->stop();
    if (!m_account || before.isNull())
        return;
    before.restore(m_account);
    // What the write under way puts into the database (and, as it lands,
    // back into the account) is written over once it has landed.
    if (m_inFlight) {
        m_restore = before;
        m_again = true;
    }
}

void VelAccountWrite::write()
{
    if (!m_account) {
        report(false);
        return;
    }
    m_inFlight = true;
    m_account->sync();
}

void VelAccountWrite::onSynced()
{
    if (!m_inFlight)
        return; // someone else's write of the shared account
    m_inFlight = false;
    if (m_again) {
        // Not from within the library's signal: it takes no new write then.
        m_inFlight = true;
        QTimer::singleShot(0, this, &VelAccountWrite::writeAgain);
        return;
    }
    m_written = AccountSnapshot(m_account);
    if (m_reporting)
        report(true);
}

void VelAccountWrite::writeAgain()
{
    m_again = false;
    if (m_account && !m_restore.isNull()) {
        m_restore.restore(m_account);
        m_restore = AccountSnapshot();
    }
    write();
}

void VelAccountWrite::onError(const Accounts::Error &error)
{
    if (!m_inFlight)
        return;
    qCWarning(velConfig) << Q_FUNC_INFO << "the accounts database refused account" << m_account->id()
                         << error.type() << error.message();
    m_inFlight = false;
    m_again = false;
    m_restore = AccountSnapshot();
    if (m_reporting)
        report(false);
}

void VelAccountWrite::onBound()
{
    qCWarning(velConfig) << Q_FUNC_INFO << "the accounts database did not take account" << m_account->id()
                         << "in time";
    if (m_reporting)
        report(false);
}

void VelAccountWrite::report(bool written)
{
    m_reporting = false;
    m_bound->stop();
    Q_EMIT finished(written);
}
