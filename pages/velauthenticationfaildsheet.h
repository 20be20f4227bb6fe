// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELAUTHENTICATIONFAILDSHEET_H
#define VELAUTHENTICATIONFAILDSHEET_H

#include <msheet.h>

class MTextEditVkb;
class VelAccountSetupContext;

// Lets the user correct user name, password and domain after the server
// refused them (or type the password a server wants when none was given). accepted() once the record holds the new values; canceled()
// when the user gives up.
class VelAuthenticationFaildSheet : public MSheet
{
    Q_OBJECT
public:
    explicit VelAuthenticationFaildSheet(VelAccountSetupContext &context);

Q_SIGNALS:
    void accepted();
    void canceled();

public Q_SLOTS:
    void usernameEditBoxChanged();
    void passwordEditBoxChanged();
    void domainEditBoxChanged();
    void onDone();

private:
    void makeHeader();
    void makeContent();
    VelAccountSetupContext &context;
    MTextEditVkb *usernameEdit;
    MTextEditVkb *passwordEdit;
    MTextEditVkb *domainEdit;
    class MLabel *reason;
    QString username;
    QString password;
    QString domain;
};

#endif
