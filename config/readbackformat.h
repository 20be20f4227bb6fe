// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef READBACKFORMAT_H
#define READBACKFORMAT_H

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <QVariant>

// How velplugin-readback prints an account and the plug-in compares it: one
// JSON document, every value as a JSON string (JSON carries any character,
// tabs and line breaks included, and a string keeps 64-bit numbers whole).
namespace ReadBackFormat {

// A stored value as text; a list as its compact JSON array.
inline QString valueText(const QVariant &value)
{
    if (value.userType() == QMetaType::QStringList)
        return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value.toStringList())).toJson(QJsonDocument::Compact));
    return value.toString();
}

} // namespace ReadBackFormat

#endif
