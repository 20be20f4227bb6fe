// SPDX-License-Identifier: LGPL-2.1-or-later
#include "syncschedulewidpage.h"

#include <schedulesettings.h>
#include <syncschedulesettingsdialog.h>

#include <mlayout.h>
#include <mlinearlayoutpolicy.h>

// Hosts a schedule editor that is replaced, not updated, when the settings change. buildEditor()
// reads the schedule, keeps it in m_startedFrom and starts the editor with it; each edit then
// leaves the page as a changed() signal.
SyncScheduleWidPage::SyncScheduleWidPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent)
    : VelWidgetPage(settings, account, parent)
    , m_policy(new MLinearLayoutPolicy(new MLayout(this), Qt::Vertical))
{
    buildEditor();
}

void SyncScheduleWidPage::buildEditor()
{
    m_startedFrom = VelUtils::scheduleFromSettings(account, settings);
    m_editor = new SyncScheduleSettingsDialog(m_startedFrom, true, this);
    m_policy->addItem(m_editor);
    connect(m_editor, &SyncScheduleSettingsDialog::syncScheduleSettingsChanged, this,
            &SyncScheduleWidPage::syncScheduleSettingsChanged);
}

void SyncScheduleWidPage::updateAppearance()
{
    if (m_editor && m_policy->count() > 0 && m_policy->itemAt(0) == m_editor) {
        m_policy->removeItem(m_editor);
        // deleteLater() keeps the old editor alive until control returns to the event loop. Cut
        // off here, it can no longer trigger the slot, which would by then read the new editor.
        m_editor->disconnect(this);
        m_editor->deleteLater();
        m_editor = nullptr;
    }
    buildEditor();
}

void SyncScheduleWidPage::syncScheduleSettingsChanged()
{
    // The edit goes into a local Settings, so the page's own record is untouched here.
    // m_startedFrom stays as the last buildEditor() left it, however many edits follow.
    VelUtils::Settings written;
    VelUtils::scheduleToSettings(m_editor->schedule(), &written, &m_startedFrom);
    Q_EMIT changed(VelUtils::SettingsChanges::of(written));
}
