// SPDX-License-Identifier: LGPL-2.1-or-later
#include "vellogging.h"

// Defines the categories vellogging.h declares; the strings are the names Qt's logging rules
// match.
Q_LOGGING_CATEGORY(velProcess, "vel.process")
Q_LOGGING_CATEGORY(velConfig, "vel.config")
Q_LOGGING_CATEGORY(velNet, "vel.net")
Q_LOGGING_CATEGORY(velPages, "vel.pages")
Q_LOGGING_CATEGORY(velWidgets, "vel.widgets")
