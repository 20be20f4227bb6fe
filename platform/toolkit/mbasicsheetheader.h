// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MBASICSHEETHEADER_H
#define MBASICSHEETHEADER_H

#include "mwidget.h"

#include <QPointer>

class QAction;
class QToolButton;

// The header of a sheet: the negative action (Cancel) on the left, the
// positive one (Done, Sign in) on the right.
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
