// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SHOWNFAILURE_H
#define SHOWNFAILURE_H

#include <errorpanel.h>
#include <mbutton.h>

// The failure `page` shows in place of its progress, or null while it shows none.
inline ErrorPanel *shownFailure(const QWidget *page)
{
    auto *panel = page ? page->findChild<ErrorPanel *>(QStringLiteral("errorPanel")) : nullptr;
    return panel && panel->isVisible() ? panel : nullptr;
}

// Presses the shown failure's action `name`; false when there is none to press.
inline bool pressFailureAction(const QWidget *page, const QString &name)
{
    ErrorPanel *panel = shownFailure(page);
    auto *button = panel ? panel->findChild<MButton *>(name) : nullptr;
    if (!button || !button->isVisible())
        return false;
    button->click();
    return true;
}

#endif
