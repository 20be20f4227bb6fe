// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELWIDGETPAGES_H
#define VELWIDGETPAGES_H

// The settings panels and their common controls.
#include "advancedlistitem.h"
#include "mtexteditvkb.h"
#include "queryprogresspanel.h"
#include "titlewidget.h"
#include "unfoldablewidgetpage.h"
#include "velwidgetpage.h"

#endif
