#ifndef VELACCOUNTSETUPCONTEXT_H
#define VELACCOUNTSETUPCONTEXT_H

#include "velsettings.h"

#include <abstractaccountsetupcontext.h>

#include <QScopedPointer>
#include <QStringList>

namespace SignOn {
class Identity;
class IdentityInfo;
} // namespace SignOn

// The provider's setup context: owns the settings record that every page
// fills, and alone writes the account and its password.
class VelAccountSetupContext : public AccountsUI::AbstractAccountSetupContext
{
    Q_OBJECT
public:
    VelAccountSetupContext(Accounts::Account *account, AccountsUI::SetupType type, QObject *parent = nullptr);
    ~VelAccountSetupContext() override;

    QWidget *widget(QWidget *parent = nullptr) override;

    // The SSO data of the account: the description is owned, the identity is
    // set when storing and released with deleteLater().
    struct Credentials
    {
        Credentials();
        ~Credentials();
        SignOn::IdentityInfo *info;
        SignOn::Identity *identity = nullptr;
    };

    QScopedPointer<Credentials> credentials;
    VelUtils::Settings settings;
    // Keys the generic copy never writes into the mail service.
    const QStringList excludedKeys;

public Q_SLOTS:
    void store() override;
};

#endif
