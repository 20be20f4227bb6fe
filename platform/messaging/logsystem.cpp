// SPDX-License-Identifier: LGPL-2.1-or-later
#include "logsystem.h"

#include <cstdarg>

// Keeps one list of distinct loggers and passes each line to them in order of registration.
LogSystem &LogSystem::getInstance()
{
    static LogSystem instance;
    return instance;
}

void LogSystem::addLogger(ILogger *logger)
{
    if (logger && !m_loggers.contains(logger))
        m_loggers.append(logger);
}

void LogSystem::log(LogLevel level, const char *fmt, ...)
{
    for (ILogger *logger : qAsConst(m_loggers)) {
        va_list args;
        // Started afresh for each logger, since reading the arguments uses up the list.
        va_start(args, fmt);
        logger->log(level, fmt, args);
        va_end(args);
    }
}
