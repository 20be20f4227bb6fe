// SPDX-License-Identifier: LGPL-2.1-or-later
#include "syncgal.h"

#include "vellogging.h"

#include <QContactManager>

// Answers from Qt's list of contact managers, asked for anew on each call; one of the two
// back-ends alone is not enough.
bool SyncGAL::checkGALSyncAvailable(Accounts::Manager *, Accounts::AccountId)
{
    qCDebug(velConfig) << Q_FUNC_INFO;
    const QStringList managers = QtContacts::QContactManager::availableManagers();
    return managers.contains(QStringLiteral("aggregated")) && managers.contains(QStringLiteral("activesync"));
}
