// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CHECKLOG_H
#define CHECKLOG_H

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace VelCheckCommand {

// The name of a QNetworkReply error code, "ok" for none.
QString errorName(int error);

// The requests of a check as they go and end: printed as they happen, or
// kept for the JSON document.
class CheckLog
{
public:
    explicit CheckLog(bool json);

    void sent(const QString &method, const QUrl &url);
    void ended(const QString &method, const QUrl &url, int error, int httpStatus, const QUrl &redirect = QUrl());
    void notSent(const QString &method, const QUrl &url, const QString &reason);
    // The SRV lookup, looked up from the start of the run.
    void srvLookedUp(const QString &name, const QStringList &targets, const QString &error);
    void notFollowed(const QString &host);

    // Every request ended by our own time-out (or had no answer at all).
    bool allTimedOut() const;
    QJsonArray events() const { return m_events; }

private:
    int elapsed() const { return int(m_clock.elapsed()); }
    void add(const QJsonObject &event);

    bool m_json;
    QElapsedTimer m_clock;
    QHash<QUrl, qint64> m_sentAt;
    QJsonArray m_events;
};

} // namespace VelCheckCommand

#endif
