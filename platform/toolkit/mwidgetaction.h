// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MWIDGETACTION_H
#define MWIDGETACTION_H

#include <QWidgetAction>

// A page action shown as a widget of the page's own (a toolbar button with
// its style and object name) rather than as a plain tool button.
class MWidgetAction : public QWidgetAction
{
    Q_OBJECT
public:
    explicit MWidgetAction(QObject *parent = nullptr);

    // Takes ownership of `widget`.
    void setWidget(QWidget *widget) { setDefaultWidget(widget); }
    QWidget *widget() const { return defaultWidget(); }
};

#endif
