// SPDX-License-Identifier: LGPL-2.1-or-later
#include "scriptedsession.h"

#include "scriptedengine.h"

#include <QTimer>

// Acts out the opening and closing of a session as the engine's script directs. open() asks the
// engine for the behaviour and reports through signals, later from a timer if it connects or
// fails; close() and stop() share one path back to Disconnected.
ScriptedSession::ScriptedSession(ScriptedEngine *engine)
    : m_engine(engine)
{
}

void ScriptedSession::syncStateWithInterface()
{
    state = QNetworkSession::Disconnected;
    isOpen = false;
    activeConfig = publicConfig;
}

void ScriptedSession::setState(QNetworkSession::State newState)
{
    state = newState;
    Q_EMIT stateChanged(newState);
}

void ScriptedSession::open()
{
    const QString behaviour = m_engine ? m_engine->openBehaviour() : QStringLiteral("fail");
    if (behaviour == QLatin1String("fail")) {
        // Delayed to the event loop, so that the error arrives after open() has returned.
        QTimer::singleShot(0, this, [this] {
            m_error = QNetworkSession::UnknownSessionError;
            Q_EMIT QNetworkSessionPrivate::error(m_error);
        });
        return;
    }
    setState(QNetworkSession::Connecting);
    if (behaviour == QLatin1String("hang"))
        return;
    const QString id = publicConfig.identifier();
    QTimer::singleShot(50, this, [this, id] {
        // Waits until the engine has marked the configuration active, before Connected is
        // announced. A blocking call needs the engine to live in another thread.
        if (m_engine)
            QMetaObject::invokeMethod(m_engine, "activate", Qt::BlockingQueuedConnection, Q_ARG(QString, id));
        isOpen = true;
        setState(QNetworkSession::Connected);
        Q_EMIT quitPendingWaitsForOpened();
    });
}

void ScriptedSession::close()
{
    // Connecting is let through so that a hanging open can be ended.
    if (!isOpen && state != QNetworkSession::Connecting)
        return;
    isOpen = false;
    setState(QNetworkSession::Disconnected);
    Q_EMIT closed();
}

void ScriptedSession::stop()
{
    close();
}

QString ScriptedSession::errorString() const
{
    return QStringLiteral("scripted session failure");
}
