// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MINPUTMETHODSTATE_H
#define MINPUTMETHODSTATE_H

#include <QHash>
#include <QObject>
#include <QVariant>

// The input method's state as fields see it: attribute extensions whose
// extended attributes describe the virtual keyboard's keys. There is no
// virtual keyboard here: the attributes are kept for whoever reads them, and
// the Return key of a field plays its action key.
//
// One per process, like the input method it stands for.
class MInputMethodState : public QObject
{
    Q_OBJECT
public:
    static MInputMethodState *instance();

    int registerAttributeExtension(const QString &fileName = QString());
    void unregisterAttributeExtension(int id);
    bool isRegistered(int id) const { return m_extensions.contains(id); }

    void setExtendedAttribute(int id, const QString &target, const QString &targetItem, const QString &attribute,
                              const QVariant &value);
    // Invalid when never set.
    QVariant extendedAttribute(int id, const QString &target, const QString &targetItem,
                               const QString &attribute) const;

Q_SIGNALS:
    void extendedAttributeChanged(int id, const QString &target, const QString &targetItem,
                                  const QString &attribute, const QVariant &value);

private:
    MInputMethodState() = default;
    static QString key(const QString &target, const QString &targetItem, const QString &attribute);

    int m_nextId = 1;
    QHash<int, QHash<QString, QVariant>> m_extensions;
};

#endif
