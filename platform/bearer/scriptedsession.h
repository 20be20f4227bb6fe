// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SCRIPTEDSESSION_H
#define SCRIPTEDSESSION_H

#include <QtNetwork/private/qnetworksession_p.h>

#include <QPointer>

// Declares a session backend that keeps only what a script can steer: the state, whether it is
// open, and the last error. The calls that matter are open(), close() and stop(); the rest of the
// interface is answered with fixed, empty values.
class ScriptedEngine;

// A session on a scripted configuration: opening connects, fails or hangs,
// as the engine's script says.
class ScriptedSession : public QNetworkSessionPrivate
{
    Q_OBJECT
public:
    explicit ScriptedSession(ScriptedEngine *engine);

    void syncStateWithInterface() override;
    // Default-constructed, so it is not a valid interface: no real device stands behind the
    // session.
    QNetworkInterface currentInterface() const override { return QNetworkInterface(); }
    QVariant sessionProperty(const QString &) const override { return QVariant(); }
    void setSessionProperty(const QString &, const QVariant &) override {}
    void open() override;
    void close() override;
    void stop() override;
    // Roaming requests have no effect, as the session never moves to another configuration.
    void migrate() override {}
    void accept() override {}
    void ignore() override {}
    void reject() override {}
    QString errorString() const override;
    QNetworkSession::SessionError error() const override { return m_error; }
    quint64 bytesWritten() const override { return 0; }
    quint64 bytesReceived() const override { return 0; }
    quint64 activeTime() const override { return 0; }
    QNetworkSession::UsagePolicies usagePolicies() const override { return QNetworkSession::NoPolicy; }
    void setUsagePolicies(QNetworkSession::UsagePolicies) override {}

private:
    // Sets the inherited state and emits stateChanged(), even if the value is the same.
    void setState(QNetworkSession::State newState);

    // Becomes null when the engine is destroyed first; open() then fails instead of using a dead
    // pointer.
    QPointer<ScriptedEngine> m_engine;
    QNetworkSession::SessionError m_error = QNetworkSession::UnknownSessionError;
};

#endif
