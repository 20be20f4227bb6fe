// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velserviceselectionapppage.h"

#include "additionalsyncsettingschildapppage.h"
#include "calendarchildapppage.h"
#include "certificatechildapppage.h"
#include "mailchildapppage.h"
#include "schedulelabels.h"
#include "syncschedulechildapppage.h"
#include "velaccountexistsdialog.h"
#include "velcheckcredentialsdialog.h"
#include "velmessages.h"

#include <advancedlistitem.h>
#include <connectionwidpage.h>
#include <contactswidpage.h>
#include <galwidpage.h>
#include <mtexteditvkb.h>
#include <panelparts.h>
#include <schedulesettings.h>
#include <syncgal.h>
#include <synccontacts.h>
#include <syncschedulewidget.h>
#include <titlewidget.h>
#include <unfoldablewidgetpage.h>
#include <velaccountchecks.h>
#include <velaccountsetupcontext.h>
#include <vellogging.h>

#include <Accounts/Account>
#include <Accounts/Manager>

#include <calcolorprovider.h>
#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mseparator.h>
#include <mwidgetaction.h>

using namespace VelUtils;

namespace {

// Makes a toolbar button by wrapping it in a widget action of the page, the form in which the
// toolbar takes widgets. The action is a child of the page and goes with it; the caller gets the
// button, to connect or disable it.
MButton *toolbarButton(const char *textId, const QString &objectName, QWidget *page)
{
    auto *button = new MButton(qtTrId(textId));
    button->setStyleName(QStringLiteral("CommonToolbarButtonInverted"));
    button->setObjectName(objectName);
    auto *action = new MWidgetAction(page);
    action->setWidget(button);
    page->addAction(action);
    return button;
}

} // namespace

// Keeps the context pointer without owning it: the page, its rows and its child pages all work on
// the context's one settings record and account. The label table is fetched once here and reused
// whenever the schedule row's subtitle is worked out.
VelServiceSelectionAppPage::VelServiceSelectionAppPage(VelAccountSetupContext *setupContext)
    : MApplicationPage(nullptr)
    , m_setupContext(setupContext)
    , m_scheduleLabels(scheduleLabelTable())
{
    VEL_ASSERT_X(setupContext, Q_FUNC_INFO, "setupContext");
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
}

bool VelServiceSelectionAppPage::sameAccountExists() const
{
    return VelAccountChecks::sameAccountExists(m_setupContext, Q_FUNC_INFO);
}

