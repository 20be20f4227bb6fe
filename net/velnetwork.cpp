// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velnetwork.h"

#include "vellogging.h"

#include <QCoreApplication>

// The bearer classes are deprecated in Qt 5.15, and the only way to ask the
// platform for a connection here.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

#include <QNetworkConfigurationManager>
#include <QNetworkSession>

namespace VelUtils {

namespace {
const char *onOff(bool value)
{
    return value ? "true" : "false";
}
} // namespace

Network *Network::instance()
{
    // Built on the first call, which should come after the application object exists, as that
    // becomes the manager's parent.
    static Network network;
    return &network;
}

Network::Network(QObject *parent)
    : QObject(parent)
    , manager(new QNetworkConfigurationManager(QCoreApplication::instance()))
{
    connect(manager, &QNetworkConfigurationManager::onlineStateChanged, this, &Network::onOnlineStateChanged);
}

bool Network::isOnline() const
{
    return manager->isOnline();
}

// The answer is a signal, not a return value. When already online or giving up, it is emitted
// before this returns, so callers connect first.
void Network::goOnline()
{
    qCDebug(velNet) << Q_FUNC_INFO << "Network: requested to go online";
    if (isOnline()) {
        qCDebug(velNet) << Q_FUNC_INFO << "Network: already online";
        Q_EMIT onlineStateChanged(true);
        return;
    }
    if (session) {
        const QNetworkSession::State state = session->state();
        // The pending attempt keeps its connections, and its outcome answers this request too.
        if (state == QNetworkSession::Connecting || state == QNetworkSession::Roaming) {
            qCDebug(velNet) << Q_FUNC_INFO << "Network: online request is already in progress";
            return;
        }
        // Disconnected before close(), whose closed() signal would otherwise run
        // onNetworkSessionClosed() and report a state for the session being replaced.
        disconnect(session, nullptr, this, nullptr);
        session->close();
        delete session.data();
    }
    if (!(manager->capabilities() & QNetworkConfigurationManager::CanStartAndStopInterfaces)) {
        qCWarning(velNet) << Q_FUNC_INFO << "Network: CANNOT start/stop interfaces, giving up";
        Q_EMIT onlineStateChanged(false);
        return;
    }

    QNetworkConfiguration configuration = manager->defaultConfiguration();
    // Falls back to the first valid configuration in list order: with invalid, valid, valid, the
    // second is opened.
    if (!configuration.isValid()) {
        qCWarning(velNet) << Q_FUNC_INFO << "Network: default configuration is not valid, looking for any other...";
        const QList<QNetworkConfiguration> all = manager->allConfigurations();
        for (const QNetworkConfiguration &candidate : all) {
            qCDebug(velNet) << Q_FUNC_INFO << "Network:" << candidate.identifier() << candidate.name()
                            << int(candidate.type()) << (candidate.isValid() ? "valid" : "invalid");
            if (candidate.isValid()) {
                configuration = candidate;
                break;
            }
        }
        if (!configuration.isValid()) {
            qCWarning(velNet) << Q_FUNC_INFO << "Network: no valid configuration found, giving up";
            Q_EMIT onlineStateChanged(false);
            return;
        }
    }

    qCDebug(velNet) << Q_FUNC_INFO << "Network: opening network session" << configuration.identifier()
                    << configuration.name() << int(configuration.type());
    // Signals are connected before open(), so an early result is not missed. Errors and closing
    // share one slot, and whichever comes first ends the session.
    session = new QNetworkSession(configuration, manager);
    connect(session, &QNetworkSession::opened, this, &Network::onNetworkSessionOpened);
    connect(session, QOverload<QNetworkSession::SessionError>::of(&QNetworkSession::error), this,
            &Network::onNetworkSessionClosed);
    connect(session, &QNetworkSession::closed, this, &Network::onNetworkSessionClosed);
    session->open();
}

void Network::onNetworkSessionOpened()
{
    if (!session)
        return;
    // An opened session is not taken as proof of being online; the manager's state is reported,
    // which may still be false.
    const bool online = isOnline();
    qCDebug(velNet) << Q_FUNC_INFO << "Network: online =" << onOff(online);
    Q_EMIT onlineStateChanged(online);
}

void Network::onNetworkSessionClosed()
{
    if (!session)
        return;
    const bool online = isOnline();
    qCDebug(velNet) << Q_FUNC_INFO << "Network: online =" << onOff(online);
    // Drops the session's other signals, so an error followed by closed() gives one answer from
    // this slot.
    disconnect(session, nullptr, this, nullptr);
    // Deletion is deferred because this slot runs inside a signal of the session itself.
    session->deleteLater();
    // Cleared before emitting, so a receiver that calls goOnline() again starts with a new
    // session.
    session = nullptr;
    // The state is read again and can be true if another connection is up.
    Q_EMIT onlineStateChanged(isOnline());
}

// Forwards the platform's own changes, asked for or not, so listeners may hear the same state more
// than once.
void Network::onOnlineStateChanged(bool online)
{
    qCDebug(velNet) << Q_FUNC_INFO << "Network: online state changed to" << onOff(online);
    Q_EMIT onlineStateChanged(online);
}

} // namespace VelUtils

QT_WARNING_POP
