// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELAPPLICATIONPAGES_H
#define VELAPPLICATIONPAGES_H

// The provider's application pages.
#include "velaccountapppage.h"
#include "velmansettingsapppage.h"

#endif
