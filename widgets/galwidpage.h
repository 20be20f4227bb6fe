// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef GALWIDPAGE_H
#define GALWIDPAGE_H

#include "unfoldablewidgetpage.h"

// The global address list's section's row: an on/off switch for
// "gal/enabled", shown only where the directory may be offered.
class GALWidPage : public UnfoldableWidgetPage
{
    Q_OBJECT
public:
    GALWidPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent = nullptr);

public Q_SLOTS:
    void updateAppearance() override;
};

#endif
