#ifndef CALCOLORPROVIDER_H
#define CALCOLORPROVIDER_H

#include <QColor>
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
    static QColor getNextAvailableColor();
};

#endif
