// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SETTINGSSECTIONS_H
#define SETTINGSSECTIONS_H

#include <velsettings.h>

#include <QStringList>
#include <QVector>

#include <functional>

class ManSettingsChildAppPage;
namespace Accounts {
class Account;
}

// A section of an account's settings: a row on the service selection page
// (a new account) and on the settings page (an existing one), in the same
// order on both.
struct SettingsSection
{
    enum class Road { Creating, Editing };
    enum class Opens {
        Nothing, // the row has only its switch
        Page, // a drill-down page (`page`)
        Inline, // the section's panel shows on the page itself
        Application, // another application shows it
    };
    // Rows with more than a title, a switch and an arrow.
    enum class Row { Plain, Schedule, Contacts, GlobalAddressList };
    using PageMaker = std::function<ManSettingsChildAppPage *(const VelUtils::Settings *, Accounts::Account *)>;

    QString name; // the row's object name
    Row row;
    const char *titleId;
    // What the row's switch shows (any of them on) and sets (all); none: no
    // switch.
    QStringList switchKeys;
    // Whether the account may have the section at all; none: always.
    bool (*available)(Accounts::Account *account);
    Opens creating;
    Opens editing;
    bool dividerBefore; // starts a group of its own
    PageMaker page;

    Opens opens(Road road) const { return road == Road::Creating ? creating : editing; }
    bool shownFor(Accounts::Account *account) const { return !available || available(account); }
};

// Every section, in the order the pages show them.
const QVector<SettingsSection> &settingsSections();

#endif
