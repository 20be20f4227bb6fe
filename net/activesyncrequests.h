// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACTIVESYNCREQUESTS_H
#define ACTIVESYNCREQUESTS_H

#include "wbxmlnode.h"

#include <QString>
#include <QUrl>

// The requests the account's proof sends, as MS-ASCMD and MS-ASPROV write
// them: where they go and their WBXML bodies.
namespace ActiveSyncRequests {

// The endpoint with the command's query: Cmd, User, DeviceId, DeviceType,
// each value percent-encoded whole (a "+" must not arrive as a space).
QUrl commandUrl(const QUrl &endpoint, const QString &command, const QString &user, const QString &deviceId,
                const QString &deviceType);
// FolderSync with SyncKey 0: the whole folder hierarchy.
WbxmlNode folderSync();
// The first Provision request, asking for the policy; with the device's
// information (model, name, system, language, user agent) when asked.
WbxmlNode provision(const QString &deviceType, bool deviceInformation);
// The acknowledgement of the policy with its temporary key: met (status 1)
// or partly met (status 2).
WbxmlNode acknowledgement(const QString &temporaryKey, bool partly);
// The number in `node`'s child `name`; -1 when there is none.
int status(const WbxmlNode &node, const QString &name);

} // namespace ActiveSyncRequests

#endif
