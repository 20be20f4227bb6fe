// SPDX-License-Identifier: LGPL-2.1-or-later
#include "settingschanges.h"

#include "storedvalues.h"

namespace VelUtils {

// Collects edits as keys with values and applies them to a record, handing back the set that
// reverses them.
void SettingsChanges::setIfChanged(const StoredValues &shown, const QString &key, const QVariant &value)
{
    const QVariant before = shown.value(key);
    // An absent key is compared with the default of the value's type: false or 0 is no change,
    // true or 5 is set.
    const bool same = before.isValid() ? before == value : value == QVariant(value.userType(), nullptr);
    if (!same)
        set(key, value);
}

void SettingsChanges::mergeMissing(const SettingsChanges &other)
{
    for (auto it = other.m_values.cbegin(); it != other.m_values.cend(); ++it) {
        if (!m_values.contains(it.key()))
            m_values.insert(it.key(), it.value());
    }
}

SettingsChanges SettingsChanges::applyTo(Settings *record) const
{
    SettingsChanges undo;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        // Read before the record changes; a key it lacks gives an invalid value, which removes the
        // key again on undo.
        undo.m_values.insert(it.key(), record->value(it.key()));
        if (it.value().isValid())
            record->insert(it.key(), it.value());
        else
            record->remove(it.key());
    }
    return undo;
}

} // namespace VelUtils
