// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACCOUNTSETTINGSPAGE_H
#define ACCOUNTSETTINGSPAGE_H

#include "mapplicationpage.h"

class MLabel;
class MMessageBox;
class QAction;

namespace AccountsUI {

class AbstractAccountSetupContext;

// The framework's page for an existing account. Its own content is a header
// with the account's name and provider; plug-ins add theirs below in
// createContent(). Going back stores the changes through the context, writes
// the account and ends the process once both are done (a store or write that
// fails leaves the page as it is). Its "Delete account" action asks first, then removes the
// account and its credentials.
class AccountSettingsPage : public MApplicationPage
{
    Q_OBJECT
public:
    explicit AccountSettingsPage(AbstractAccountSetupContext *context, QWidget *parent = nullptr);

    void createContent() override;
    AbstractAccountSetupContext *setupContext() const { return m_context; }
    QAction *deleteAction() const { return m_deleteAction; }

public Q_SLOTS:
    // Removes the account from the accounts database and the identities it
    // refers to from the credentials store, then ends the process.
    void removeAccount();
    // Enables or disables the whole account (global scope), written with the
    // account's next save; the selected service stays as it was.
    void enable(bool state);

Q_SIGNALS:
    // The account and its credentials are gone.
    void accountRemoved();

protected:
    // The line under the framework's header: the provider's name from its
    // file until the plug-in gives it in the user's language.
    void setProviderTitle(const QString &title);
    // How the header and the delete question name the account: its display
    // name until the plug-in gives a better one (the address).
    void setAccountName(const QString &name);
    // Writes the account once the context stored it on leaving, then calls
    // finishLeaving(). By default at once.
    virtual void saveOnLeaving();
    // Ends the process when `saved`; otherwise the page stays (the plug-in
    // says why), and should the process end anyway, its exit status says the
    // changes were not stored.
    void finishLeaving(bool saved);

private:
    // The header and its lines, each only with a text.
    void showHeader();
    void onBack();
    void askRemoval();
    void removeIdentities(const QList<quint32> &ids);
    void finishRemoval();

    AbstractAccountSetupContext *m_context;
    MLabel *m_header = nullptr;
    MLabel *m_provider = nullptr;
    QString m_accountName;
    QAction *m_deleteAction = nullptr;
    bool m_leaving = false;
    bool m_removing = false;
    int m_pendingIdentities = 0;
};

} // namespace AccountsUI

#endif
