// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELACCOUNTWRITE_H
#define VELACCOUNTWRITE_H

#include "accountsnapshot.h"

#include <Accounts/Error>

#include <QObject>
#include <QPointer>

class QTimer;
namespace Accounts {
class Account;
}

// Writes an account's changes into the database without waiting on the
// window's thread: the accounts library's asynchronous write, which waits
// for a database another program holds locked while the window goes on.
//
// start() ends with finished(true) once the database took the changes, or
// finished(false) when it refused them or did not take them within the
// bound; a write that is still waiting then may land later. A write the
// database refused leaves nothing of its changes in the account (the library
// drops them): the next start() carries only what was changed since. abandon() gives
// a write up: the account holds the snapshot again at once, and the database
// too once a write under way has landed (it is written over).
class VelAccountWrite : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultBoundMs = 20000;

    explicit VelAccountWrite(Accounts::Account *account, QObject *parent = nullptr);

    void setBoundMs(int ms);
    // A write is under way (reported or not).
    bool isBusy() const { return m_inFlight; }

    void start();
    // The account as the last write left it, in this process's view: what
    // the database should hold after finished(true).
    const AccountSnapshot &written() const { return m_written; }
    void abandon(const AccountSnapshot &before);

Q_SIGNALS:
    void finished(bool written);

private:
    void write();
    void writeAgain();
    void onSynced();
    void onError(const Accounts::Error &error);
    void onBound();
    void report(bool written);

    QPointer<Accounts::Account> m_account;
    QTimer *m_bound;
    bool m_inFlight = false; // the library is writing
    bool m_reporting = false; // someone waits for finished()
    bool m_again = false; // write once more when the one under way lands
    AccountSnapshot m_restore; // what to write over the one under way
    AccountSnapshot m_written;
};

#endif