// Builds the page in a fixed order: the rows on the shared record, the layout, the toolbar, the
// default values, the initial switch positions, and last the connections. A slot connected earlier
// would already run while the page sets itself up.
void VelServiceSelectionAppPage::createContent()
{
    Settings &settings = m_setupContext->settings;
    Accounts::Account *account = m_setupContext->account();
    setTitle(qtTrId("qtn_acc::login_title1"));
    VEL_ASSERT(centralWidget());
    // The toolbar's Cancel stands in for the hidden escape button and emits the same
    // backButtonClicked.
    setComponentsDisplayMode(EscapeButton, MApplicationPageModel::Hide);
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    setContentsMargins(0, 0, 0, 0);
    VEL_ASSERT_X(m_setupContext->getVelService(MailServiceType, MailServiceName).isValid(), Q_FUNC_INFO,
                 "Velmail service not supported!!!");

    MLinearLayoutPolicy *policy = verticalList(centralWidget());

    m_titleWidget = new TitleWidget(false, settings.value(Key::EmailAddress).toString());
    m_titleWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_calendarRow = new UnfoldableWidgetPage(&settings, account, nullptr, qtTrId("qtn_asnc::calendar"), true, true);
    // Kept in a variable because it decides two things: whether the row is made, and what
    // SyncContacts says further down. The contacts and GAL rows are optional, so their pointers
    // are tested before each use.
    const bool contactsAvailable = SyncContacts::checkContactsSyncAvailable(account->manager(), account->id());
    if (contactsAvailable)
        m_contactsRow = new ContactsWidPage(&settings, account);
    m_mailRow = new UnfoldableWidgetPage(&settings, account, nullptr, qtTrId("qtn_comm::appname_mail"), true, true);
    if (SyncGAL::checkGALSyncAvailable(account->manager(), account->id()))
        m_galRow = new GALWidPage(&settings, account);

    // A new account's schedule: all six keys, so that row, editor and the
    // stored account agree.
    scheduleToSettings(scheduleFromSettings(nullptr, &settings), &settings);
    // Set before the schedule row is made, since the row's first subtitle is worked out from the
    // record as it stands at that moment.
    settings[Key::ScheduleEnabled] = true;
    m_scheduleRow = new SyncScheduleWidget(&settings, account, nullptr, qtTrId("qtn_sync::sch_tit"),
                                           currentScheduleLabel(account, &settings, m_scheduleLabels,
                                                                QDateTime::currentDateTime()));
    m_additionalRow = new UnfoldableWidgetPage(&settings, account, nullptr,
                                               qtTrId("qtn_asnc::additional_sync_settings"), false, true);
    m_connectionPanel = new ConnectionWidPage(&settings, account, nullptr, true);
    ConnectionWidPage *panel = m_connectionPanel;
    // The panel calls this when it needs the certificate page, so the page is not built up front.
    // The lambda holds the panel itself rather than this page, and the chosen certificate goes
    // straight back to the panel.
    m_connectionPanel->setCertificatePageFactory([panel](Settings *record, Accounts::Account *owner) {
        auto *page = new CertificateChildAppPage(record, owner);
        connect(page, &CertificateChildAppPage::certificateChosen, panel, &ConnectionWidPage::chooseCertificate);
        return page;
    });

    policy->addItem(m_titleWidget);
    policy->addItem(panelSeparator(QStringLiteral("CommonHeaderDividerInverted")));
    // Rows unaligned: they span the page, their arrows at its right edge.
    policy->addItem(m_calendarRow);
    if (m_contactsRow)
        policy->addItem(m_contactsRow);
    // Written even without a contacts row: the record then says false outright instead of lacking
    // the key. writeDefaults() leaves this key alone, so the value lasts until the user moves the
    // switch.
    settings[Key::SyncContacts] = contactsAvailable;
    if (m_galRow)
        policy->addItem(m_galRow);
    policy->addItem(m_mailRow);
    policy->addItem(panelSeparator(QStringLiteral("CommonLargeSpacer")));
    policy->addItem(m_scheduleRow);
    policy->addItem(panelSeparator(QStringLiteral("CommonLargeSpacer")));
    policy->addItem(panelSeparator(QStringLiteral("CommonItemDividerInverted")));
    policy->addItem(m_additionalRow);
    policy->addItem(m_connectionPanel);

    m_doneButton = toolbarButton("qtn_comm::command_done", QStringLiteral("doneBtn"), this);
    MButton *cancel = toolbarButton("qtn_comm::cancel", QStringLiteral("cancelButton"), this);

    // Comes after the rows exist but before the page is shown; the appearing signal then brings
    // the switches in line with the record.
    writeDefaults();
    // These three are set while their toggled signals have no slot of this page yet, so setting
    // them does not write to the record.
    m_mailRow->activationSwitch()->setChecked(true);
    m_calendarRow->activationSwitch()->setChecked(true);
    m_scheduleRow->section()->activationSwitch()->setChecked(true);

    connect(m_doneButton, &MButton::clicked, this, &VelServiceSelectionAppPage::onDoneClicked);
    connect(cancel, &MButton::clicked, this, &VelServiceSelectionAppPage::backButtonClicked);
    // The panel refreshes once the page has fully appeared; the rows of this page refresh earlier,
    // on appearing, so that they are right when the transition starts.
    connect(this, &MSceneWindow::appeared, m_connectionPanel, &ConnectionWidPage::updateAppearance);
    connect(m_calendarRow->titleItem(), &MListItem::clicked, this, &VelServiceSelectionAppPage::onCalendarLabelClicked);
    connect(m_mailRow->titleItem(), &MListItem::clicked, this, &VelServiceSelectionAppPage::onMailLabelClicked);
    connect(m_scheduleRow->section()->titleItem(), &MListItem::clicked, this,
            &VelServiceSelectionAppPage::onSyncScheduleLabelClicked);
    connect(m_additionalRow->titleItem(), &MListItem::clicked, this,
            &VelServiceSelectionAppPage::onAdditionalSettingsLabelClicked);
    connect(m_mailRow->activationSwitch(), &MButton::toggled, this, &VelServiceSelectionAppPage::onSyncMailSwitchToggled);
    connect(m_scheduleRow->section()->activationSwitch(), &MButton::toggled, this,
            &VelServiceSelectionAppPage::onSyncScheduleActivationSwitchToggled);
    connect(m_calendarRow->activationSwitch(), &MButton::toggled, this,
            &VelServiceSelectionAppPage::onSyncCalendarSwitchToggled);
    if (m_contactsRow)
        connect(m_contactsRow->activationSwitch(), &MButton::toggled, this,
                &VelServiceSelectionAppPage::onSyncContactsSwitchToggled);
    if (m_galRow)
        connect(m_galRow->activationSwitch(), &MButton::toggled, this,
                &VelServiceSelectionAppPage::onSyncGALSwitchToggled);
    // Fires again on the way back from a child page, which is how changes made there reach the
    // switches and subtitles.
    connect(this, &MSceneWindow::appearing, this, &VelServiceSelectionAppPage::updateAppearance);
    qCDebug(velPages) << Q_FUNC_INFO << "Content created";
}

