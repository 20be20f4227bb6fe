// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MANSETTINGSCHILDAPPPAGE_H
#define MANSETTINGSCHILDAPPPAGE_H

#include <settingschanges.h>
#include <velsettings.h>

#include <mapplicationpage.h>

class QAbstractButton;
class VelWidgetPage;
namespace Accounts {
class Account;
}

// A drill-down settings page around one panel: the title of the row that
// opens it, and Save and Cancel in the toolbar. Save hands the panel's
// changes to the owner, who applies or drops them (the page writes nothing);
// a panel that cannot be saved as it is says why instead. Cancel is the
// page's back signal.
class ManSettingsChildAppPage : public MApplicationPage
{
    Q_OBJECT
public:
    ManSettingsChildAppPage(const VelUtils::Settings *settings, Accounts::Account *account, const QString &title);

    VelWidgetPage *panel() const { return m_panel; }
    // Makes `panel` the page's content, re-read from the record each time
    // the page opens (not when a page it opened goes); `withSave`: Save and
    // Cancel in the toolbar.
    void setPanel(VelWidgetPage *panel, bool fitHeight, bool withSave = true);

Q_SIGNALS:
    void saveSettingsClicked(const VelUtils::SettingsChanges &changes);

public Q_SLOTS:
    virtual void onSaveClicked();

protected:
    const VelUtils::Settings *settings; // not owned
    Accounts::Account *account; // not owned

private:
    QAbstractButton *addToolbarButton(const char *textId, const QString &objectName);

    VelWidgetPage *m_panel = nullptr;
    bool m_opening = true;
};

#endif
