// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELPOLICYPAGE_H
#define VELPOLICYPAGE_H

#include <easpolicy.h>

#include <mapplicationpage.h>

class MButton;

// What an organisation's security policy asks of the device, in plain
// words, before the account goes on: Accept or Cancel. Demands the device
// does not enforce itself are said to be so (the server is then told they
// are only partly met).
class VelPolicyPage : public MApplicationPage
{
    Q_OBJECT
public:
    VelPolicyPage(const EasPolicy &policy, const QList<EasPolicy::Requirement> &unmet);

    void createContent() override;
    MButton *acceptButton() const { return m_accept; }
    MButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void accepted();
    void declined();

private:
    EasPolicy m_policy;
    QList<EasPolicy::Requirement> m_unmet;
    MButton *m_accept = nullptr;
    MButton *m_cancel = nullptr;
};

#endif
