// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mbasicsheetheader.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

// Puts two tool buttons at the ends of a row and binds each to a QAction, which supplies its text,
// icon and enabled state and is triggered by a tap. A button stays hidden until it is given an
// action.
MBasicSheetHeader::MBasicSheetHeader(QWidget *parent)
    : MWidget(parent)
    , m_negativeButton(new QToolButton(this))
    , m_positiveButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("mSheetHeader"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    m_negativeButton->setObjectName(QStringLiteral("mSheetNegativeButton"));
    m_positiveButton->setObjectName(QStringLiteral("mSheetPositiveButton"));
    m_negativeButton->setProperty("mToolbarAction", true);
    m_positiveButton->setProperty("mToolbarAction", true);
    m_negativeButton->hide();
    m_positiveButton->hide();
    layout->addWidget(m_negativeButton);
    // The stretch keeps the positive button at the right edge even while the negative one is
    // hidden.
    layout->addStretch(1);
    layout->addWidget(m_positiveButton);
}

void MBasicSheetHeader::setNegativeAction(QAction *action)
{
    m_negative = action;
    m_negativeButton->setDefaultAction(action);
    // A null action hides the button again.
    m_negativeButton->setVisible(action);
}

void MBasicSheetHeader::setPositiveAction(QAction *action)
{
    m_positive = action;
    m_positiveButton->setDefaultAction(action);
    m_positiveButton->setVisible(action);
}
