// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ILOGGER_H
#define ILOGGER_H

#include <cstdarg>

// Levels of the level-based log, lowest first.
enum LogLevel { LlDbg = 0, LlInfo = 1, LlWarning = 2, LlError = 3, LlCritical = 4 };

class ILogger
{
public:
    virtual ~ILogger() = default;
    // Formats `fmt` with `args` (printf style) and writes it if `level` passes.
    virtual void log(LogLevel level, const char *fmt, va_list args) = 0;
    virtual bool isReady() const = 0;
};

#endif
