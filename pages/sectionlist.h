// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SECTIONLIST_H
#define SECTIONLIST_H

#include "settingssections.h"

#include <settingschanges.h>

#include <QMap>
#include <QObject>
#include <QPointer>

class ConnectionWidPage;
class MApplicationWindow;
class MLinearLayoutPolicy;
class QWidget;
class SyncScheduleWidget;
class UnfoldableWidgetPage;
class VelWidgetPage;

// The rows of the settings sections on one page, made from the section
// table: their switches, the schedule's summary, and the drill-down pages
// they open (made on first use, kept until the list goes). What the user
// switches or edits in place comes out as changes; what a drill-down page
// saves or cancels goes to the page that owns the list.
class SectionList : public QObject
{
    Q_OBJECT
public:
    SectionList(SettingsSection::Road road, const VelUtils::Settings *settings, Accounts::Account *account,
                QObject *parent);
    ~SectionList() override;

    // Adds the rows of the sections the account has to `policy`, with a
    // divider where a group starts; `after` puts the page's own items behind
    // the row of the section named.
    void addTo(MLinearLayoutPolicy *policy, const QMap<QString, QWidget *> &after = {});

    UnfoldableWidgetPage *row(const QString &name) const;
    SyncScheduleWidget *scheduleRow() const { return m_schedule; }
    ConnectionWidPage *inlineConnection() const { return m_connection; }
    ManSettingsChildAppPage *childPage(const QString &name) const { return m_pages.value(name); }

public Q_SLOTS:
    // Switches and the schedule's summary from the record and the account.
    void updateAppearance();

Q_SIGNALS:
    // A switch, the schedule page or a panel on the page itself.
    void changed(const VelUtils::SettingsChanges &changes);
    // A drill-down page is about to show.
    void opening(ManSettingsChildAppPage *page);
    void saveRequested(ManSettingsChildAppPage *page, const VelUtils::SettingsChanges &changes);
    void cancelRequested(ManSettingsChildAppPage *page);
    // The section is another application's to show.
    void applicationRequested(const QString &name);

private:
    QWidget *makeRow(const SettingsSection &section);
    void onRowTapped(const SettingsSection &section);
    ManSettingsChildAppPage *makePage(const SettingsSection &section);
    void onSwitched(const VelUtils::SettingsChanges &changes);

    SettingsSection::Road m_road;
    const VelUtils::Settings *m_settings;
    Accounts::Account *m_account;
    QMap<QString, UnfoldableWidgetPage *> m_rows;
    SyncScheduleWidget *m_schedule = nullptr;
    ConnectionWidPage *m_connection = nullptr;
    QMap<int, QString> m_scheduleLabels;
    // Parentless until the window shows them.
    QMap<QString, QPointer<ManSettingsChildAppPage>> m_pages;
};

#endif
