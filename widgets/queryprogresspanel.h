// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef QUERYPROGRESSPANEL_H
#define QUERYPROGRESSPANEL_H

#include <mwidget.h>

class MButton;
class MLabel;

// What a page shows while it works on the network: the service header, a
// spinner, what is going on in words, and Cancel.
class QueryProgressPanel : public MWidget
{
    Q_OBJECT
public:
    // description: a second, smaller line; none when empty.
    QueryProgressPanel(const QString &query, const QString &description = QString(), QWidget *parent = nullptr);

    MButton *cancelButton() const { return m_cancel; }
    // What is happening now, as the work goes from step to step.
    void setDescription(const QString &description);

private:
    MButton *m_cancel;
    MLabel *m_description = nullptr;
};

#endif
