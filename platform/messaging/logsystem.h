// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef LOGSYSTEM_H
#define LOGSYSTEM_H

#include "ilogger.h"

#include <QList>

// The process-wide fan-out of level-based log lines to the registered loggers.
// One per process because loggers are registered once at start and used from
// anywhere afterwards.
class LogSystem
{
public:
    static LogSystem &getInstance();

    // Does not take ownership: loggers live until the process ends.
    void addLogger(ILogger *logger);
    void log(LogLevel level, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
    bool isEmpty() const { return m_loggers.isEmpty(); }

private:
    LogSystem() = default;
    QList<ILogger *> m_loggers;
};

#endif
