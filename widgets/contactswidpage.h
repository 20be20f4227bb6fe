// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CONTACTSWIDPAGE_H
#define CONTACTSWIDPAGE_H

#include "unfoldablewidgetpage.h"

// The contacts section's row: an on/off switch for "sync/contacts", shown
// only where contacts may be synchronised with this account.
class ContactsWidPage : public UnfoldableWidgetPage
{
    Q_OBJECT
public:
    ContactsWidPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent = nullptr);

public Q_SLOTS:
    void updateAppearance() override;
};

#endif
