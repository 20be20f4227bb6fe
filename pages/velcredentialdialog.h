// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELCREDENTIALDIALOG_H
#define VELCREDENTIALDIALOG_H

#include <mdialog.h>

class MTextEditVkb;

// Replaces the password of an existing account. The field shows a
// placeholder, never the password; the first touch clears it, and only a
// touched field saved counts as a change.
//
// With checking on, Save does not close the dialog: it asks for a check with
// checkRequested(password) and shows the check's progress; whoever checks
// ends it with accept() (the password will do), showRefused() or
// setChecking(false). Cancel stays possible throughout.
class VelCredentialDialog : public MDialog
{
    Q_OBJECT
public:
    VelCredentialDialog(const QString &accountName, const QString &username, QWidget *parent = nullptr);

    // The button then says what it does: sign in.
    void setCheckBeforeSaving(bool check);
    void setChecking(bool checking);
    bool isChecking() const { return m_checking; }
    // The server refused the new password: said under the field, which
    // gets the focus back.
    void showRefused(const QString &message);

    bool isPasswordChanged() const;
    // The typed password when it changed, else empty.
    QString password() const;

Q_SIGNALS:
    void checkRequested(const QString &password);

public Q_SLOTS:
    void saveClicked();
    void cancelClicked();
    void onPasswordTextEditFocused(Qt::FocusReason reason);
    void onPasswordTextEditFocused();

private:
    bool isPasswordTyped() const;

    MTextEditVkb *m_password;
    class MLabel *m_message;
    class MProgressIndicator *m_progress;
    class MButton *m_save;
    bool m_passwordChanged = false;
    bool m_checkFirst = false;
    bool m_checking = false;
};

#endif
