// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELSRVLOOKUP_H
#define VELSRVLOOKUP_H

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class QDnsLookup;
class QTimer;

// Looks up a domain's "_autodiscover._tcp" SRV records, bounded in time: a
// DNS server that does not answer costs no more than the bound. One lookup
// at a time; start() and abort() drop the one running without finished().
class VelSrvLookup : public QObject
{
    Q_OBJECT
public:
    explicit VelSrvLookup(QObject *parent = nullptr);

    void start(const QString &domain, int timeoutMs);
    void abort();
    bool isRunning() const { return m_lookup; }

Q_SIGNALS:
    // The Autodiscover endpoints named, in the order to try them (RFC
    // 2782's); `published`: the domain has records at all (even ones naming
    // nothing usable); `error` empty unless the lookup failed or timed out.
    void finished(const QString &name, const QList<QUrl> &targets, bool published, const QString &error);

private:
    void onFinished();
    void onTimeout();

    QDnsLookup *m_lookup = nullptr;
    QTimer *m_timer;
    int m_timeoutMs = 0;
};

#endif
