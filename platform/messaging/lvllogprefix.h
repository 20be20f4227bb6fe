// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef LVLLOGPREFIX_H
#define LVLLOGPREFIX_H

#include "ilogger.h"

#include <QtGlobal>

// Prefix policy of a logger: names the level in front of each line.
struct LvlLogPrefix
{
    static const char *prefix(LogLevel level)
    {
        switch (level) {
        case LlDbg: return "[Debug] ";
        case LlInfo: return "[Info] ";
        case LlWarning: return "[Warning] ";
        case LlError: return "[Error] ";
        case LlCritical: return "[Critical] ";
        }
        Q_ASSERT_X(false, "LvlLogPrefix::prefix", "unknown log level");
        return "";
    }
};

#endif
