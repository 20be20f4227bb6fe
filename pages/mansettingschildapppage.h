// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MANSETTINGSCHILDAPPPAGE_H
#define MANSETTINGSCHILDAPPPAGE_H

#include <velsettings.h>

#include <mapplicationpage.h>

#include <QAbstractButton>

namespace Accounts {
class Account;
}


// A drill-down settings page around one panel: the settings title, and
// (most) Save and Cancel in the toolbar. Save copies the panel into the
// record and names the keys it wrote; Cancel is the page's back signal and
// writes nothing.
class ManSettingsChildAppPage : public MApplicationPage
{
    Q_OBJECT
public:
    ManSettingsChildAppPage(VelUtils::Settings *settings, Accounts::Account *account, const QString &title);

Q_SIGNALS:
    void saveSettingsClicked(const QStringList &keys);

protected:
    // Save (to `onSave`) and Cancel (the back signal) in the toolbar.
    template <typename Page>
    void addSaveAndCancel(Page *page, void (Page::*onSave)())
    {
        connect(addToolbarButton("qtn_comm::save", QStringLiteral("saveBtn")), &QAbstractButton::clicked, page,
                onSave);
        connect(addToolbarButton("qtn_comm::cancel", QStringLiteral("cancelButton")), &QAbstractButton::clicked,
                this, &MSceneWindow::backButtonClicked);
    }
    // Puts `value` into the record and names `key` in `keys` when it differs
    // from what the page showed (the record's, else the account's value):
    // Save stores what the user changed, nothing else.
    void setIfChanged(QStringList *keys, const QString &key, const QVariant &value);
    // Makes `panel` the page's content, re-read from the record each time
    // the page opens (not when a page it opened goes).
    void setPanel(class VelWidgetPage *panel, bool fitHeight);

    VelUtils::Settings *settings; // not owned
    Accounts::Account *account; // not owned

private:
    bool m_opening = true;
    QAbstractButton *addToolbarButton(const char *textId, const QString &objectName);
};

#endif
