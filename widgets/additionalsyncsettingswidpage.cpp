// SPDX-License-Identifier: LGPL-2.1-or-later
#include "additionalsyncsettingswidpage.h"

#include "panelparts.h"
#include "syncbackcombomodel.h"
#include "titlewidget.h"

#include <storedvalues.h>
#include <vellogging.h>

#include <Accounts/Account>

#include <mcombobox.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mlocale.h>
#include <mseparator.h>

using namespace VelUtils;

namespace {

// The label of id `id` in the plural form for its count, in the locale's digits.
QString countLabel(const char *id, int count)
{
    return MLocale().toLocalizedNumbers(qtTrId(id, count));
}

// Returns a combo without model or connections; the constructor adds both, in that order.
MComboBox *combo(const char *titleId, const QString &objectName)
{
    auto *box = new MComboBox;
    box->setTitle(qtTrId(titleId));
    box->setIconVisible(false);
    box->setObjectName(objectName);
    box->setStyleName(QStringLiteral("CommonComboBoxInverted"));
    return box;
}

// Shows `value` without counting it as the user's choice; a value the list
// does not hold shows no choice.
void showValue(MComboBox *box, int value)
{
    // While the box's signals are blocked the selection slots do not run, so showing a stored
    // value leaves the pending one at -1. The cast relies on the constructor having set a
    // SyncbackComboModel on the box.
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(static_cast<SyncbackComboModel *>(box->itemModel())->indexOfValue(value));
}

} // namespace

AdditionalSyncSettingsWidPage::AdditionalSyncSettingsWidPage(const Settings *settings, Accounts::Account *account,
                                                             QWidget *parent)
    : VelWidgetPage(settings, account, parent)
    , m_header(new TitleWidget(false, readStringSetting(Key::EmailAddress, settings, account)))
    , m_mailCombo(combo("qtn_asnc::mail_syncback", QStringLiteral("syncMailCombo")))
    , m_calendarCombo(combo("qtn_asnc::content_syncback", QStringLiteral("syncCalendarCombo")))
{
    MLinearLayoutPolicy *policy = panelWithHeader(this, m_header);

    auto *mail = new SyncbackComboModel(m_mailCombo);
    mail->addItem(CFG_PASTTIME_1_DAY, countLabel("qtn_asnc::syncback_day", 1));
    mail->addItem(CFG_PASTTIME_3_DAYS, countLabel("qtn_asnc::syncback_3days", 3));
    mail->addItem(CFG_PASTTIME_1_WEEK, countLabel("qtn_asnc::syncback_week", 1));
    mail->addItem(CFG_PASTTIME_2_WEEKS, countLabel("qtn_asnc::syncback_2weeks", 2));
    m_mailCombo->setItemModel(mail);
    policy->addItem(m_mailCombo);

    auto *calendar = new SyncbackComboModel(m_calendarCombo);
    calendar->addItem(CFG_PASTTIME_2_WEEKS, countLabel("qtn_asnc::syncback_2weeks", 2));
    calendar->addItem(CFG_PASTTIME_1_MONTH, countLabel("qtn_asnc::syncback_month", 1));
    calendar->addItem(CFG_PASTTIME_3_MONTHS, countLabel("qtn_asnc::syncback_3months", 3));
    calendar->addItem(CFG_PASTTIME_6_MONTHS, countLabel("qtn_asnc::syncback_6months", 6));
    calendar->addItem(CFG_PASTTIME_ALL, qtTrId("qtn_asnc::syncback_all_events"));
    m_calendarCombo->setItemModel(calendar);
    policy->addItem(m_calendarCombo);
    policy->addStretch();

    connect(m_mailCombo, QOverload<int>::of(&MComboBox::currentIndexChanged), this,
            &AdditionalSyncSettingsWidPage::syncMailSelChanged);
    connect(m_calendarCombo, QOverload<int>::of(&MComboBox::currentIndexChanged), this,
            &AdditionalSyncSettingsWidPage::syncCalendarSelChanged);
    // Shown by updateAppearance(); saved only when the user chose.
    auto pending = [](const int &value) { return value == -1 ? QVariant() : QVariant(value); };
    bind(Key::EmailPastTime, [](const QVariant &) {}, [this, pending] { return pending(m_pendingMailPastTime); });
    bind(Key::CalendarPastTime, [](const QVariant &) {}, [this, pending] { return pending(m_pendingCalendarPastTime); });
    updateAppearance();
}

// Shows the current values of record and account and drops both pending choices. It writes nothing
// back, so even a value replaced for display stays as it was stored.
void AdditionalSyncSettingsWidPage::updateAppearance()
{
    // Shown afresh: what was chosen and not saved last time is gone.
    m_pendingMailPastTime = -1;
    m_pendingCalendarPastTime = -1;
    const StoredValues values(settings, account);
    m_header->setSubtitle(values.text(Key::EmailAddress));

    // Not stored at all: the mail pages' default, three days. A value that is
    // not a number shows no choice.
    int mail = values.has(Key::EmailPastTime) ? values.integer(Key::EmailPastTime).value_or(-1)
                                               : CFG_PASTTIME_3_DAYS;
    // Neither value is in the mail list, so without this step the combo would show no choice. Only
    // the display changes: the pending value stays -1.
    if (mail == CFG_PASTTIME_ALL || mail == CFG_PASTTIME_1_MONTH) {
        qCCritical(velWidgets) << Q_FUNC_INFO << "Invalid sync back option, set to the default value (3 days)";
        mail = CFG_PASTTIME_3_DAYS;
    }
    showValue(m_mailCombo, mail);

    // Three cases: a number is taken as it is, a stored value that is not a number becomes -1, and
    // a missing one becomes 0. The result is then looked up in the list, and the warning below is
    // logged when it is not there.
    const int calendar = values.integer(Key::CalendarPastTime).value_or(values.has(Key::CalendarPastTime) ? -1 : 0);
    if (static_cast<SyncbackComboModel *>(m_calendarCombo->itemModel())->indexOfValue(calendar) < 0)
        qCWarning(velWidgets) << Q_FUNC_INFO << "stored calendar sync back" << values.value(Key::CalendarPastTime)
                              << "is none of the choices: none shown";
    showValue(m_calendarCombo, calendar);
}

// Keeps the choice in the panel only; the record is untouched until the owner fetches it with
// pendingMailPastTime().
void AdditionalSyncSettingsWidPage::syncMailSelChanged(int index)
{
    if (index >= 0) // -1: nothing chosen, nothing to store
        m_pendingMailPastTime = static_cast<SyncbackComboModel *>(m_mailCombo->itemModel())->valueAt(index);
}

// Works as for mail. A user who picks another entry and then returns to the first leaves that
// first value pending, not -1.
void AdditionalSyncSettingsWidPage::syncCalendarSelChanged(int index)
{
    if (index >= 0)
        m_pendingCalendarPastTime = static_cast<SyncbackComboModel *>(m_calendarCombo->itemModel())->valueAt(index);
}
