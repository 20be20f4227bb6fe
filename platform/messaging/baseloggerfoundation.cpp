// SPDX-License-Identifier: LGPL-2.1-or-later
#include "baseloggerfoundation.h"

#include <cstdio>

// Drops messages while the logger is not ready or when they are below the minimum level, and hands
// the rest, formatted, to doLog().
BaseLoggerFoundation::BaseLoggerFoundation(LogLevel minLevel)
    : m_minLevel(minLevel)
{
}

void BaseLoggerFoundation::log(LogLevel level, const char *fmt, va_list args)
{
    if (!m_ready || level < m_minLevel)
        return;
    va_list measure;
    // Measuring uses up the list it reads, so it works on a copy and leaves args for the real
    // formatting.
    va_copy(measure, args);
    const int size = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (size < 0)
        return;
    QByteArray message(size, '\0');
    std::vsnprintf(message.data(), size_t(size) + 1, fmt, args);
    doLog(level, message);
}
