// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef WBXMLNODE_H
#define WBXMLNODE_H

#include <QString>

#include <vector>

// One element of an ActiveSync document: its name as "Namespace:Tag"
// ("Provision:Status"), its text (a string or opaque data read as UTF-8)
// and its child elements in order.
class WbxmlNode
{
public:
    WbxmlNode() = default;
    explicit WbxmlNode(const QString &name, const QString &text = QString())
        : name(name)
        , text(text)
    {
    }

    // Adds a child and returns it, for building a request.
    WbxmlNode &add(const QString &childName, const QString &childText = QString());
    // The first child of that name, or null.
    const WbxmlNode *child(const QString &childName) const;
    // The first child of that name's text, empty when there is none.
    QString childText(const QString &childName) const;
    // The first element of that name at any depth below this one (this one
    // included), or null.
    const WbxmlNode *find(const QString &descendantName) const;
    // The part after the namespace.
    QString tag() const;

    QString name;
    QString text;
    std::vector<WbxmlNode> children;
};

#endif
