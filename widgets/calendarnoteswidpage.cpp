// SPDX-License-Identifier: LGPL-2.1-or-later
#include "calendarnoteswidpage.h"

#include "panelparts.h"
#include "colorpickerbutton.h"
#include "mtexteditvkb.h"
#include "titlewidget.h"

#include <vellogging.h>

#include <calcolorprovider.h>
#include <mbutton.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mseparator.h>
#include <mstylablewidget.h>

using namespace VelUtils;

namespace {

// Makes an empty row in the panel style. It has no parent yet; the caller gives it a layout and
// adds it to the page.
MStylableWidget *panelRow()
{
    auto *row = new MStylableWidget;
    row->setStyleName(QStringLiteral("CommonPanelInverted"));
    return row;
}

// An on-off setting: a switch, as on every other page.
MButton *checkBox(const QString &objectName, const QString &accessibleName)
{
    auto *box = new MButton;
    box->setViewType(MButton::switchType);
    box->setCheckable(true);
    box->setStyleName(QStringLiteral("CommonRightSwitchInverted"));
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

// Writes each channel as two hexadecimal digits, padded with a zero: red 10, green 200, blue 255
// give "#0AC8FF". arg() produces lower-case digits, hence toUpper() at the end. The alpha channel
// is dropped.
QString calendarColorText(const QColor &color)
{
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Static, and hides the palette() that widgets inherit: an unqualified call in this class gives
// the calendar colours.
QList<QColor> CalendarNotesWidPage::palette()
{
    return CalColorProvider::palette();
}

// Builds the rows, then binds each setting to its control, and fills the controls last. A binding
// is a pair: one function shows a stored value, the other returns the value to store, where an
// invalid QVariant means there is nothing to store. The bindings must exist before
// updateAppearance() runs, since it shows the values through them.
CalendarNotesWidPage::CalendarNotesWidPage(const Settings *settings, Accounts::Account *account, QWidget *parent)
    : VelWidgetPage(settings, account, parent)
    , m_header(new TitleWidget(false, readStringSetting(Key::EmailAddress, settings, account)))
    , m_colorButton(new ColorPickerButton(palette()))
    , m_name(new MTextEditVkb(MTextEditModel::SingleLine))
    , m_completedTasks(checkBox(QStringLiteral("syncCompletedTasksButton"), qtTrId("qtn_asnc::sync_completed_tasks")))
    , m_defaultCalendar(checkBox(QStringLiteral("defaultCalendarButton"), qtTrId("qtn_asnc::default_calendar")))
{
    MLinearLayoutPolicy *policy = panelWithHeader(this, m_header);

    MStylableWidget *colorRow = panelRow();
    auto *colorPolicy = new MLinearLayoutPolicy(new MLayout(colorRow), Qt::Horizontal);
    m_colorButton->setStyleName(QStringLiteral("colorButtonInverted"));
    m_colorButton->setObjectName(QStringLiteral("colorButton"));
    colorPolicy->addItem(m_colorButton, Qt::AlignLeft | Qt::AlignVCenter);
    m_name->setStyleName(QStringLiteral("CommonSingleInputFieldInverted"));
    m_name->setInputMethodPredictionEnabled(false);
    m_name->setActionKeyLabel(qtTrId("qtn_comm::command_done"));
    m_name->setReturnMode(MTextEditVkb::CloseKeyboard);
    m_name->setObjectName(QStringLiteral("calNameTextEdit"));
    m_name->setAccessibleName(qtTrId("qtn_asnc::calendar_name"));
    // The row has no label beside the field, so the prompt tells the user what to enter.
    m_name->setPrompt(m_name->accessibleName());
    colorPolicy->addItem(m_name, Qt::AlignVCenter);
    // The name takes the width that the colour button leaves.
    colorPolicy->setStretchFactor(m_name, 1);
    policy->addItem(colorRow);

    policy->addItem(toggleRow(qtTrId("qtn_asnc::sync_completed_tasks"), QStringLiteral("syncCompletedTasksLabel"),
                              m_completedTasks, true));
    policy->addItem(toggleRow(qtTrId("qtn_asnc::default_calendar"), QStringLiteral("defaultCalendarLabel"),
                              m_defaultCalendar));
    // An emptied name keeps the one stored.
    bind(Key::CalendarName, [this](const QVariant &value) { m_name->setText(value.toString()); },
         [this] { return m_name->text().isEmpty() ? QVariant() : QVariant(m_name->text()); });
    // The picker's colour is compared with m_shownColor, the one last put there by showColor().
    // While they are equal the setting yields nothing, so a page left untouched does not rewrite
    // the stored text.
    bind(Key::CalendarColor, [this](const QVariant &value) { showColor(value.toString()); },
         [this] {
             const QColor color = m_colorButton->selectedColor();
             return color == m_shownColor ? QVariant() : QVariant(calendarColorText(color));
         });
    bindSwitch(Key::SyncCompletedTasks, m_completedTasks);
    bindSwitch(Key::CalendarDefault, m_defaultCalendar);
    updateAppearance();
}

QColor CalendarNotesWidPage::selectedColor() const
{
    return m_colorButton->selectedColor();
}

// Shows a stored colour, or the first of the palette when the text is not a colour; the palette
// must not be empty for that.
void CalendarNotesWidPage::showColor(const QString &stored)
{
    QColor color(stored);
    if (!color.isValid()) {
        // Shown as the first colour; stored only if the user picks one.
        qCWarning(velWidgets) << Q_FUNC_INFO << stored << "color stored in" << Key::CalendarColor
                              << "can't be parsed as a QColor";
        color = palette().first();
    }
    // Remembers the colour really shown, the fallback included. If the stored text were kept for
    // the comparison instead, the fallback would look like a choice of the user and be saved.
    m_shownColor = color;
    m_colorButton->setSelectedColor(color);
}

// The address in the header has no binding and is read here by itself; showBound() then refreshes
// the bound controls, replacing choices not yet taken.
void CalendarNotesWidPage::updateAppearance()
{
    m_header->setSubtitle(readStringSetting(Key::EmailAddress, settings, account));
    showBound();
}
