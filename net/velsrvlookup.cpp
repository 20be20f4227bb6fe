// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velsrvlookup.h"

#include "autodiscoverprotocol.h"
#include "vellogging.h"

#include <QDnsLookup>
#include <QTimer>

// Races one DNS query against a single-shot timer, and whichever comes first reports through
// finished(). m_lookup is the shared state: both ends clear it before they emit, so the loser
// finds nothing to report and a listener may call start() again from its slot.
VelSrvLookup::VelSrvLookup(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &VelSrvLookup::onTimeout);
}

void VelSrvLookup::start(const QString &domain, int timeoutMs)
{
    abort();
    m_timeoutMs = timeoutMs;
    m_lookup = new QDnsLookup(QDnsLookup::SRV, AutodiscoverProtocol::srvName(domain), this);
    connect(m_lookup, &QDnsLookup::finished, this, &VelSrvLookup::onFinished);
    m_timer->start(timeoutMs);
    m_lookup->lookup();
}

void VelSrvLookup::abort()
{
    m_timer->stop();
    if (!m_lookup)
        return;
    // The resolver's own wait goes on in its thread; its answer is not wanted.
    m_lookup->disconnect(this);
    m_lookup->deleteLater();
    m_lookup = nullptr;
}

void VelSrvLookup::onFinished()
{
    QDnsLookup *lookup = m_lookup;
    if (!lookup)
        return;
    m_lookup = nullptr;
    m_timer->stop();
    lookup->deleteLater();
    // QDnsLookup hands the records over in RFC 2782's order.
    QList<QUrl> targets;
    for (const QDnsServiceRecord &record : lookup->serviceRecords()) {
        const QUrl target = AutodiscoverProtocol::srvTarget(record.target(), record.port());
        if (!target.isEmpty())
            targets << target;
    }
    const QString error = lookup->error() == QDnsLookup::NoError ? QString() : lookup->errorString();
    qCDebug(velNet) << Q_FUNC_INFO << lookup->name() << "targets:" << targets << error;
    // The flag looks at the raw records, not at the targets: a single record that srvTarget()
    // turns down gives an empty list with true. The lookup is still alive here, as deleteLater()
    // waits for the event loop.
    Q_EMIT finished(lookup->name(), targets, !lookup->serviceRecords().isEmpty(), error);
}

void VelSrvLookup::onTimeout()
{
    if (!m_lookup)
        return;
    // Read first, since abort() lets go of the lookup.
    const QString name = m_lookup->name();
    abort();
    const QString error = QStringLiteral("no answer within %1 ms").arg(m_timeoutMs);
    qCWarning(velNet) << Q_FUNC_INFO << name << error;
    Q_EMIT finished(name, QList<QUrl>(), false, error);
}
