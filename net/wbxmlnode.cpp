// SPDX-License-Identifier: LGPL-2.1-or-later
#include "wbxmlnode.h"

// Builds and searches a tree of elements, each node holding its children by value. child() looks
// one level down, while find() goes depth first from the node itself; both return pointers into
// the tree. A reference from add() may dangle after the next add() on the same parent, as the
// vector can reallocate.
WbxmlNode &WbxmlNode::add(const QString &childName, const QString &childText)
{
    children.emplace_back(childName, childText);
    return children.back();
}

const WbxmlNode *WbxmlNode::child(const QString &childName) const
{
    for (const WbxmlNode &node : children) {
        if (node.name == childName)
            return &node;
    }
    return nullptr;
}

QString WbxmlNode::childText(const QString &childName) const
{
    const WbxmlNode *node = child(childName);
    return node ? node->text : QString();
}

const WbxmlNode *WbxmlNode::find(const QString &descendantName) const
{
    if (name == descendantName)
        return this;
    for (const WbxmlNode &node : children) {
        if (const WbxmlNode *found = node.find(descendantName))
            return found;
    }
    return nullptr;
}

QString WbxmlNode::tag() const
{
    const int colon = name.indexOf(QLatin1Char(':'));
    // "Provision:Status" has its colon at 9, so mid(10) gives "Status"; a name without a colon
    // comes back whole.
    return colon < 0 ? name : name.mid(colon + 1);
}
