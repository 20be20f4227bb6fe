// SPDX-License-Identifier: LGPL-2.1-or-later
#include "settingssections.h"

#include "additionalsyncsettingschildapppage.h"
#include "calendarchildapppage.h"
#include "connectionchildapppage.h"
#include "mailchildapppage.h"
#include "syncschedulechildapppage.h"

#include <syncgal.h>
#include <synccontacts.h>

#include <Accounts/Account>
#include <Accounts/Manager>

using namespace VelUtils;

namespace {

template <typename Page>
SettingsSection::PageMaker pageOf()
{
    return [](const Settings *settings, Accounts::Account *account) { return new Page(settings, account); };
}

bool contactsAvailable(Accounts::Account *account)
{
    return SyncContacts::checkContactsSyncAvailable(account->manager(), account->id());
}

bool galAvailable(Accounts::Account *account)
{
    return SyncGAL::checkGALSyncAvailable(account->manager(), account->id());
}

} // namespace

const QVector<SettingsSection> &settingsSections()
{
    using Opens = SettingsSection::Opens;
    using Row = SettingsSection::Row;
    static const QVector<SettingsSection> sections {
        // The calendar's own settings belong to the calendar once the
        // account exists.
        {QStringLiteral("calendarNotesPage"), Row::Plain, "qtn_asnc::calendar", {Key::SyncCalendar, Key::SyncTasks, Key::SyncNotes},
         nullptr, Opens::Page, Opens::Application, false, pageOf<CalendarChildAppPage>()},
        {QStringLiteral("contactsPage"), Row::Contacts, "qtn_comm::appname_cont", {Key::SyncContacts}, contactsAvailable,
         Opens::Nothing, Opens::Nothing, false, nullptr},
        {QStringLiteral("galPage"), Row::GlobalAddressList, "qtn_comm::appname_gal", {Key::GalEnabled}, galAvailable, Opens::Nothing,
         Opens::Nothing, false, nullptr},
        {QStringLiteral("mailPage"), Row::Plain, "qtn_comm::appname_mail", {Key::SyncMail}, nullptr, Opens::Page, Opens::Page,
         false, pageOf<MailChildAppPage>()},
        {QStringLiteral("syncScheduleWidget"), Row::Schedule, "qtn_sync::sch_tit", {Key::ScheduleEnabled}, nullptr, Opens::Page,
         Opens::Page, false, pageOf<SyncScheduleChildAppPage>()},
        {QStringLiteral("additionalPage"), Row::Plain, "qtn_asnc::additional_sync_settings", {}, nullptr, Opens::Page,
         Opens::Page, true, pageOf<AdditionalSyncSettingsChildAppPage>()},
        // A new account's server is typed on the page that creates it.
        {QStringLiteral("connectionPage"), Row::Plain, "qtn_asnc::connection_settings", {}, nullptr, Opens::Inline, Opens::Page,
         false, pageOf<ConnectionChildAppPage>()},
    };
    return sections;
}
