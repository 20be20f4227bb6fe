// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef AUTHWIDPAGE_H
#define AUTHWIDPAGE_H

#include "velwidgetpage.h"

class MTextEditVkb;

// The sign-in fields of account creation: e-mail address, user name,
// password and domain, each written into the record as it is typed. User
// name, password and domain are optional: without a user name the e-mail
// address signs in, and a server that wants a password it was not given is
// told to the user beside the password field.
class AuthWidPage : public VelWidgetPage
{
    Q_OBJECT
public:
    // One bit per field, set while the field is empty.
    enum EmptyField { PasswordEmpty = 1, EmailEmpty = 2, UsernameEmpty = 4, DomainEmpty = 8, AllEmpty = 15 };

    AuthWidPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent = nullptr);

    // The first input error, or empty when the input will do.
    QString inputError() const;
    // Whether any field holds text now: what fieldsNotEmpty() last said, for
    // whoever connects after the panel filled its fields.
    bool anyFieldFilled() const { return m_emptyFieldsMask != AllEmpty; }

    // Says under the password field that the server refused the sign-in (or
    // wants a password), and puts the focus there; the message stays until a field changes or
    // clearMessage().
    void showSignInRefused(const QString &message);
    void clearMessage();
    QString message() const;

Q_SIGNALS:
    void fieldsNotEmpty(bool notEmpty);

public Q_SLOTS:
    void updateAppearance() override;
    void usernameEditBoxChanged();
    void passwordEditBoxChanged();
    void domenEditBoxChanged();
    void emailEditBoxChanged();

private:
    void fieldChanged(MTextEditVkb *field, const QString &key, int bit);

    MTextEditVkb *m_password;
    MTextEditVkb *m_email;
    MTextEditVkb *m_domain;
    MTextEditVkb *m_username;
    class MLabel *m_message;
    int m_emptyFieldsMask = AllEmpty;
};

#endif
