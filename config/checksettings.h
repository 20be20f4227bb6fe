// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CHECKSETTINGS_H
#define CHECKSETTINGS_H

#include "velsettings.h"

namespace VelUtils {

// Whether the record may be stored: a null text when it may, otherwise the
// message naming the first text that is present but empty. Test the result
// with isNull(), not isEmpty().
QString checkSettings(const VelUtils::Settings &settings);

} // namespace VelUtils

#endif
