// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ERRORPANEL_H
#define ERRORPANEL_H

#include <mwidget.h>

class MButton;
class MLabel;
class MLinearLayoutPolicy;

// What a page shows where its work failed, in place of its progress: a
// warning icon, a heading, what to do next in plain words, the technical
// details (status codes, the server's words, ids) folded away behind
// "Show details", and the actions that help, the main one first and full
// width. The texts come and go with each failure; the actions stay.
class ErrorPanel : public MWidget
{
    Q_OBJECT
public:
    explicit ErrorPanel(QWidget *parent = nullptr);

    // Shows the failure; the details fold up again. No details: no disclosure.
    void showError(const QString &heading, const QString &text, const QString &details = QString());
    // An action under the texts, named `objectName`; the first added is the
    // page's main action.
    MButton *addAction(const QString &label, const QString &objectName);

    QString heading() const;
    QString text() const;
    QString details() const;
    bool detailsShown() const;

private:
    void setDetailsShown(bool shown);

    MLinearLayoutPolicy *m_policy;
    MLinearLayoutPolicy *m_actionList = nullptr;
    MLabel *m_heading;
    MLabel *m_text;
    MButton *m_detailsToggle;
    MLabel *m_details;
    QString m_detailsText;
    int m_actions = 0;
};

#endif
