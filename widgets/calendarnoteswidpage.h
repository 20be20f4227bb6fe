// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CALENDARNOTESWIDPAGE_H
#define CALENDARNOTESWIDPAGE_H

#include "velwidgetpage.h"

#include <QColor>

class ColorPickerButton;
class MButton;
class MTextEditVkb;
class TitleWidget;

// "calendar/color" as stored: "#RRGGBB" in upper-case hexadecimal digits.
QString calendarColorText(const QColor &color);

// The calendar page of an existing account: colour, name, completed tasks,
// default calendar. The choices stay in the controls until the owning page
// takes them.
class CalendarNotesWidPage : public VelWidgetPage
{
    Q_OBJECT
public:
    CalendarNotesWidPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent = nullptr);

    // The calendar palette, in the colour picker's order.
    static QList<QColor> palette();

    QColor selectedColor() const;
    ColorPickerButton *colorButton() const { return m_colorButton; }

public Q_SLOTS:
    void updateAppearance() override;

private:
    void showColor(const QString &stored);

    TitleWidget *m_header;
    ColorPickerButton *m_colorButton;
    MTextEditVkb *m_name;
    MButton *m_completedTasks;
    MButton *m_defaultCalendar;
    QColor m_shownColor; // a colour not picked is not saved
};

#endif
