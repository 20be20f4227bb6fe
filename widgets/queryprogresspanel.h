// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef QUERYPROGRESSPANEL_H
#define QUERYPROGRESSPANEL_H

#include <mwidget.h>

class ErrorPanel;
class MButton;
class MLabel;

// What a page shows while it works on the network: the service header, a
// spinner, what is going on in words, and Cancel; where the work failed,
// under the same header, the failure and what helps (ErrorPanel).
class QueryProgressPanel : public MWidget
{
    Q_OBJECT
public:
    // description: a second, smaller line; none when empty.
    QueryProgressPanel(const QString &query, const QString &description = QString(), QWidget *parent = nullptr);

    MButton *cancelButton() const { return m_cancel; }
    // What is happening now, as the work goes from step to step.
    void setDescription(const QString &description);
    // The failure in place of the spinner; its actions are the page's.
    ErrorPanel *failure() const { return m_failure; }
    void showFailure(const QString &heading, const QString &text, const QString &details);
    void showProgress();

private:
    MButton *m_cancel;
    MLabel *m_description = nullptr;
    QWidget *m_progress;
    ErrorPanel *m_failure;
};

#endif
