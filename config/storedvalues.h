// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef STOREDVALUES_H
#define STOREDVALUES_H

#include "velsettings.h"

#include <Accounts/Account>
#include <Accounts/Service>

#include <optional>

namespace VelUtils {

// Where the account keeps a key: the account's own settings, or one of its
// two services.
enum class Scope { Global, Mail, Calendar };

// The scope a key is read from, and written to when it has one scope only:
// "domain", "username", "enabled", "gal/enabled", "SyncTarget", the OAuth
// client ("oauth/...") and the provider's own settings ("accounts_limit")
// are global, everything else
// belongs to the mail service. (Storing also copies "domain", "username"
// and "enabled" into the services; those copies are never read.)
Scope scopeOf(const QString &key);

// Settings values as the pages see them: the record's when it holds the key
// (what the user changed since the page opened), otherwise the account's in
// the key's own scope, otherwise the reader's fallback. Never depends on the
// service the account has selected, leaves that selection as it was, and
// tells a key that is absent from one that is false or 0.
class StoredValues
{
public:
    // `account` may be null (a new account has nothing stored).
    StoredValues(const Settings *record, Accounts::Account *account);

    bool inRecord(const QString &key) const { return m_record && m_record->contains(key); }
    // The account's value in the key's scope; invalid when it holds none.
    QVariant stored(const QString &key) const;
    bool has(const QString &key) const { return inRecord(key) || stored(key).isValid(); }
    QVariant value(const QString &key, const QVariant &fallback = QVariant()) const;

    QString text(const QString &key, const QString &fallback = QString()) const;
    bool flag(const QString &key, bool fallback = false) const;
    int number(const QString &key, int fallback = 0) const;
    // The value when it is a whole number; nothing when the key is absent or
    // its value is not a number (damaged, or written by someone else).
    std::optional<int> integer(const QString &key) const;

    // Straight into the account, in `scope`; the selected service is kept.
    static QVariant read(Accounts::Account *account, Scope scope, const QString &key);
    static void write(Accounts::Account *account, Scope scope, const QString &key, const QVariant &value);
    // The account's service for `scope` (invalid for the global scope, and
    // when the account lacks that service).
    static Accounts::Service service(Accounts::Account *account, Scope scope);

    // The identity's id as every libaccounts client reads it: an unsigned
    // 32-bit "CredentialsId" in the global scope (where AuthData finds it
    // for any service) and in the mail service (where it always was).
    static void writeCredentialsId(Accounts::Account *account, quint32 id);
    // Whether the account holds its id in that form already (accounts
    // stored before hold a signed integer in the mail service only).
    static bool hasCredentialsIdForAll(Accounts::Account *account);

private:
    const Settings *m_record;
    Accounts::Account *m_account;
};

// A whole number held by `value`: nothing when it is invalid or not a number.
std::optional<int> toInteger(const QVariant &value);
std::optional<quint64> toUnsigned64(const QVariant &value);

} // namespace VelUtils

#endif
