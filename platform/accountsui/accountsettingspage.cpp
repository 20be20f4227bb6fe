#include "accountsettingspage.h"

#include "abstractaccountsetupcontext.h"
#include "mlabel.h"

#include <Accounts/Account>

#include <QVBoxLayout>

namespace AccountsUI {

AccountSettingsPage::AccountSettingsPage(AbstractAccountSetupContext *context, QWidget *parent)
    : MApplicationPage(parent)
    , m_context(context)
{
}

void AccountSettingsPage::createContent()
{
    auto *layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
    m_header = new MLabel(centralWidget());
    m_header->setObjectName(QStringLiteral("accountSettingsHeader"));
    m_header->setStyleName(QStringLiteral("CommonSubTitleInverted"));
    if (Accounts::Account *account = m_context ? m_context->account() : nullptr)
        m_header->setText(account->displayName());
    m_header->setVisible(!m_header->text().isEmpty());
    layout->addWidget(m_header);
}

void AccountSettingsPage::removeAccount()
{
    Accounts::Account *account = m_context ? m_context->account() : nullptr;
    if (!account)
        return;
    account->remove();
    account->syncAndBlock();
}

void AccountSettingsPage::enable(bool state)
{
    Accounts::Account *account = m_context ? m_context->account() : nullptr;
    if (!account)
        return;
    account->selectService();
    account->setEnabled(state);
}

} // namespace AccountsUI
