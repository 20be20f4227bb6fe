// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velserviceselectionapppage.h"

#include "mansettingschildapppage.h"
#include "sectionlist.h"
#include "velaccountexistsdialog.h"
#include "velcheckcredentialsdialog.h"
#include "velmessages.h"

#include <connectionwidpage.h>
#include <panelparts.h>
#include <schedulesettings.h>
#include <syncgal.h>
#include <synccontacts.h>
#include <titlewidget.h>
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

// Runs the last setup step on the settings record of the shared setup context. createContent()
// first fills that record with defaults, then builds the section list on the same record, and
// changes reported by the list are applied back to it. Done passes through three gates in order:
// the connection panel's own refusal, the search for an existing account, and the credentials
// check. Only when the last one ends without an error does the page emit done(); it does not store
// the account itself.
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

VelServiceSelectionAppPage::VelServiceSelectionAppPage(VelAccountSetupContext *setupContext)
    : MApplicationPage(nullptr)
    , m_setupContext(setupContext)
{
    VEL_ASSERT_X(setupContext, Q_FUNC_INFO, "setupContext");
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
}

bool VelServiceSelectionAppPage::sameAccountExists() const
{
    return VelAccountChecks::sameAccountExists(m_setupContext, Q_FUNC_INFO);
}

void VelServiceSelectionAppPage::createContent()
{
    SettingsRecord &settings = m_setupContext->settings;
    Accounts::Account *account = m_setupContext->account();
    setTitle(qtTrId("qtn_acc::login_title1"));
    VEL_ASSERT(centralWidget());
    // The toolbar's Cancel button, made below, is the way back on this page, so the escape button
    // is hidden.
    setComponentsDisplayMode(EscapeButton, MApplicationPageModel::Hide);
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    setContentsMargins(0, 0, 0, 0);
    VEL_ASSERT_X(m_setupContext->getVelService(MailServiceType, MailServiceName).isValid(), Q_FUNC_INFO,
                 "Velmail service not supported!!!");
    // Has to come before the widgets: the title and the section list below are built from the
    // record. Running it again later would overwrite the user's choices, because most keys are set
    // without looking at what is there.
    writeDefaults();

    MLinearLayoutPolicy *policy = verticalList(centralWidget());
    m_titleWidget = new TitleWidget(false, settings.value(Key::EmailAddress).toString());
    m_titleWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    policy->addItem(m_titleWidget);
    policy->addItem(panelSeparator(QStringLiteral("CommonHeaderDividerInverted")));

    // A new account has nothing stored: every change goes into the record,
    // a drill-down page's Save included.
    m_sections = new SectionList(SettingsSection::Road::Creating, &settings.values(), account, this);
    m_sections->addTo(policy);
    // Belongs to the section list; kept here because onDoneClicked() asks it for a refusal, so it
    // must be set before Done can be clicked.
    m_connectionPanel = m_sections->inlineConnection();
    connect(m_sections, &SectionList::changed, this,
            [this](const SettingsChanges &changes) { m_setupContext->settings.apply(changes); });
    // The record is changed before the child page goes, so that updateAppearance() finds the new
    // values when this page appears again.
    connect(m_sections, &SectionList::saveRequested, this,
            [this](ManSettingsChildAppPage *page, const SettingsChanges &changes) {
                m_setupContext->settings.apply(changes);
                page->disappear();
            });
    // Nothing to undo here: the child's changes reach the record through Save, so Cancel just
    // closes the page.
    connect(m_sections, &SectionList::cancelRequested, this, [](ManSettingsChildAppPage *page) { page->disappear(); });

    m_doneButton = toolbarButton("qtn_comm::command_done", QStringLiteral("doneBtn"), this);
    MButton *cancel = toolbarButton("qtn_comm::cancel", QStringLiteral("cancelButton"), this);
    connect(m_doneButton, &MButton::clicked, this, &VelServiceSelectionAppPage::onDoneClicked);
    // Emits the signal this class declares, which hides the one of the same name in MSceneWindow.
    // A listener has to connect to VelServiceSelectionAppPage::backButtonClicked to hear Cancel.
    connect(cancel, &MButton::clicked, this, &VelServiceSelectionAppPage::backButtonClicked);
    connect(this, &MSceneWindow::appeared, m_connectionPanel, &ConnectionWidPage::updateAppearance);
    connect(this, &MSceneWindow::appearing, this, &VelServiceSelectionAppPage::updateAppearance);
    qCDebug(velPages) << Q_FUNC_INFO << "Content created";
}

