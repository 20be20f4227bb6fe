// SPDX-License-Identifier: LGPL-2.1-or-later
#include "sectionlist.h"

#include "certificatechildapppage.h"
#include "mansettingschildapppage.h"
#include "schedulelabels.h"
#include "syncschedulechildapppage.h"

#include <advancedlistitem.h>
#include <connectionwidpage.h>
#include <contactswidpage.h>
#include <galwidpage.h>
#include <panelparts.h>
#include <storedvalues.h>
#include <syncschedulewidget.h>
#include <unfoldablewidgetpage.h>

#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mlinearlayoutpolicy.h>
#include <mseparator.h>

#include <QDateTime>

using namespace VelUtils;

SectionList::SectionList(SettingsSection::Road road, const Settings *settings, Accounts::Account *account,
                         QObject *parent)
    : QObject(parent)
    , m_road(road)
    , m_settings(settings)
    , m_account(account)
    , m_scheduleLabels(scheduleLabelTable())
{
}

SectionList::~SectionList()
{
    for (const QPointer<ManSettingsChildAppPage> &page : qAsConst(m_pages))
        delete page.data();
}

void SectionList::addTo(MLinearLayoutPolicy *policy, const QMap<QString, QWidget *> &after)
{
    for (const SettingsSection &section : settingsSections()) {
        if (!section.shownFor(m_account))
            continue;
        if (section.dividerBefore)
            policy->addItem(panelSeparator(QStringLiteral("CommonItemDividerInverted")));
        // Rows unaligned: they span the page, their arrows at its right edge.
        policy->addItem(makeRow(section));
        if (QWidget *own = after.value(section.name))
            policy->addItem(own);
    }
    updateAppearance();
}

QWidget *SectionList::makeRow(const SettingsSection &section)
{
    const SettingsSection::Opens opens = section.opens(m_road);
    if (opens == SettingsSection::Opens::Inline) {
        m_connection = new ConnectionWidPage(m_settings, m_account, nullptr, true);
        CertificateChildAppPage::offerTo(m_connection);
        m_connection->setObjectName(section.name);
        connect(m_connection, &VelWidgetPage::changed, this, &SectionList::changed);
        return m_connection;
    }
    const QString title = qtTrId(section.titleId);
    const bool drillDown = opens != SettingsSection::Opens::Nothing;
    UnfoldableWidgetPage *row = nullptr;
    QWidget *item = nullptr;
    if (section.row == SettingsSection::Row::Schedule) {
        m_schedule = new SyncScheduleWidget(m_settings, m_account, nullptr, title,
                                            currentScheduleLabel(m_account, m_settings, m_scheduleLabels,
                                                                 QDateTime::currentDateTime()));
        m_schedule->setObjectName(section.name);
        row = m_schedule->section();
        item = m_schedule;
    } else if (section.row == SettingsSection::Row::Contacts) {
        row = new ContactsWidPage(m_settings, m_account);
    } else if (section.row == SettingsSection::Row::GlobalAddressList) {
        row = new GALWidPage(m_settings, m_account);
    } else {
        row = new UnfoldableWidgetPage(m_settings, m_account, nullptr, title, !section.switchKeys.isEmpty(), drillDown);
    }
    if (!item) {
        row->setObjectName(section.name);
        item = row;
    }
    if (row->switchKeys().isEmpty() && !section.switchKeys.isEmpty())
        row->setSwitchKeys(section.switchKeys);
    connect(row, &VelWidgetPage::changed, this, &SectionList::onSwitched);
    if (drillDown)
        connect(row->titleItem(), &MListItem::clicked, this, [this, section] { onRowTapped(section); });
    m_rows.insert(section.name, row);
    return item;
}

UnfoldableWidgetPage *SectionList::row(const QString &name) const
{
    return m_rows.value(name);
}

void SectionList::onSwitched(const SettingsChanges &changes)
{
    SettingsChanges all = changes;
    // Switching the schedule on never leaves it entirely manual.
    const StoredValues values(m_settings, m_account);
    if (changes.value(Key::ScheduleEnabled).toBool() && values.number(Key::PeakSchedule) == Default::NoSchedule
        && values.number(Key::OffPeakSchedule) == Default::NoSchedule) {
        all.set(Key::PeakSchedule, Default::PeakSchedule);
        all.set(Key::OffPeakSchedule, Default::OffPeakSchedule);
    }
    Q_EMIT changed(all);
    updateAppearance();
}

void SectionList::onRowTapped(const SettingsSection &section)
{
    if (section.opens(m_road) == SettingsSection::Opens::Application) {
        Q_EMIT applicationRequested(section.name);
        return;
    }
    ManSettingsChildAppPage *page = makePage(section);
    Q_EMIT opening(page);
    page->appear(qobject_cast<MApplicationWindow *>(m_rows.value(section.name)->window()),
                 MSceneWindow::KeepWhenDone);
}

ManSettingsChildAppPage *SectionList::makePage(const SettingsSection &section)
{
    if (ManSettingsChildAppPage *made = m_pages.value(section.name))
        return made;
    ManSettingsChildAppPage *page = section.page(m_settings, m_account);
    m_pages.insert(section.name, page);
    if (auto *schedule = qobject_cast<SyncScheduleChildAppPage *>(page)) {
        // The editor's changes count at once; back only leaves.
        connect(schedule, &SyncScheduleChildAppPage::settingsChanged, this, [this](const SettingsChanges &changes) {
            Q_EMIT changed(changes);
            updateAppearance();
        });
        connect(page, &MSceneWindow::backButtonClicked, page, &MSceneWindow::disappear);
        return page;
    }
    connect(page, &ManSettingsChildAppPage::saveSettingsClicked, this,
            [this, page](const SettingsChanges &changes) { Q_EMIT saveRequested(page, changes); });
    connect(page, &MSceneWindow::backButtonClicked, this, [this, page] { Q_EMIT cancelRequested(page); });
    return page;
}

void SectionList::updateAppearance()
{
    for (UnfoldableWidgetPage *row : qAsConst(m_rows))
        row->updateAppearance();
    if (m_schedule)
        m_schedule->setSubtitle(
            currentScheduleLabel(m_account, m_settings, m_scheduleLabels, QDateTime::currentDateTime()));
}
