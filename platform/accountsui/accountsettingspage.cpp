// SPDX-License-Identifier: LGPL-2.1-or-later
#include "accountsettingspage.h"

#include "abstractaccountsetupcontext.h"
#include "mbutton.h"
#include "mlabel.h"
#include "mmessagebox.h"
#include "providerpluginprocess.h"

#include <Accounts/Account>
#include <Accounts/Manager>
#include <SignOn/Identity>

#include <QAction>
#include <QLoggingCategory>
#include <QSet>
#include <QVBoxLayout>

// Runs the page of an existing account through two flows that can end the process, leaving and
// removal. Going back sets m_leaving and starts the context's store; its stored() signal leads to
// the database write, and the process quits once that succeeds. Removal asks first, gathers the
// credential ids, waits for an answer about each identity and then deletes the account itself.
// While m_leaving or m_removing is set, a back press is ignored, and m_removing also turns away a
// second removal.
Q_LOGGING_CATEGORY(accountsUiPage, "accountsui.page")

namespace AccountsUI {

namespace {

// Without a process object this does nothing, so the page itself never depends on one being there.
void endProcess()
{
    if (ProviderPluginProcess *process = ProviderPluginProcess::instance())
        process->quit();
}

} // namespace

AccountSettingsPage::AccountSettingsPage(AbstractAccountSetupContext *context, QWidget *parent)
    : MApplicationPage(parent)
    , m_context(context)
{
    // Connected even without a context; onBack() then returns at once, as the other entry points
    // do.
    connect(this, &MSceneWindow::backButtonClicked, this, &AccountSettingsPage::onBack);
    if (!m_context)
        return;
    // Only the store that leaving asked for ends the process: a plug-in may
    // store parts of the account while the page stays.
    connect(m_context, &AbstractSetupContext::stored, this, [this] {
        if (!m_leaving)
            return;
        saveOnLeaving();
    });
    connect(m_context, &AbstractSetupContext::error, this, [this] {
        if (!m_leaving)
            return;
        // Clearing the flag lets the next back press try the store again. The mark set below makes
        // the exit status tell of the lost changes if the window is closed before that.
        m_leaving = false;
        if (ProviderPluginProcess *process = ProviderPluginProcess::instance())
            process->setChangesUnstored(true);
    });
}

void AccountSettingsPage::setProviderTitle(const QString &title)
{
    // The label exists only after createContent(), so a title given earlier is dropped.
    if (!m_provider)
        return;
    m_provider->setText(title);
    showHeader();
}

void AccountSettingsPage::setAccountName(const QString &name)
{
    // Call this after createContent() has run: for a page with an account, that method replaces
    // any earlier name with the account's display name. The name is kept apart from the label
    // because askRemoval() puts it into its question.
    m_accountName = name;
    if (!m_header)
        return;
    m_header->setText(name);
    showHeader();
}

void AccountSettingsPage::showHeader()
{
    m_header->setVisible(!m_header->text().isEmpty());
    m_provider->setVisible(!m_provider->text().isEmpty());
    QWidget *header = m_header->parentWidget();
    // isVisibleTo() tells whether a label would show if the header did. isVisible() would be false
    // as long as the header is hidden or the page is off screen, and the header could then never
    // come back.
    header->setVisible(m_header->isVisibleTo(header) || m_provider->isVisibleTo(header));
}

void AccountSettingsPage::createContent()
{
    auto *layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
    Accounts::Account *account = m_context ? m_context->account() : nullptr;
    auto *header = new QWidget(centralWidget());
    header->setObjectName(QStringLiteral("accountSettingsFrameworkHeader"));
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(16, 8, 16, 8);
    headerLayout->setSpacing(0);
    m_header = new MLabel(header);
    m_header->setObjectName(QStringLiteral("accountSettingsHeader"));
    m_header->setStyleName(QStringLiteral("CommonTitleInverted"));
    auto *provider = m_provider = new MLabel(header);
    provider->setObjectName(QStringLiteral("accountSettingsProvider"));
    provider->setStyleName(QStringLiteral("CommonSubTitleInverted"));
    if (account) {
        m_accountName = account->displayName();
        m_header->setText(m_accountName);
        if (Accounts::Manager *manager = account->manager())
            provider->setText(manager->provider(account->providerName()).displayName());
    }
    headerLayout->addWidget(m_header);
    headerLayout->addWidget(provider);
    showHeader();
    layout->addWidget(header);

    m_deleteAction = new QAction(qtTrId("qtn_acc::delete_account"), this);
    m_deleteAction->setObjectName(QStringLiteral("deleteAccountAction"));
    m_deleteAction->setProperty("styleName", QStringLiteral("CommonDestructiveButtonInverted"));
    connect(m_deleteAction, &QAction::triggered, this, &AccountSettingsPage::askRemoval);
    addAction(m_deleteAction);
}

void AccountSettingsPage::onBack()
{
    if (!m_context || m_leaving || m_removing)
        return;
    // Set before store(), because a context may emit stored() or error() from inside that call and
    // both handlers ignore signals that come while the flag is unset.
    m_leaving = true;
    m_context->store();
}

void AccountSettingsPage::saveOnLeaving()
{
    // Asked of the context afresh, since a context may swap in another account object when it
    // retries a store. With no account there is nothing to write, which counts as saved.
    Accounts::Account *account = m_context->account();
    finishLeaving(!account || account->syncAndBlock());
}

void AccountSettingsPage::finishLeaving(bool saved)
{
    // Reset on failure too; otherwise onBack() would ignore every later back press.
    m_leaving = false;
    if (ProviderPluginProcess *process = ProviderPluginProcess::instance())
        process->setChangesUnstored(!saved);
    if (saved)
        endProcess();
}

void AccountSettingsPage::askRemoval()
{
    Accounts::Account *account = m_context ? m_context->account() : nullptr;
    if (!account || m_removing)
        return;
    auto *question = new MMessageBox(qtTrId("qtn_acc::delete_account"),
                                     qtTrId("qtn_acc::delete_account_query").arg(m_accountName),
                                     M::YesButton | M::NoButton);
    question->setObjectName(QStringLiteral("deleteAccountQuestion"));
    // Answered with what it does; Enter must not delete an account.
    question->button(M::YesButton)->setText(qtTrId("qtn_acc::delete_account"));
    question->button(M::YesButton)->setStyleName(QStringLiteral("CommonDestructiveButtonInverted"));
    question->button(M::NoButton)->setText(qtTrId("qtn_comm::cancel"));
    question->setDefaultButton(M::NoButton);
    // Time passes between question and answer, so removeAccount() checks the account and
    // m_removing again for itself.
    connect(question, &QDialog::accepted, this, &AccountSettingsPage::removeAccount);
    question->appear(MDialog::DestroyWhenDone);
}

void AccountSettingsPage::enable(bool state)
{
    Accounts::Account *account = m_context ? m_context->account() : nullptr;
    if (!account)
        return;
    const Accounts::Service selected = account->selectedService();
    // With no argument this selects the global scope. setEnabled() acts on the selected scope, so
    // without this line it could switch a single service instead of the account.
    account->selectService();
    account->setEnabled(state);
    account->selectService(selected);
}

void AccountSettingsPage::removeAccount()
{
    Accounts::Account *account = m_context ? m_context->account() : nullptr;
    if (!account || m_removing)
        return;
    // Stays set until the database refuses the removal, so neither a back press nor a second
    // confirmation can interfere while identities are being removed.
    m_removing = true;
    setProgressIndicatorVisible(true);
    // The identities the account refers to, in any of its scopes.
    QSet<quint32> ids;
    const Accounts::Service selected = account->selectedService();
    account->selectService();
    ids << account->credentialsId();
    for (const Accounts::Service &service : account->services()) {
        account->selectService(service);
        // Services often share the account's identity, and the set keeps such an id once. A global
        // id of 7, one service with 7 and one without any give {7, 0}.
        ids << quint32(account->valueAsUInt64(QStringLiteral("CredentialsId")));
    }
    account->selectService(selected);
    // 0 stands for a scope without credentials, not for an identity; the example above leaves just
    // 7 to remove.
    ids.remove(0);
    removeIdentities(ids.values());
}

void AccountSettingsPage::removeIdentities(const QList<quint32> &ids)
{
    // No answer would ever arrive for an empty list, so the removal has to go on from here.
    if (ids.isEmpty()) {
        finishRemoval();
        return;
    }
    // The full count is set before the first remove(), so an early answer cannot bring it to zero
    // while other identities are still waiting for their turn. With two identities it goes 2, 1,
    // 0, and the last answer calls finishRemoval().
    m_pendingIdentities = ids.size();
    for (quint32 id : ids) {
        SignOn::Identity *identity = SignOn::Identity::existingIdentity(id, this);
        // Either answer settles it: an identity already gone is no reason to
        // keep the account.
        auto settle = [this, identity, id](bool removed) {
            // Disconnecting first means an identity that reports twice is counted once. It is
            // deleted later because this code runs inside one of its own signals.
            identity->disconnect(this);
            identity->deleteLater();
            if (!removed)
                qCWarning(accountsUiPage) << "identity" << id << "was not removed from the credentials store";
            if (--m_pendingIdentities == 0)
                finishRemoval();
        };
        connect(identity, &SignOn::Identity::removed, this, [settle] { settle(true); });
        connect(identity, &SignOn::Identity::error, this, [settle] { settle(false); });
        identity->remove();
    }
}

void AccountSettingsPage::finishRemoval()
{
    Accounts::Account *account = m_context->account();
    // This only marks the account for deletion; the syncAndBlock() below carries it out in the
    // database.
    account->remove();
    setProgressIndicatorVisible(false);
    if (!account->syncAndBlock()) {
        // Kept, and still shown: the user may try again.
        qCWarning(accountsUiPage) << "the accounts database refused to remove account" << account->id();
        m_removing = false;
        return;
    }
    // Sent only after the database took the removal, and before the process is told to quit, so
    // that receivers still get to act on it.
    Q_EMIT accountRemoved();
    endProcess();
}

} // namespace AccountsUI