// Fills the record with a new account's starting values. It overwrites without looking, so it
// belongs in createContent(), before the user can change anything; a later call would discard
// their choices.
void VelServiceSelectionAppPage::writeDefaults()
{
    Settings &settings = m_setupContext->settings;
    settings[Key::Enabled] = true;
    settings[Key::EmailBoxName] = qtTrId("qtn_asnc::mailbox_default");
    // The cast stores the enum value as a plain int in the variant, as with CalendarPastTime
    // below.
    settings[Key::EmailPastTime] = int(CFG_PASTTIME_3_DAYS);
    // Asks with the account manager at hand for the next free colour and stores its name, not a
    // colour object.
    settings[Key::CalendarColor] = CalColorProvider::getNextAvailableColor(m_setupContext->account()->manager()).name();
    settings[Key::SyncMail] = true;
    settings[Key::SyncCalendar] = true;
    settings[Key::SyncTasks] = true;
    settings[Key::SyncNotes] = true;
    settings[Key::CalendarName] = qtTrId("qtn_asnc::calendar_default");
    settings[Key::CalendarPastTime] = int(CFG_PASTTIME_2_WEEKS);
    settings[Key::SyncCompletedTasks] = true;
    settings[Key::CalendarDefault] = true;
    settings[Key::ScheduleEnabled] = true;
    settings[Key::IncludeSignature] = true;
    settings[Key::Signature] = qtTrId("qtn_mail::default_signature").arg(QStringLiteral("Vel Handset"));
}

