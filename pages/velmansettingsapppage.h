// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELMANSETTINGSAPPPAGE_H
#define VELMANSETTINGSAPPPAGE_H

#include <accountsettingspage.h>
#include <accountsnapshot.h>
#include <settingsrecord.h>
#include <velreadback.h>
#include <velsettings.h>
#include <velsignin.h>

#include <QMap>
#include <QPointer>
#include <QStack>

class ManSettingsChildAppPage;
class MButton;
class MStylableWidget;
class QDBusMessage;
class SectionList;
class TitleWidget;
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
    void onContextStored();
    void onChangePasswordButtonClicked();
    void signInAgain();
    void onTitleWidgetToggled(bool checked);
    void onLastSyncDetailsButtonClicked();

protected:
    void saveOnLeaving() override;

private:
    // A drill-down page's Save and Cancel; only the page on top counts (a
    // second tap during the disappear animation comes from a page that is
    // already done).
    void onChildOpening(ManSettingsChildAppPage *page);
    void onChildSave(ManSettingsChildAppPage *page, const VelUtils::SettingsChanges &changes);
    void onChildCancel(ManSettingsChildAppPage *page);
    void onCalendarRequested();
    // Writes the account without blocking the window, then reads it back;
    // a failure shows a banner and leaves the account as last saved.
    void writeAccount(Writing what);
    void onWritten(bool written);
    void onReadBack(VelReadBack::Result result, const QString &provider, const QMap<QString, QString> &values);
    // `message`: what to say instead of the generic error; `landed`: the
    // write itself went through (only its read-back failed).
    void writeFailed(const QString &message = QString(), bool landed = false);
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
    SectionList *sections = nullptr;
    MButton *lastSyncDetailsButton = nullptr;
    VelAccountSetupContext *setupContext;
    VelUtils::SettingsRecord *settings;
    Accounts::Account *account;
    QStack<QPointer<MApplicationPage>> childPageStack;
    VelUtils::Settings passwordCheckRecord; // the server and a new password, while it is checked
    // Puts the record back as it was when the top drill-down page opened.
    VelUtils::SettingsChanges undoChild;
    int pendingHandOvers = 0;
    VelAccountWrite *m_write = nullptr;
    VelReadBack *m_readBack = nullptr;
    AccountSnapshot m_saved; // the account as the database last took it
    Writing m_writing = Writing::None;
};

#endif
