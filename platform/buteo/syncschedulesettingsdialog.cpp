// SPDX-License-Identifier: LGPL-2.1-or-later
#include "syncschedulesettingsdialog.h"

#include "daychips.h"

#include <mbutton.h>
#include <mlabel.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLocale>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Builds an editor for a sync schedule and reads the edited schedule back from its controls. The
// constructor fills the controls and then connects them, so that a later change runs onChanged(),
// which first enables or disables the dependent controls and then emits the change signal. A
// receiver calls schedule() to get the current values. Intervals are carried as minutes in the
// combo items' data, and the text is for display only: 120 is worded as 2 hours, 90 as 90 minutes.
QString intervalText(unsigned minutes)
{
    if (minutes >= 60 && minutes % 60 == 0)
        //% "%n hour(s)"
        return qtTrId("qtn_sync::sch_hours", int(minutes / 60));
    //% "%n min"
    return qtTrId("qtn_sync::sch_minutes", int(minutes));
}

// A combo of intervals holding `current` (added in order when it is not
// one of the usual ones).
QComboBox *intervalCombo(const QList<unsigned> &usual, unsigned current, const QString &name)
{
    QList<unsigned> values = usual;
    // An unusual value such as 45 goes between 30 and 60, so opening the editor does not change
    // it. 0, which a default schedule holds, is not offered as a choice.
    if (current > 0 && !values.contains(current)) {
        values.append(current);
        std::sort(values.begin(), values.end());
    }
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    for (unsigned minutes : values)
        combo->addItem(intervalText(minutes), minutes);
    // indexOf() gives -1 for a value that was not added, and that index would leave the combo
    // blank. The first entry is selected instead, so an interval of 0 reads back from schedule()
    // as 15 for the normal period and 5 for the rush period.
    combo->setCurrentIndex(std::max(0, values.indexOf(current)));
    return combo;
}

MButton *makeSwitch(bool checked, const QString &name, const QString &accessibleName)
{
    auto *button = new MButton;
    button->setViewType(MButton::switchType);
    button->setCheckable(true);
    button->setChecked(checked);
    button->setObjectName(name);
    // A switch made here carries no text, so this name is what assistive tools have to announce.
    button->setAccessibleName(accessibleName);
    return button;
}

MLabel *label(const QString &text, const QString &styleName)
{
    auto *label = new MLabel(text);
    label->setStyleName(styleName);
    // Lets a long translation grow downwards instead of forcing the editor wider.
    label->setWordWrap(true);
    return label;
}

QTimeEdit *timeEdit(const QTime &time, const QString &name, const QString &accessibleName)
{
    // A default schedule holds invalid times. They show as 00:00, and schedule() then returns
    // 00:00 for them.
    auto *edit = new QTimeEdit(time.isValid() ? time : QTime(0, 0));
    // A time reads left to right in every language: set before the format,
    // which a right-to-left edit would lay out back to front ("00:09").
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    return edit;
}

} // namespace

