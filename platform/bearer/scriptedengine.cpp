// SPDX-License-Identifier: LGPL-2.1-or-later
#include "scriptedengine.h"

#include "scriptedsession.h"

#include <QFile>
#include <QRegularExpression>

// Plays a network bearer whose state comes from a text file. Each poll ends in load(), which reads
// the script again, compares it with the known configurations and emits added, changed and removed
// signals for the differences, before updateCompleted() closes the round. Sessions ask
// openBehaviour() what to do and call activate() once they connect, which overrides the scripted
// state until the file's content changes. The base class mutex guards the values that load()
// writes and the getters read.
ScriptedEngine::ScriptedEngine(QObject *parent)
    : QBearerEngine(parent)
{
}

void ScriptedEngine::initialize()
{
    requestUpdate();
}

// load() has released the mutex by the time the signal goes out.
void ScriptedEngine::requestUpdate()
{
    load();
    Q_EMIT updateCompleted();
}

// Reloads at once, so the configuration is already active when this returns, without waiting for
// the next poll.
void ScriptedEngine::activate(const QString &id)
{
    m_activated.insert(id);
    requestUpdate();
}

void ScriptedEngine::load()
{
    QMutexLocker locker(&mutex);
    QFile file(qEnvironmentVariable("VEL_BEARER_SCRIPT"));
    QStringList lines;
    QByteArray content;
    // A file that cannot be opened leaves the content empty, which acts like an empty script:
    // known configurations are removed and the settings return to their defaults.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        content = file.readAll();
    if (content != m_script) {
        m_script = content;
        m_activated.clear(); // a new state of the platform: sessions start afresh
    }
    lines = QString::fromUtf8(content).split(QLatin1Char('\n'));

    int capabilities = 0;
    QString defaultId;
    QString open = QStringLiteral("connect");
    // Collects the ids found in this pass; known ones not in it are removed at the end.
    QHash<QString, QNetworkConfigurationPrivatePointer> seen;
    for (const QString &line : qAsConst(lines)) {
        // Splitting at white space means a name is a single word: "config eth0 Home discovered"
        // gives id "eth0", name "Home" and state "discovered". Lines that fit no statement are
        // skipped.
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.size() >= 2 && words[0] == QLatin1String("capabilities")) {
            capabilities = words[1].toInt();
        } else if (words.size() >= 2 && words[0] == QLatin1String("default")) {
            defaultId = words[1];
        } else if (words.size() >= 2 && words[0] == QLatin1String("open")) {
            open = words[1];
        } else if (words.size() >= 4 && words[0] == QLatin1String("config")) {
            const QString id = words[1];
            QNetworkConfiguration::StateFlags state = QNetworkConfiguration::Undefined;
            // An id that a session has activated is active whatever the script says; an unknown
            // state word leaves Undefined.
            const QString word = m_activated.contains(id) ? QStringLiteral("active") : words[3];
            if (word == QLatin1String("active"))
                state = QNetworkConfiguration::Active;
            else if (word == QLatin1String("discovered"))
                state = QNetworkConfiguration::Discovered;
            else if (word == QLatin1String("defined"))
                state = QNetworkConfiguration::Defined;
            // value() gives an empty string when there is no fifth word, so the configuration is
            // then valid.
            const bool valid = words.value(4) != QLatin1String("invalid");

            // A known configuration is updated in place, so those who share the pointer see the
            // new state.
            QNetworkConfigurationPrivatePointer config = accessPointConfigurations.value(id);
            const bool added = !config;
            if (added) {
                config = QNetworkConfigurationPrivatePointer(new QNetworkConfigurationPrivate);
                config->id = id;
                config->type = QNetworkConfiguration::InternetAccessPoint;
                config->purpose = QNetworkConfiguration::PublicPurpose;
                config->bearerType = QNetworkConfiguration::BearerEthernet;
                config->roamingSupported = false;
            }
            bool changed = false;
            {
                // Compared before being overwritten, and unlocked at the end of this block so that
                // receivers of the signals below can lock the configuration themselves.
                QMutexLocker configLocker(&config->mutex);
                changed = config->name != words[2] || config->state != state || config->isValid != valid;
                config->name = words[2];
                config->state = state;
                config->isValid = valid;
            }
            seen.insert(id, config);
            if (added) {
                accessPointConfigurations.insert(id, config);
                Q_EMIT configurationAdded(config);
            } else if (changed) {
                Q_EMIT configurationChanged(config);
            }
        }
    }
    // A copy of the keys, because take() changes the hash during the loop.
    const QStringList known = accessPointConfigurations.keys();
    for (const QString &id : known) {
        if (!seen.contains(id))
            Q_EMIT configurationRemoved(accessPointConfigurations.take(id));
    }
    m_capabilities = capabilities;
    m_default = defaultId;
    m_open = open;
}

bool ScriptedEngine::hasIdentifier(const QString &id)
{
    QMutexLocker locker(&mutex);
    return accessPointConfigurations.contains(id);
}

QNetworkConfigurationManager::Capabilities ScriptedEngine::capabilities() const
{
    QMutexLocker locker(&mutex);
    return QNetworkConfigurationManager::Capabilities(m_capabilities);
}

QNetworkSessionPrivate *ScriptedEngine::createSessionBackend()
{
    return new ScriptedSession(this);
}

QNetworkConfigurationPrivatePointer ScriptedEngine::defaultConfiguration()
{
    QMutexLocker locker(&mutex);
    // A null pointer when the script names no default or one that is not configured.
    return accessPointConfigurations.value(m_default);
}

QString ScriptedEngine::openBehaviour() const
{
    QMutexLocker locker(&mutex);
    return m_open;
}

QNetworkConfiguration::StateFlags ScriptedEngine::stateOf(const QString &id) const
{
    QMutexLocker locker(&mutex);
    const QNetworkConfigurationPrivatePointer config = accessPointConfigurations.value(id);
    return config ? config->state : QNetworkConfiguration::Undefined;
}

QBearerEngine *ScriptedEnginePlugin::create(const QString &key) const
{
    // Null tells the caller that this plug-in does not serve the key.
    return key == QLatin1String("scripted") ? new ScriptedEngine : nullptr;
}