// Fills the record in two ways: set() for values a new account starts with, whatever was there,
// and seed() at the end for connection values that may already be known.
void VelServiceSelectionAppPage::writeDefaults()
{
    SettingsRecord &settings = m_setupContext->settings;
    Accounts::Account *account = m_setupContext->account();
    // A new account's schedule: all six keys, so that row, editor and the
    // stored account agree.
    Settings schedule;
    // A round trip: the schedule is read from whatever the record holds, without an account, and
    // written out again as a full set of keys.
    scheduleToSettings(scheduleFromSettings(nullptr, &settings.values()), &schedule);
    settings.apply(SettingsChanges::of(schedule));
    settings.set(Key::Enabled, true);
    settings.set(Key::EmailBoxName, qtTrId("qtn_asnc::mailbox_default"));
    settings.set(Key::EmailPastTime, int(CFG_PASTTIME_3_DAYS));
    settings.set(Key::CalendarColor, CalColorProvider::getNextAvailableColor(account->manager()).name());
    settings.set(Key::SyncMail, true);
    settings.set(Key::SyncCalendar, true);
    settings.set(Key::SyncTasks, true);
    settings.set(Key::SyncNotes, true);
    // Written either way, true or false, whereas GalEnabled below is left out of the record when
    // the address list cannot be synchronised.
    settings.set(Key::SyncContacts, SyncContacts::checkContactsSyncAvailable(account->manager(), account->id()));
    if (SyncGAL::checkGALSyncAvailable(account->manager(), account->id()))
        settings.set(Key::GalEnabled, true);
    settings.set(Key::CalendarName, qtTrId("qtn_asnc::calendar_default"));
    settings.set(Key::CalendarPastTime, int(CFG_PASTTIME_2_WEEKS));
    settings.set(Key::SyncCompletedTasks, true);
    settings.set(Key::CalendarDefault, true);
    settings.set(Key::ScheduleEnabled, true);
    settings.set(Key::IncludeSignature, true);
    settings.set(Key::Signature, qtTrId("qtn_mail::default_signature").arg(QStringLiteral("Vel Handset")));
    // The connection, unless discovery found one.
    auto seed = [&settings](const QString &key, const QVariant &value) {
        // Tests for the key, not for a useful value. If the record already holds port 8443, it
        // stays; if it has no port, 443 goes in.
        if (!settings.holds(key))
            settings.set(key, value);
    };
    seed(Key::ExchangeServer, QString());
    seed(Key::SecureConnection, true);
    seed(Key::Port, 443);
    seed(Key::ConflictPolicy, int(CFG_CONFLICTPOLICY_SERVERWINS));
}

// Runs each time the page is about to appear, as the address or the settings may have changed
// since. It uses widgets made in createContent(), so it must not be called earlier.
void VelServiceSelectionAppPage::updateAppearance()
{
    m_titleWidget->setSubtitle(m_setupContext->settings.text(Key::EmailAddress));
    m_sections->updateAppearance();
}

void VelServiceSelectionAppPage::setDoneEnabled(bool enabled)
{
    // Remembered apart from the button, which may not exist yet; onDoneClicked() tests this flag
    // too, so a click that still arrives while Done is off does nothing.
    m_doneEnabled = enabled;
    if (m_doneButton)
        m_doneButton->setEnabled(enabled);
}

void VelServiceSelectionAppPage::showChild(MApplicationPage *page)
{
    // KeepWhenDone leaves the page alive after it is dismissed. The credentials check relies on
    // this: its pointer is kept in a member and used again at the next Done.
    page->appear(qobject_cast<MApplicationWindow *>(window()), MSceneWindow::KeepWhenDone);
}

void VelServiceSelectionAppPage::onDoneClicked()
{
    VEL_ASSERT(m_setupContext);
    if (!m_doneEnabled)
        return;
    // An empty string means the panel has no objection. This comes first because bad connection
    // input makes the later checks pointless; the text is shown as a banner and the user stays
    // here.
    const QString refusal = m_connectionPanel->refusal();
    if (!refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    if (!sameAccountExists()) {
        // Created and connected once. Connecting again at each Done would make one finished check
        // call onDone() several times.
        if (!m_checkCredentialsDialog) {
            m_checkCredentialsDialog = new VelCheckCredentialsDialog(m_setupContext);
            connect(m_checkCredentialsDialog, &VelCheckCredentialsDialog::done, this, &VelServiceSelectionAppPage::onDone);
        }
        showChild(m_checkCredentialsDialog);
        return;
    }
    // Shown without blocking; the user stays on this page.
    auto *exists = new VelAccountExistsDialog(m_setupContext->settings.value(Key::EmailAddress).toString());
    // The dialog deletes itself when closed, so no pointer to it is kept and a new one is made for
    // each attempt.
    exists->appear(MDialog::DestroyWhenDone);
}

void VelServiceSelectionAppPage::onDone()
{
    // The check reports its end here whether it succeeded or not. With a non-zero error its page
    // is dismissed, and the user can correct the settings and press Done again. With 0 it is left
    // on screen and done() tells the listener to go on.
    if (m_checkCredentialsDialog->error() != 0) {
        m_checkCredentialsDialog->disappear();
        return;
    }
    Q_EMIT done();
}

