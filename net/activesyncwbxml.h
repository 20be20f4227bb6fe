// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACTIVESYNCWBXML_H
#define ACTIVESYNCWBXML_H

#include "wbxmlnode.h"

#include <QByteArray>
#include <QString>

#include <optional>

// ActiveSync's binary XML (WBXML 1.3 with the code pages of the commands
// this plug-in sends: FolderHierarchy, Provision and Settings). Only what
// ActiveSync uses is read: tags, inline strings and opaque data; no
// attributes, string tables or entities.
namespace ActiveSyncWbxml {

// Bounds on what decode() takes from a server.
constexpr int MaxDepth = 32;
constexpr int MaxElements = 100000;

// The document for `root`. Every name must be one of the code pages'.
QByteArray encode(const WbxmlNode &root);
// The document's root element, or nothing with `error` saying what was
// wrong (truncated, an unknown token, too deep...). A tag of a code page
// this codec does not know is kept under the name "CPn:0xNN".
std::optional<WbxmlNode> decode(const QByteArray &data, QString *error = nullptr);

} // namespace ActiveSyncWbxml

#endif
