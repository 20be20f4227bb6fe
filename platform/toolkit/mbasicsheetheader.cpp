// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mbasicsheetheader.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

// Lays out two tool buttons behind a stretch and ties them to actions supplied by the caller. A
// button stays hidden until its setter receives an action, which then provides the text and
// handles the click.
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
    // An explicit hide keeps the button from appearing together with the bar when it has no
    // action.
    m_negativeButton->hide();
    m_positiveButton->hide();
    // As a page's toolbar: the main action first, then the way out.
    layout->addStretch(1);
    layout->addWidget(m_positiveButton);
    layout->addWidget(m_negativeButton);
}

void MBasicSheetHeader::setNegativeAction(QAction *action)
{
    m_negative = action;
    m_negativeButton->setDefaultAction(action);
    // The pointer converts to bool: passing null hides the button again.
    m_negativeButton->setVisible(action);
}

void MBasicSheetHeader::setPositiveAction(QAction *action)
{
    m_positive = action;
    m_positiveButton->setDefaultAction(action);
    m_positiveButton->setVisible(action);
}
