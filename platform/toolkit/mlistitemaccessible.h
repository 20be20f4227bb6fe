// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MLISTITEMACCESSIBLE_H
#define MLISTITEMACCESSIBLE_H

#include <QAccessibleWidget>

// What a screen reader sees of a list row: a button named by its title (or
// its accessible name), described by its subtitle, that can be pressed.
class MListItemAccessible : public QAccessibleWidget
{
public:
    explicit MListItemAccessible(QWidget *item);

    // Makes list rows (and spinners, as progress bars) known to Qt's
    // accessibility; once is enough.
    static void install();

    QString text(QAccessible::Text t) const override;
    // A row of a list one chooses from says whether it is the choice.
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};

#endif
