// SPDX-License-Identifier: LGPL-2.1-or-later
#include "checklog.h"

#include "checkoptions.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <QTextStream>

namespace VelCheckCommand {

// Keeps a timed record of a server check as JSON objects and, unless JSON output was asked for,
// prints each one as a line of text straight away. The reporting methods differ in the fields they
// fill and all pass through add(), which tells a start from a result by the presence of an
// outcome. allTimedOut() later judges the run from the same records, so the outcome strings are
// data as well as display text.
QString errorName(int error)
{
    if (error == 0)
        return QStringLiteral("ok");
    // The enum's key serves as the name: 4 becomes "TimeoutError". A number outside the enum has
    // no key and gives an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

CheckLog::CheckLog(bool json)
    : m_json(json)
{
    m_clock.start();
}

void CheckLog::sent(const QString &method, const QUrl &url)
{
    // ended() subtracts this time: sent at 120 and ended at 450 gives 330 ms. Start times are
    // keyed by URL alone, so sending to the same URL again replaces the earlier start.
    m_sentAt.insert(url, m_clock.elapsed());
    add(QJsonObject {{QStringLiteral("time_ms"), elapsed()},
                     {QStringLiteral("method"), method},
                     {QStringLiteral("url"), url.toString()}});
}

void CheckLog::ended(const QString &method, const QUrl &url, int error, int httpStatus, const QUrl &redirect)
{
    add(QJsonObject {{QStringLiteral("time_ms"), elapsed()},
                     {QStringLiteral("method"), method},
                     {QStringLiteral("url"), url.toString()},
                     {QStringLiteral("outcome"), errorName(error)},
                     {QStringLiteral("http_status"), httpStatus},
                     {QStringLiteral("redirect"), redirect.toString()},
                     {QStringLiteral("took_ms"), int(m_clock.elapsed() - m_sentAt.value(url))}});
}

void CheckLog::notSent(const QString &method, const QUrl &url, const QString &reason)
{
    // No start was recorded for this request, so the duration is a plain 0 and the reason stands
    // where an error name would.
    add(QJsonObject {{QStringLiteral("time_ms"), elapsed()},
                     {QStringLiteral("method"), method},
                     {QStringLiteral("url"), url.toString()},
                     {QStringLiteral("outcome"), reason},
                     {QStringLiteral("took_ms"), 0}});
}

// An error takes precedence over the targets; without one, an empty list reads "no record" and a
// filled list is joined with spaces.
void CheckLog::srvLookedUp(const QString &name, const QStringList &targets, const QString &error)
{
    // Looked up from the start of the run.
    add(QJsonObject {{QStringLiteral("time_ms"), elapsed()},
                     {QStringLiteral("method"), QStringLiteral("SRV")},
                     {QStringLiteral("url"), name},
                     {QStringLiteral("outcome"),
                      !error.isEmpty()            ? error
                          : targets.isEmpty()     ? QStringLiteral("no record")
                                                  : targets.join(QLatin1Char(' '))},
                     {QStringLiteral("took_ms"), elapsed()}});
}

void CheckLog::notFollowed(const QString &host)
{
    // This has an outcome that is not a timeout, so one such record makes allTimedOut() false.
    add(QJsonObject {{QStringLiteral("time_ms"), elapsed()},
                     {QStringLiteral("method"), QStringLiteral("REDIRECT")},
                     {QStringLiteral("url"), host},
                     {QStringLiteral("outcome"),
                      QStringLiteral("not followed: another domain, check the server with --server")},
                     {QStringLiteral("took_ms"), 0}});
}

bool CheckLog::allTimedOut() const
{
    // An empty log does not count as timed out.
    bool all = !m_events.isEmpty();
    for (const QJsonValue &event : m_events) {
        const QJsonObject object = event.toObject();
        const QString outcome = object.value(QStringLiteral("outcome")).toString();
        // DNS lookups say nothing about whether the server answered, so they are passed over.
        if (object.value(QStringLiteral("method")).toString() == QLatin1String("SRV"))
            continue;
        // Start records have no outcome and are neutral. A cancelled request counts as timed out,
        // while a single "ok" or "HostNotFoundError" makes the answer false.
        if (!outcome.isEmpty() && outcome != QLatin1String("OperationCanceledError")
            && outcome != QLatin1String("TimeoutError"))
            all = false;
    }
    return all;
}

void CheckLog::add(const QJsonObject &event)
{
    // Recorded before the mode is checked, so allTimedOut() works in both modes.
    m_events.append(event);
    if (m_json)
        return;
    // The time is padded to six places to keep the columns aligned.
    QString line = QStringLiteral("%1 ms  %2 %3")
                       .arg(event.value(QStringLiteral("time_ms")).toInt(), 6)
                       .arg(event.value(QStringLiteral("method")).toString(),
                            event.value(QStringLiteral("url")).toString());
    if (event.contains(QStringLiteral("outcome"))) {
        line += QStringLiteral("  -> %1").arg(event.value(QStringLiteral("outcome")).toString());
        // A missing status reads as 0 as well, so records without an HTTP answer leave this part
        // out.
        if (event.value(QStringLiteral("http_status")).toInt() > 0)
            line += QStringLiteral(", HTTP %1").arg(event.value(QStringLiteral("http_status")).toInt());
        if (!event.value(QStringLiteral("redirect")).toString().isEmpty())
            line += QStringLiteral(", redirect to %1").arg(event.value(QStringLiteral("redirect")).toString());
        line += QStringLiteral(" (%1 ms)").arg(event.value(QStringLiteral("took_ms")).toInt());
    } else {
        line += QStringLiteral("  sent");
    }
    out() << line << '\n';
    // Flushed line by line, so progress shows while later requests are still waiting.
    out().flush();
}

} // namespace VelCheckCommand
