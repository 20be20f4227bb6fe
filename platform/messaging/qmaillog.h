// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef QMAILLOG_H
#define QMAILLOG_H

// Gathers the level-based logging classes.
#include "baseloggerfoundation.h"
#include "ilogger.h"
#include "logsystem.h"
#include "lvllogprefix.h"
#include "syslogger.h"

#endif
