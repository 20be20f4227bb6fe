// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELMANSETTINGSAPPPAGE_H
#define VELMANSETTINGSAPPPAGE_H

#include <accountsettingspage.h>
#include <accountsnapshot.h>
#include <velreadback.h>
#include <velsettings.h>
#include <velsignin.h>

#include <QMap>
#include <QPointer>
#include <QStack>

class AdditionalSyncSettingsChildAppPage;
class ConnectionChildAppPage;
class MailChildAppPage;
class MButton;
class MStylableWidget;
class QDBusMessage;
class SyncScheduleChildAppPage;
class SyncScheduleWidget;
class TitleWidget;
class UnfoldableWidgetPage;
class VelAccountSetupContext;
class VelAccountWrite;
namespace Accounts {
class Account;
}

// Settings of an existing account: a header with the account switch, change
// password, a row per service with its switch, the schedule, the drill-down
// pages, and two hand-overs to other applications. Switches change the
// record; a drill-down page saves its own keys; leaving the page stores the
// rest and ends the process.
class VelDeviceSignInPage;
class VelManSettingsAppPage : public AccountsUI::AccountSettingsPage
{
    Q_OBJECT
    enum class Writing { None, ChildPage, Leaving };

public:
    // How long the other applications may take to answer a hand-over.
    static constexpr int HandOverTimeoutMs = 5000;

    explicit VelManSettingsAppPage(VelAccountSetupContext *setupContext);
    ~VelManSettingsAppPage() override;

    void createContent() override;

    // The drill-down pages open and reporting back through this page, the
    // top last.
    QVector<QPointer<MApplicationPage>> openChildPages() const { return childPageStack; }
    // A write of the account is under way (its progress indicator shows).
    bool isWriting() const { return m_writing != Writing::None; }
    // How long a write may wait for the database before it counts as failed.
    void setWriteBoundMs(int ms);

public Q_SLOTS:
    virtual void updateAppearance();

private Q_SLOTS:
    void onSaveSettingsClicked(const QStringList &saveSettings);
    void onBackButtonClicked();
    void onContextStored();
    void onSyncScheduleSettingsChanged();
    void onChangePasswordButtonClicked();
    void signInAgain();
    void onTitleWidgetToggled(bool checked);
    void onCalendarNotesActivationSwitchToggled(bool checked);
    void onCalendarNotesLabelClicked();
    void onContactsActivationSwitchToggled(bool checked);
    void onMailActivationSwitchToggled(bool checked);
    void onMailActivationLabelClicked();
    void onGALActivationSwitchToggled(bool checked);
    void onSyncScheduleSwitchToggled(bool checked);
    void onSyncScheduleActivationLabelClicked();
    void onLastSyncDetailsButtonClicked();
    void onAdditionalSettingsLabelClicked();
    void onConnectionSettingsLabelClicked();

protected:
    void saveOnLeaving() override;

private:

    // The record's value, else the account's.
    bool settingAsBool(const QString &key) const;
    // Writes the account without blocking the window, then reads it back;
    // a failure shows a banner and leaves the account as last saved.
    void writeAccount(Writing what);
    void onWritten(bool written);
    void onReadBack(VelReadBack::Result result, const QString &provider, const QMap<QString, QString> &values);
    // `message`: what to say instead of the generic error; `landed`: the
    // write itself went through (only its read-back failed).
    void writeFailed(const QString &message = QString(), bool landed = false);
    void openChild(MApplicationPage *page);
    template <typename Page>
    Page *reportingChild(QPointer<Page> &page);
    // Sends `message` without waiting; the progress indicator shows until the
    // answer or the time-out, and a failure is shown as a banner.
    void handOver(const QDBusMessage &message);
    // Checks a new password with the server before the dialog lets it be
    // stored; a server that cannot be reached leaves it to the user.
    void checkNewPassword(class VelCredentialDialog *dialog, const QString &password);
    void askToStoreUnchecked(class VelCredentialDialog *dialog, const QString &host);

    TitleWidget *titleWidget = nullptr;
    MStylableWidget *contentWidget = nullptr;
    MButton *changePasswordButton = nullptr; // "Sign in again" for an OAuth account
    VelSignIn::Kind signInKind = VelSignIn::Kind::Password;
    QPointer<VelDeviceSignInPage> deviceSignIn;
    UnfoldableWidgetPage *calendarRow = nullptr;
    UnfoldableWidgetPage *contactsRow = nullptr;
    UnfoldableWidgetPage *mailRow = nullptr;
    UnfoldableWidgetPage *galRow = nullptr;
    SyncScheduleWidget *scheduleRow = nullptr;
    UnfoldableWidgetPage *additionalRow = nullptr;
    UnfoldableWidgetPage *connectionRow = nullptr;
    MButton *lastSyncDetailsButton = nullptr;
    VelAccountSetupContext *setupContext;
    VelUtils::Settings *settings;
    Accounts::Account *account;
    // Made on first use, parentless until the window shows them; they go
    // with this page.
    QPointer<MailChildAppPage> mailChildPage;
    QPointer<SyncScheduleChildAppPage> scheduleChildPage;
    QPointer<AdditionalSyncSettingsChildAppPage> additionalChildPage;
    QPointer<ConnectionChildAppPage> connectionChildPage;
    QMap<int, QString> scheduleLabels;
    QStack<QPointer<MApplicationPage>> childPageStack;
    VelUtils::Settings passwordCheckRecord; // the server and a new password, while it is checked
    VelUtils::Settings beforeChild; // the record when the top drill-down page opened
    int pendingHandOvers = 0;
    VelAccountWrite *m_write = nullptr;
    VelReadBack *m_readBack = nullptr;
    AccountSnapshot m_saved; // the account as the database last took it
    Writing m_writing = Writing::None;
};

#endif
