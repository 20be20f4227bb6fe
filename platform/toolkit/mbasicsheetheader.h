// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MBASICSHEETHEADER_H
#define MBASICSHEETHEADER_H

#include "mwidget.h"

#include <QPointer>

class QAction;
class QToolButton;

// The action bar of a sheet, at its bottom as a page's toolbar: the positive
// action (Done, Sign in), then the negative one (Cancel), at the trailing end.
class MBasicSheetHeader : public MWidget
{
    Q_OBJECT
public:
    explicit MBasicSheetHeader(QWidget *parent = nullptr);

    QAction *negativeAction() const { return m_negative; }
    void setNegativeAction(QAction *action);
    QAction *positiveAction() const { return m_positive; }
    void setPositiveAction(QAction *action);

private:
    QToolButton *m_negativeButton;
    QToolButton *m_positiveButton;
    QPointer<QAction> m_negative;
    QPointer<QAction> m_positive;
};

#endif
