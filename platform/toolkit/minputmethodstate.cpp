// SPDX-License-Identifier: LGPL-2.1-or-later
#include "minputmethodstate.h"

// Keeps attribute values in one process-wide object, filed first by the id that registering hands
// out and then by a joined key, and signals each value it stores.
MInputMethodState *MInputMethodState::instance()
{
    static MInputMethodState *state = new MInputMethodState; // lives until the process ends
    return state;
}

int MInputMethodState::registerAttributeExtension(const QString &)
{
    // Ids count up from 1 and are not reused, so an id kept after unregistering matches nothing.
    const int id = m_nextId++;
    m_extensions.insert(id, {});
    return id;
}

void MInputMethodState::unregisterAttributeExtension(int id)
{
    m_extensions.remove(id);
}

QString MInputMethodState::key(const QString &target, const QString &targetItem, const QString &attribute)
{
    return target + QLatin1Char('|') + targetItem + QLatin1Char('|') + attribute;
}

void MInputMethodState::setExtendedAttribute(int id, const QString &target, const QString &targetItem,
                                             const QString &attribute, const QVariant &value)
{
    // An unknown id is dropped before the signal, so listeners hear only of values that were
    // stored.
    auto it = m_extensions.find(id);
    if (it == m_extensions.end())
        return;
    it->insert(key(target, targetItem, attribute), value);
    Q_EMIT extendedAttributeChanged(id, target, targetItem, attribute, value);
}

QVariant MInputMethodState::extendedAttribute(int id, const QString &target, const QString &targetItem,
                                              const QString &attribute) const
{
    return m_extensions.value(id).value(key(target, targetItem, attribute));
}
