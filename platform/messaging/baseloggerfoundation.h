// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef BASELOGGERFOUNDATION_H
#define BASELOGGERFOUNDATION_H

#include "ilogger.h"

#include <QByteArray>

// Level filtering and message formatting shared by the concrete loggers.
class BaseLoggerFoundation : public ILogger
{
public:
    explicit BaseLoggerFoundation(LogLevel minLevel = LlInfo);

    void setMinLogLvl(LogLevel level) { m_minLevel = level; }
    LogLevel minLogLvl() const { return m_minLevel; }
    bool isReady() const override { return m_ready; }

    void log(LogLevel level, const char *fmt, va_list args) override;

protected:
    void setReady(bool ready) { m_ready = ready; }
    // Receives a formatted message that passed the level filter.
    virtual void doLog(LogLevel level, const QByteArray &message) = 0;

private:
    LogLevel m_minLevel;
    bool m_ready = false;
};

#endif