// Shows the record's state on the rows without changing it. Signals are blocked while a switch is
// set; otherwise toggled would run the slots below and write back what was just read.
void VelServiceSelectionAppPage::updateAppearance()
{
    Settings &settings = m_setupContext->settings;
    Accounts::Account *account = m_setupContext->account();
    if (m_galRow) {
        // Blocks until the end of this if block, so it covers the setChecked() below.
        const QSignalBlocker quiet(m_galRow->activationSwitch());
        m_galRow->activationSwitch()->setChecked(readBoolSetting(Key::GalEnabled, &settings, account));
    }
    m_titleWidget->setSubtitle(readStringSetting(Key::EmailAddress, &settings, account));
    auto setSwitch = [](MButton *button, bool on) {
        const QSignalBlocker quiet(button); // showing is not switching
        button->setChecked(on);
    };
    // One switch stands for three keys and is on when at least one of them is. With SyncCalendar
    // false, SyncTasks true and SyncNotes false it shows on; were toggled let through,
    // onSyncCalendarSwitchToggled(true) would set all three to true and lose that choice.
    setSwitch(m_calendarRow->activationSwitch(), readBoolSetting(Key::SyncCalendar, &settings, account)
                                                     || readBoolSetting(Key::SyncTasks, &settings, account)
                                                     || readBoolSetting(Key::SyncNotes, &settings, account));
    if (m_contactsRow)
        setSwitch(m_contactsRow->activationSwitch(), readBoolSetting(Key::SyncContacts, &settings, account));
    setSwitch(m_mailRow->activationSwitch(), readBoolSetting(Key::SyncMail, &settings, account));
    const bool scheduled = readBoolSetting(Key::ScheduleEnabled, &settings, account);
    setSwitch(m_scheduleRow->section()->activationSwitch(), scheduled);
    m_scheduleRow->setSubtitle(currentScheduleLabel(account, &settings, m_scheduleLabels, QDateTime::currentDateTime()));
}

// Refreshes the subtitle alone after an edit on the schedule page. The current time picks the key:
// inside peak time the label is that of PeakSchedule, outside it that of OffPeakSchedule, so an
// edit to the other one does not show yet.
void VelServiceSelectionAppPage::onSyncScheduleSettingsChanged()
{
    Settings &settings = m_setupContext->settings;
    Accounts::Account *account = m_setupContext->account();
    const bool peak = isPeakTime(account, &settings, QDateTime::currentDateTime());
    m_scheduleRow->setSubtitle(scheduleLabel(peak ? Key::PeakSchedule : Key::OffPeakSchedule, -1, account, &settings,
                                             m_scheduleLabels));
}

// The flag is kept apart from the button, so this may be called before createContent() has made
// one; onDoneClicked() tests the flag itself.
void VelServiceSelectionAppPage::setDoneEnabled(bool enabled)
{
    m_doneEnabled = enabled;
    if (m_doneButton)
        m_doneButton->setEnabled(enabled);
}

// KeepWhenDone leaves the page alive after it disappears. The callers hold on to their pages and
// show them again, so destroying them here would leave dangling pointers.
void VelServiceSelectionAppPage::showChild(MApplicationPage *page)
{
    page->appear(qobject_cast<MApplicationWindow *>(window()), MSceneWindow::KeepWhenDone);
}

// Makes a child page on first use and stores it through the reference. Returns true just for the
// call that made it, so that callers add their own connections once: opening the mail page twice
// gives true, then false. Connecting on each opening would run the slots several times per signal.
template <typename Page>
bool VelServiceSelectionAppPage::makeChild(Page *&page)
{
    if (page)
        return false;
    page = new Page(&m_setupContext->settings, m_setupContext->account());
    // Back closes the child alone; this page's own backButtonClicked is not involved.
    connect(page, &MSceneWindow::backButtonClicked, page, &MSceneWindow::disappear);
    return true;
}

// The result is ignored because this child needs no connection beyond the back button.
void VelServiceSelectionAppPage::onCalendarLabelClicked()
{
    makeChild(m_calendarChildPage);
    showChild(m_calendarChildPage);
}

// Saving on the child just closes it. No account is written here: the child was given the
// context's record, which is stored later in the setup.
void VelServiceSelectionAppPage::onMailLabelClicked()
{
    if (makeChild(m_mailChildPage))
        connect(m_mailChildPage, &ManSettingsChildAppPage::saveSettingsClicked, m_mailChildPage,
                &MSceneWindow::disappear);
    showChild(m_mailChildPage);
}