SyncScheduleSettingsDialog::SyncScheduleSettingsDialog(Buteo::SyncSchedule schedule, bool embedded, QWidget *parent)
    : QWidget(parent)
    , m_schedule(schedule)
{
    Q_UNUSED(embedded) // it has no buttons of its own either way
    setObjectName(QStringLiteral("syncScheduleEditor"));
    setAttribute(Qt::WA_StyledBackground);

    // The controls are made without a parent; adding them to the layouts below makes them children
    // of this widget, which then owns them.
    m_scheduleSwitch = makeSwitch(schedule.scheduleEnabled(), QStringLiteral("scheduleSwitch"),
                                  qtTrId("qtn_sync::sch_offpeak"));
    m_interval = intervalCombo({15, 30, 60, 120, 240, 720, 1440}, schedule.interval(), QStringLiteral("intervalCombo"));
    m_interval->setAccessibleName(qtTrId("qtn_sync::sch_offpeak_interval"));
    m_rushSwitch = makeSwitch(schedule.rushEnabled(), QStringLiteral("rushSwitch"),
                              qtTrId("qtn_sync::sch_peak"));
    m_rushInterval = intervalCombo({5, 10, 15, 20, 30, 60}, schedule.rushInterval(),
                                   QStringLiteral("rushIntervalCombo"));
    m_rushInterval->setAccessibleName(qtTrId("qtn_sync::sch_peak_interval"));
    m_rushBegin = timeEdit(schedule.rushBegin(), QStringLiteral("rushBeginEdit"), qtTrId("qtn_sync::sch_peak_begin"));
    m_rushEnd = timeEdit(schedule.rushEnd(), QStringLiteral("rushEndEdit"), qtTrId("qtn_sync::sch_peak_end"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(8);

    auto *normal = new QGridLayout;
    normal->addWidget(label(qtTrId("qtn_sync::sch_offpeak"), QStringLiteral("CommonSingleTitleInverted")), 0, 0);
    normal->addWidget(m_scheduleSwitch, 0, 1, Qt::AlignRight);
    normal->addWidget(label(qtTrId("qtn_sync::sch_every"), QStringLiteral("CommonSubTitleInverted")), 1, 0);
    normal->addWidget(m_interval, 1, 1);
    // The label column takes the spare width, which keeps the switch and the combo at the far
    // edge.
    normal->setColumnStretch(0, 1);
    layout->addLayout(normal);

    auto *rush = new QGridLayout;
    rush->addWidget(label(qtTrId("qtn_sync::sch_peak"), QStringLiteral("CommonSingleTitleInverted")), 0, 0);
    rush->addWidget(m_rushSwitch, 0, 1, Qt::AlignRight);
    rush->addWidget(label(qtTrId("qtn_sync::sch_every"), QStringLiteral("CommonSubTitleInverted")), 1, 0);
    rush->addWidget(m_rushInterval, 1, 1);
    rush->addWidget(label(qtTrId("qtn_sync::sch_from"), QStringLiteral("CommonSubTitleInverted")), 2, 0);
    rush->addWidget(m_rushBegin, 2, 1);
    rush->addWidget(label(qtTrId("qtn_sync::sch_to"), QStringLiteral("CommonSubTitleInverted")), 3, 0);
    rush->addWidget(m_rushEnd, 3, 1);
    rush->setColumnStretch(0, 1);
    layout->addLayout(rush);

    layout->addWidget(label(qtTrId("qtn_sync::sch_peak_days"), QStringLiteral("CommonSubTitleInverted")));
    auto *days = new DayChips;
    const QLocale locale;
    // QLocale::dayName() and DaySet both number the days from 1 for Monday to 7 for Sunday, so one
    // number serves both. The row starts with Monday in every locale.
    for (int day = 1; day <= 7; ++day) {
        auto *button = new MButton;
        button->setStyleName(QStringLiteral("SyncScheduleDayButtonInverted"));
        days->addChip(button, locale.dayName(day, QLocale::ShortFormat));
        // Must follow addChip(), which makes the button checkable: setChecked() has no effect on a
        // button that is not. The toggled() connection made there also puts the check mark on the
        // days chosen here.
        button->setChecked(schedule.rushDays().contains(day));
        button->setObjectName(QStringLiteral("rushDay%1").arg(day));
        button->setAccessibleName(locale.dayName(day, QLocale::LongFormat));
        // Position i holds day i + 1; schedule() relies on this order to turn positions back into
        // days.
        m_days << button;
    }
    layout->addWidget(days);
    layout->addStretch();
    // Called directly because no signal is connected yet, so filling the controls has not enabled
    // or disabled anything.
    updateEnabled();

    // Connected once filled: only the user's changes are reported.
    connect(m_scheduleSwitch, &MButton::toggled, this, &SyncScheduleSettingsDialog::onChanged);
    connect(m_rushSwitch, &MButton::toggled, this, &SyncScheduleSettingsDialog::onChanged);
    // QOverload names the variant with the index, as Qt 5 also declares this signal with a text
    // argument.
    for (QComboBox *combo : {m_interval, m_rushInterval})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SyncScheduleSettingsDialog::onChanged);
    for (QTimeEdit *edit : {m_rushBegin, m_rushEnd})
        connect(edit, &QTimeEdit::timeChanged, this, &SyncScheduleSettingsDialog::onChanged);
    for (MButton *day : qAsConst(m_days))
        connect(day, &MButton::toggled, this, &SyncScheduleSettingsDialog::onChanged);
}

Buteo::SyncSchedule SyncScheduleSettingsDialog::schedule() const
{
    // Works on a copy, so m_schedule stays as it was passed in and each call reflects the controls
    // at that moment.
    Buteo::SyncSchedule schedule = m_schedule;
    schedule.setScheduleEnabled(m_scheduleSwitch->isChecked());
    // Disabled controls are read as well: switching a period off keeps its interval, and for the
    // rush period its times and days, for when it is switched on again.
    schedule.setInterval(m_interval->currentData().toUInt());
    schedule.setRushEnabled(m_rushSwitch->isChecked());
    schedule.setRushInterval(m_rushInterval->currentData().toUInt());
    schedule.setRushTime(m_rushBegin->time(), m_rushEnd->time());
    Buteo::SyncSchedule::DaySet days;
    for (int i = 0; i < m_days.size(); ++i) {
        // With the first and fifth chips checked, positions 0 and 4 give the set {1, 5}, Monday
        // and Friday.
        if (m_days.at(i)->isChecked())
            days.insert(i + 1);
    }
    schedule.setRushDays(days);
    return schedule;
}

void SyncScheduleSettingsDialog::onChanged()
{
    // Done before the signal, so receivers find the controls already matching the switches.
    updateEnabled();
    Q_EMIT syncScheduleSettingsChanged();
}

void SyncScheduleSettingsDialog::updateEnabled()
{
    // The two periods are independent, and the switches themselves are never disabled here, so
    // either period can be turned back on.
    m_interval->setEnabled(m_scheduleSwitch->isChecked());
    const bool rush = m_rushSwitch->isChecked();
    // The casts give the list a single element type; a braced list of a combo and two time edits
    // would not compile in this loop.
    for (QWidget *widget : {static_cast<QWidget *>(m_rushInterval), static_cast<QWidget *>(m_rushBegin),
                            static_cast<QWidget *>(m_rushEnd)})
        widget->setEnabled(rush);
    for (MButton *day : qAsConst(m_days))
        day->setEnabled(rush);
}
