// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SCRIPTEDENGINE_H
#define SCRIPTEDENGINE_H

#include <QtNetwork/private/qbearerengine_p.h>
#include <QtNetwork/private/qbearerplugin_p.h>

// Reads the network state from the file named by VEL_BEARER_SCRIPT, again on
// every poll. One statement a line:
//   capabilities N                   the manager's capability flags (integer)
//   config ID NAME STATE [invalid]   STATE: active, discovered, defined, undefined
//   default ID                       the default configuration (else none)
//   open connect|fail|hang           what opening a session does
class ScriptedEngine : public QBearerEngine
{
    Q_OBJECT
public:
    explicit ScriptedEngine(QObject *parent = nullptr);

    bool hasIdentifier(const QString &id) override;
    QNetworkConfigurationManager::Capabilities capabilities() const override;
    QNetworkSessionPrivate *createSessionBackend() override;
    QNetworkConfigurationPrivatePointer defaultConfiguration() override;
    bool requiresPolling() const override { return true; }

    QString openBehaviour() const;
    QNetworkConfiguration::StateFlags stateOf(const QString &id) const;

    Q_INVOKABLE void initialize();
    Q_INVOKABLE void requestUpdate();
    // A session brought the configuration up.
    Q_INVOKABLE void activate(const QString &id);

private:
    void load();

    int m_capabilities = 0;
    QString m_default;
    QString m_open = QStringLiteral("connect");
    QSet<QString> m_activated;
    QByteArray m_script;
};

class ScriptedEnginePlugin : public QBearerEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QBearerEngineFactoryInterface_iid FILE "scripted.json")
public:
    QBearerEngine *create(const QString &key) const override;
};

#endif
