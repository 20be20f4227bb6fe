#include "velaccountsetupcontext.h"

#include "vellogging.h"

#include <mwidget.h>

#include <SignOn/Identity>
#include <SignOn/IdentityInfo>

VelAccountSetupContext::Credentials::Credentials()
    : info(new SignOn::IdentityInfo)
{
}

VelAccountSetupContext::Credentials::~Credentials()
{
    delete info;
}

VelAccountSetupContext::VelAccountSetupContext(Accounts::Account *account, AccountsUI::SetupType type,
                                               QObject *parent)
    : AccountsUI::AbstractAccountSetupContext(account, type, parent)
    , credentials(new Credentials)
    , excludedKeys({VelUtils::Key::Password, VelUtils::Key::GalEnabled})
{
}

VelAccountSetupContext::~VelAccountSetupContext() = default;

QWidget *VelAccountSetupContext::widget(QWidget *parent)
{
    return new MWidget(parent);
}

void VelAccountSetupContext::store()
{
    qCDebug(velConfig) << Q_FUNC_INFO;
    // Writing the account and its password comes with the storing work; until
    // then nothing may reach the database half done.
    qCWarning(velConfig) << Q_FUNC_INFO << "storing is not available yet";
    Q_EMIT error(AccountsUI::StoringError, QStringLiteral("storing is not available yet"));
}
