// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CALCOLORPROVIDER_H
#define CALCOLORPROVIDER_H

#include <QColor>

namespace Accounts {
class Manager;
}
#include <QList>

// The platform's calendar colour provider: a colour for a new calendar.
class CalColorProvider
{
public:
    // The colours calendars are given, in order.
    static QList<QColor> palette();
    // The first palette colour no calendar on the device uses, as far as it
    // can tell (it reads the "calendar/color" values in the accounts
    // database, whatever their provider); else the first of the palette.
    // Reads through the process's own manager: a second one would open the
    // database file again, and closing it drops the process's locks on it.
    static QColor getNextAvailableColor(Accounts::Manager *manager);
};

#endif
