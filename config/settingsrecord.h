// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SETTINGSRECORD_H
#define SETTINGSRECORD_H

#include "settingschanges.h"
#include "storedvalues.h"
#include "velsettings.h"

class VelAccountSetupContext;

namespace VelUtils {

// The settings record of one set-up: what the pages filled or the user
// changed, over what the account has stored. Reading never changes it (a
// key not held reads as the stored value, then the reader's fallback);
// writing is set(), unset() or a page's change set.
class SettingsRecord
{
public:
    // `account` may be null or new (nothing stored).
    explicit SettingsRecord(Accounts::Account *account = nullptr)
        : m_account(account)
    {
    }

    // The record's value, else the account's, else `fallback`.
    QVariant value(const QString &key, const QVariant &fallback = QVariant()) const
    {
        return view().value(key, fallback);
    }
    QString text(const QString &key, const QString &fallback = QString()) const { return view().text(key, fallback); }
    bool flag(const QString &key, bool fallback = false) const { return view().flag(key, fallback); }
    // The record and the account, as panels read them.
    StoredValues view() const { return StoredValues(&m_values, m_account); }

    // Whether the record itself holds `key` (a change not stored yet).
    bool holds(const QString &key) const { return m_values.contains(key); }
    void set(const QString &key, const QVariant &value) { m_values.insert(key, value); }
    void unset(const QString &key) { m_values.remove(key); }
    // Returns the changes that undo it.
    SettingsChanges apply(const SettingsChanges &changes) { return changes.applyTo(&m_values); }

    // What the record holds, without the account: what storing writes and
    // what the checks look at.
    const Settings &values() const { return m_values; }
    // The same, for an engine that reads the record and puts what it found
    // into it (discovery, the credentials check).
    Settings *engineRecord() { return &m_values; }

private:
    friend class ::VelAccountSetupContext; // stores it, and takes it back after storing
    Settings m_values;
    Accounts::Account *m_account;
};

} // namespace VelUtils

#endif
