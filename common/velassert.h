// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELASSERT_H
#define VELASSERT_H

#include <QtGlobal>

// Guards a required object or value. A failed guard means a broken
// installation, not bad input: it names the condition and stops the process,
// in every build type (Q_ASSERT vanishes in release builds).
#define VEL_ASSERT(cond)                                                                                   \
    ((cond) ? static_cast<void>(0) : qFatal("ASSERT: \"%s\" in file %s, line %d", #cond, __FILE__, __LINE__))
#define VEL_ASSERT_X(cond, where, what)                                                                    \
    ((cond) ? static_cast<void>(0) : qFatal("ASSERT failure in %s: \"%s\", file %s, line %d", where, what, \
                                            __FILE__, __LINE__))

#endif
