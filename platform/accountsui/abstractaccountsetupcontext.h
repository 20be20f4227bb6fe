// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ABSTRACTACCOUNTSETUPCONTEXT_H
#define ABSTRACTACCOUNTSETUPCONTEXT_H

#include "abstractsetupcontext.h"

namespace AccountsUI {

// The setup context of a whole account (rather than of one service).
class AbstractAccountSetupContext : public AbstractSetupContext
{
    Q_OBJECT
public:
    AbstractAccountSetupContext(Accounts::Account *account, SetupType type, QObject *parent = nullptr);

    // An account's context shows nothing of its own: an empty widget.
    QWidget *widget(QWidget *parent = nullptr) override;
    // What the last page of a setup says of the account besides that it was
    // added (the plug-in's summary of what it found); empty: nothing more.
    void setFinishedText(const QString &text) { m_finishedText = text; }
    QString finishedText() const { return m_finishedText; }

private:
    QString m_finishedText;
};

} // namespace AccountsUI

#endif
