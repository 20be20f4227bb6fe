// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYSLOGGER_H
#define SYSLOGGER_H

#include "baseloggerfoundation.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <syslog.h>

// Writes to syslog(3). Ready only when the local syslog socket exists:
// without it every line would vanish without a trace.
template <class Prefix>
class SysLogger : public BaseLoggerFoundation
{
public:
    SysLogger(const QString &ident, int option, int facility, LogLevel minLevel = LlInfo)
        : BaseLoggerFoundation(minLevel)
        , m_ident(ident.toLatin1()) // syslog keeps the pointer: the bytes live as long as we do
    {
        ::openlog(m_ident.constData(), option, facility);
        struct stat st;
        setReady(::stat(socketPath(), &st) == 0 && S_ISSOCK(st.st_mode));
    }
    ~SysLogger() override { ::closelog(); }

    static const char *socketPath() { return "/dev/log"; }

    static int priority(LogLevel level)
    {
        switch (level) {
        case LlDbg: return LOG_DEBUG;
        case LlInfo: return LOG_INFO;
        case LlWarning: return LOG_WARNING;
        case LlError: return LOG_ERR;
        case LlCritical: return LOG_CRIT;
        }
        Q_ASSERT_X(false, "SysLogger::priority", "unknown log level");
        return LOG_ERR;
    }

protected:
    void doLog(LogLevel level, const QByteArray &message) override
    {
        ::syslog(priority(level), "%s%s", Prefix::prefix(level), message.constData());
    }

private:
    QByteArray m_ident;
};

#endif
