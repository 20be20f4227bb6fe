// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELSERVICESELECTIONAPPPAGE_H
#define VELSERVICESELECTIONAPPPAGE_H

#include <mapplicationpage.h>


class ConnectionWidPage;
class MButton;
class SectionList;
class TitleWidget;
class VelAccountSetupContext;
class VelCheckCredentialsDialog;

// The last page of account creation: the services, the schedule, the
// additional settings and the connection. Done checks server and port,
// refuses an account that exists already, and runs the credentials check;
// a confirmed check is done().
class VelServiceSelectionAppPage : public MApplicationPage
{
    Q_OBJECT
public:
    explicit VelServiceSelectionAppPage(VelAccountSetupContext *setupContext);

    void createContent() override;
    bool sameAccountExists() const;
    ConnectionWidPage *connectionPanel() const { return m_connectionPanel; }
    VelCheckCredentialsDialog *checkCredentialsDialog() const { return m_checkCredentialsDialog; }
    // Off while the account is being stored: a second Done would start a
    // second store.
    void setDoneEnabled(bool enabled);

Q_SIGNALS:
    void backButtonClicked();
    void done();

public Q_SLOTS:
    virtual void updateAppearance();

private Q_SLOTS:
    void onDoneClicked();
    void onDone();

private:
    void writeDefaults();
    void showChild(MApplicationPage *page);

    MButton *m_doneButton = nullptr;
    bool m_doneEnabled = true;
    VelAccountSetupContext *m_setupContext;
    TitleWidget *m_titleWidget = nullptr;
    SectionList *m_sections = nullptr;
    ConnectionWidPage *m_connectionPanel = nullptr;
    VelCheckCredentialsDialog *m_checkCredentialsDialog = nullptr;
};

#endif
