// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velgoonline.h"

#include "vellogging.h"
#include "velnetwork.h"

// Turns the shared Network's repeating onlineStateChanged into one answer per wait: start()
// connects to it only when offline, and the first emission or cancel() disconnects again. A second
// start() while waiting adds no second connection.
VelGoOnline::VelGoOnline(QObject *parent)
    : QObject(parent)
{
}

bool VelGoOnline::start()
{
    VelUtils::Network *network = VelUtils::Network::instance();
    if (network->isOnline()) {
        qCDebug(velNet) << Q_FUNC_INFO << "already online";
        return true;
    }
    qCDebug(velNet) << Q_FUNC_INFO << "currently offline, trying to go online";
    // Connected first: the answer may come inside goOnline().
    connect(network, &VelUtils::Network::onlineStateChanged, this, &VelGoOnline::onNetworkAnswer,
            Qt::UniqueConnection);
    network->goOnline();
    return false;
}

void VelGoOnline::cancel()
{
    disconnect(VelUtils::Network::instance(), &VelUtils::Network::onlineStateChanged, this,
               &VelGoOnline::onNetworkAnswer);
}

void VelGoOnline::onNetworkAnswer(bool online)
{
    // Disconnected before emitting, so later changes are not passed on and a receiver may call
    // start() again without losing the new connection.
    cancel();
    if (online)
        qCDebug(velNet) << Q_FUNC_INFO << "online";
    else
        qCWarning(velNet) << Q_FUNC_INFO << "offline";
    Q_EMIT onlineStateChanged(online);
}
