// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef APPLIEDPANEL_H
#define APPLIEDPANEL_H

#include <velwidgetpage.h>

// What a page that owns `panel` does with its changes as they come: puts
// them into `record`. Returns the panel.
template <typename Panel>
Panel *appliedTo(VelUtils::Settings *record, Panel *panel)
{
    QObject::connect(panel, &VelWidgetPage::changed, panel,
                     [record](const VelUtils::SettingsChanges &changes) { changes.applyTo(record); });
    return panel;
}

#endif
