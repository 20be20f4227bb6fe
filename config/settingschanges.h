// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SETTINGSCHANGES_H
#define SETTINGSCHANGES_H

#include "velsettings.h"

#include <QMetaType>
#include <QStringList>

namespace VelUtils {

class StoredValues;

// What the user changed on a page, apart from the record until the page's
// owner applies it (or drops it): keys with their new values, in key order.
// An unset key leaves the record, so that the stored value shows again.
class SettingsChanges
{
public:
    // Every key of `values` set to its value.
    static SettingsChanges of(const Settings &values)
    {
        SettingsChanges changes;
        changes.m_values = values;
        return changes;
    }

    void set(const QString &key, const QVariant &value) { m_values.insert(key, value); }
    void unset(const QString &key) { m_values.insert(key, QVariant()); }
    // Sets `key` only when `value` differs from what `shown` gives for it;
    // nothing held shows as empty, off or 0, and leaving it so is no change.
    void setIfChanged(const StoredValues &shown, const QString &key, const QVariant &value);
    // Adds `other`'s keys that this does not hold yet.
    void mergeMissing(const SettingsChanges &other);

    bool isEmpty() const { return m_values.isEmpty(); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }
    // The new value; invalid for an unset key.
    QVariant value(const QString &key) const { return m_values.value(key); }

    // Returns the changes that put `record` back as it was.
    SettingsChanges applyTo(Settings *record) const;

    bool operator==(const SettingsChanges &other) const { return m_values == other.m_values; }
    bool operator!=(const SettingsChanges &other) const { return !(*this == other); }

private:
    Settings m_values; // an invalid value: unset
};

} // namespace VelUtils

Q_DECLARE_METATYPE(VelUtils::SettingsChanges)

#endif
