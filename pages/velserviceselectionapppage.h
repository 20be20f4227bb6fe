// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELSERVICESELECTIONAPPPAGE_H
#define VELSERVICESELECTIONAPPPAGE_H

#include <mapplicationpage.h>

#include <QMap>
#include <QPointer>

class AdditionalSyncSettingsChildAppPage;
class CalendarChildAppPage;
class ConnectionWidPage;
class ContactsWidPage;
class GALWidPage;
class MailChildAppPage;
class MButton;
class SyncScheduleChildAppPage;
class SyncScheduleWidget;
class TitleWidget;
class UnfoldableWidgetPage;
class VelAccountSetupContext;
class VelCheckCredentialsDialog;

// The last page of account creation: the services, the schedule, the
// additional settings and the connection. Done checks server and port,
// refuses an account that exists already, and runs the credentials check;
// a confirmed check is done().
class VelServiceSelectionAppPage : public MApplicationPage
{
    Q_OBJECT
public:
    explicit VelServiceSelectionAppPage(VelAccountSetupContext *setupContext);

    void createContent() override;
    bool sameAccountExists() const;
    ConnectionWidPage *connectionPanel() const { return m_connectionPanel; }
    VelCheckCredentialsDialog *checkCredentialsDialog() const { return m_checkCredentialsDialog; }
    // Off while the account is being stored: a second Done would start a
    // second store.
    void setDoneEnabled(bool enabled);

Q_SIGNALS:
    void backButtonClicked();
    void done();

public Q_SLOTS:
    virtual void updateAppearance();

private Q_SLOTS:
    void onDoneClicked();
    void onSyncScheduleSettingsChanged();
    void onCalendarLabelClicked();
    void onMailLabelClicked();
    void onSyncScheduleLabelClicked();
    void onAdditionalSettingsLabelClicked();
    void onSyncScheduleActivationSwitchToggled(bool checked);
    void onSyncMailSwitchToggled(bool checked);
    void onSyncCalendarSwitchToggled(bool checked);
    void onSyncContactsSwitchToggled(bool checked);
    void onSyncGALSwitchToggled(bool checked);
    void onDone();

private:
    void writeDefaults();
    void showChild(MApplicationPage *page);
    // Makes a child page on first use (Cancel closes it); true when it was made now.
    template <typename Page>
    bool makeChild(Page *&page);

    MButton *m_doneButton = nullptr;
    bool m_doneEnabled = true;
    VelAccountSetupContext *m_setupContext;
    TitleWidget *m_titleWidget = nullptr;
    CalendarChildAppPage *m_calendarChildPage = nullptr;
    UnfoldableWidgetPage *m_calendarRow = nullptr;
    ContactsWidPage *m_contactsRow = nullptr;
    GALWidPage *m_galRow = nullptr;
    MailChildAppPage *m_mailChildPage = nullptr;
    UnfoldableWidgetPage *m_mailRow = nullptr;
    ConnectionWidPage *m_connectionPanel = nullptr;
    SyncScheduleChildAppPage *m_scheduleChildPage = nullptr;
    AdditionalSyncSettingsChildAppPage *m_additionalChildPage = nullptr;
    UnfoldableWidgetPage *m_additionalRow = nullptr;
    SyncScheduleWidget *m_scheduleRow = nullptr;
    QMap<int, QString> m_scheduleLabels;
    VelCheckCredentialsDialog *m_checkCredentialsDialog = nullptr;
};

#endif
