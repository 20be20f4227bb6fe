#ifndef VELCREDENTIALDIALOG_H
#define VELCREDENTIALDIALOG_H

#include <mdialog.h>

class MTextEditVkb;

// Replaces the password of an existing account. The field shows a
// placeholder, never the password; the first touch clears it, and only a
// touched field saved counts as a change.
class VelCredentialDialog : public MDialog
{
    Q_OBJECT
public:
    VelCredentialDialog(const QString &displayName, const QString &username, QWidget *parent = nullptr);

    bool isPasswordChanged() const;
    // The typed password when it changed, else empty.
    QString password() const;

public Q_SLOTS:
    void saveClicked();
    void cancelClicked();
    void onPasswordTextEditFocused(Qt::FocusReason reason);
    void onPasswordTextEditFocused();

private:
    MTextEditVkb *m_password;
    bool m_passwordChanged = false;
};

#endif
