#ifndef ACCOUNTSETTINGSPAGE_H
#define ACCOUNTSETTINGSPAGE_H

#include "mapplicationpage.h"

class MLabel;

namespace AccountsUI {

class AbstractAccountSetupContext;

// The framework's page for an existing account. Its own content is a header
// with the account's name; plug-ins add theirs below in createContent().
class AccountSettingsPage : public MApplicationPage
{
    Q_OBJECT
public:
    explicit AccountSettingsPage(AbstractAccountSetupContext *context, QWidget *parent = nullptr);

    void createContent() override;
    AbstractAccountSetupContext *setupContext() const { return m_context; }

public Q_SLOTS:
    // Removes the account from the accounts database.
    void removeAccount();
    // Enables or disables the whole account (global scope).
    void enable(bool state);

private:
    AbstractAccountSetupContext *m_context;
    MLabel *m_header = nullptr;
};

} // namespace AccountsUI

#endif
