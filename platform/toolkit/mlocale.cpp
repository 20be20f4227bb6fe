// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mlocale.h"

// Finds the writing direction of a text and swaps Latin digits for those of a locale.
MLocale::MLocale() = default;

MLocale::MLocale(const QLocale &locale)
    : m_locale(locale)
{
}

Qt::LayoutDirection MLocale::directionForText(const QString &text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

QString MLocale::toLocalizedNumbers(const QString &text) const
{
    const QString zero = m_locale.zeroDigit();
    if (zero == QLatin1String("0"))
        return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Digits are converted one by one, so signs, separators and leading zeros stay: "007"
        // becomes three local digits.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            result += m_locale.toString(c.digitValue());
        else
            result += c;
    }
    return result;
}