// This child reports through settingsChanged, which updates the row's subtitle and does not close
// the page.
void VelServiceSelectionAppPage::onSyncScheduleLabelClicked()
{
    if (makeChild(m_scheduleChildPage))
        connect(m_scheduleChildPage, &SyncScheduleChildAppPage::settingsChanged, this,
                &VelServiceSelectionAppPage::onSyncScheduleSettingsChanged);
    showChild(m_scheduleChildPage);
}

void VelServiceSelectionAppPage::onAdditionalSettingsLabelClicked()
{
    if (makeChild(m_additionalChildPage))
        connect(m_additionalChildPage, &ManSettingsChildAppPage::saveSettingsClicked, m_additionalChildPage,
                &MSceneWindow::disappear);
    showChild(m_additionalChildPage);
}

// The refresh brings the row's subtitle up to date. It cannot call this slot again, since
// updateAppearance() sets the switch with its signals blocked.
void VelServiceSelectionAppPage::onSyncScheduleActivationSwitchToggled(bool checked)
{
    m_setupContext->settings[Key::ScheduleEnabled] = checked;
    updateAppearance();
}

void VelServiceSelectionAppPage::onSyncMailSwitchToggled(bool checked)
{
    m_setupContext->settings[Key::SyncMail] = checked;
}

// Sets the three keys together, the reverse of how updateAppearance() reads them. Switching off
// and on again therefore turns all three on, whatever mix there was before.
void VelServiceSelectionAppPage::onSyncCalendarSwitchToggled(bool checked)
{
    Settings &settings = m_setupContext->settings;
    settings[Key::SyncCalendar] = checked;
    settings[Key::SyncTasks] = checked;
    settings[Key::SyncNotes] = checked;
}

void VelServiceSelectionAppPage::onSyncContactsSwitchToggled(bool checked)
{
    m_setupContext->settings[Key::SyncContacts] = checked;
}

void VelServiceSelectionAppPage::onSyncGALSwitchToggled(bool checked)
{
    m_setupContext->settings[Key::GalEnabled] = checked;
}

// Checks from cheap to costly: the fields, then a duplicate account, and last the credentials. The
// first failure ends the attempt and leaves the user on this page, so with both server and port
// empty just the server banner shows.
void VelServiceSelectionAppPage::onDoneClicked()
{
    VEL_ASSERT(m_setupContext);
    if (!m_doneEnabled)
        return;
    m_connectionPanel->normalizeServer(); // a pasted URL, taken apart before it counts
    if (m_connectionPanel->serverText().isEmpty()) {
        showError(qtTrId("qtn_mail::fill_in_server_infobanner"));
        return;
    }
    if (m_connectionPanel->portText().isEmpty()) {
        showError(qtTrId("qtn_mail::fill_in_port_infobanner"));
        return;
    }
    // Asked before the credentials check, so a duplicate is reported without opening that dialog.
    if (!sameAccountExists()) {
        // Made once and reused for further attempts; the connection sits inside the block so that
        // onDone() runs once per done signal.
        if (!m_checkCredentialsDialog) {
            m_checkCredentialsDialog = new VelCheckCredentialsDialog(m_setupContext);
            connect(m_checkCredentialsDialog, &VelCheckCredentialsDialog::done, this, &VelServiceSelectionAppPage::onDone);
        }
        showChild(m_checkCredentialsDialog);
        return;
    }
    // Shown without blocking; the user stays on this page.
    auto *exists = new VelAccountExistsDialog(m_setupContext->settings.value(Key::EmailAddress).toString());
    // Unlike the credentials dialog this one is new each time and destroys itself, so no pointer
    // to it is kept.
    exists->appear(MDialog::DestroyWhenDone);
}

// Reached through the dialog's own signal, so the pointer is set. A non-zero error closes the
// dialog and brings the user back here to correct the entries; zero passes done() on and leaves
// the dialog showing.
void VelServiceSelectionAppPage::onDone()
{
    if (m_checkCredentialsDialog->error() != 0) {
        m_checkCredentialsDialog->disappear();
        return;
    }
    Q_EMIT done();
}

