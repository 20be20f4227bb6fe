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
    // under way go with the next.
    if (m_inFlight)
        m_again = true;
    else
        write();
}

void VelAccountWrite::abandon(const AccountSnapshot &before)
{
    m_reporting = false;
    m_bound->stop();
    if (!m_account || before.isNull())
        return;
    before.restore(m_account);
    // What the write under way puts into the database is written over.
    if (m_inFlight)
        m_again = true;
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
        m_again = false;
        write();
        return;
    }
    if (m_reporting)
        report(true);
}

void VelAccountWrite::onError()
{
    if (!m_inFlight)
        return;
    m_inFlight = false;
    m_again = false;
    qCWarning(velConfig) << Q_FUNC_INFO << "the accounts database refused account" << m_account->id();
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
