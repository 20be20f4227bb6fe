// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELLOGGING_H
#define VELLOGGING_H

#include <QLoggingCategory>

// One trace category per subsystem folder. Lines start with Q_FUNC_INFO, the
// writing function's full signature.
Q_DECLARE_LOGGING_CATEGORY(velProcess)
Q_DECLARE_LOGGING_CATEGORY(velConfig)
Q_DECLARE_LOGGING_CATEGORY(velNet)
Q_DECLARE_LOGGING_CATEGORY(velPages)
Q_DECLARE_LOGGING_CATEGORY(velWidgets)

#endif
