// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MLOCALE_H
#define MLOCALE_H

#include <QLocale>
#include <QString>

// Locale services of the toolkit: writing direction and the locale's digits.
class MLocale
{
public:
    MLocale();
    explicit MLocale(const QLocale &locale);

    // Direction of the first character with a strong direction; left to right
    // when there is none.
    static Qt::LayoutDirection directionForText(const QString &text);
    // Replaces the Latin digits 0-9 with the locale's own digits.
    QString toLocalizedNumbers(const QString &text) const;

private:
    QLocale m_locale;
};

#endif
