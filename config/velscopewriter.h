// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELSCOPEWRITER_H
#define VELSCOPEWRITER_H

#include "accountstatus.h"
#include "velsettings.h"

#include <Accounts/Service>

#include <QStringList>

#include <functional>

namespace Accounts {
class Account;
}

// Writes a settings record into an account's scopes (global, mail service,
// calendar service) as the set-up stores it: in the account object, not yet
// into the database. The selected service stays as it was.
class VelScopeWriter
{
public:
    // `excluded`: keys never written into the mail service by the generic copy.
    VelScopeWriter(Accounts::Account *account, VelUtils::Settings &settings, const QStringList &excluded);

    // The whole record; true when the other accounts must give up the
    // default calendar once this one is stored.
    bool writeAll(bool isNew);
    // Only the listed keys of the record (and "domain" and "status"), as the
    // settings pages save them.
    void writeListed(const QStringList &keys);

private:
    static bool isSignInKey(const QString &key);
    // The global scope must be selected.
    void writeSignInKeys(const QStringList &listed);
    // The record holds `key` as false: the user switched it off.
    bool switchedOff(const QString &key) const;
    Accounts::Service selectMailService();
    // Writes the record's entries that are `wanted` and not `excluded` into
    // the selected (mail) service.
    void copyToMailService(const QStringList &excluded, const std::function<bool(const QString &)> &wanted);
    // "status": a new account's from the default flags, an existing one's
    // from its stored value (the default flags when it has none), written
    // only when it changes; a stored value that is no number stays.
    void writeStatus(bool isNew, const VelUtils::StatusChange &change);

    Accounts::Account *m_account;
    VelUtils::Settings &m_settings;
    QStringList m_excluded;
};

#endif
