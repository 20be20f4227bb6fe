// SPDX-License-Identifier: LGPL-2.1-or-later
#include "msheet.h"

#include <QScrollArea>
#include <QVariant>
#include <QVBoxLayout>

// Stacks an optional header above a scroll area that takes the remaining height and holds the
// central widget. Replacing either widget deletes the old one immediately.
MSheet::MSheet(QWidget *parent)
    : MSceneWindow(parent)
    , m_layout(new QVBoxLayout(this))
    , m_scroll(new QScrollArea(this))
{
    setProperty("mFullWindow", true); // the scene manager lays it over the whole window
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_scroll->setObjectName(QStringLiteral("mPageScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_layout->addWidget(m_scroll, 1);
}

void MSheet::setHeaderWidget(QWidget *widget)
{
    delete m_header;
    m_header = widget;
    // The actions sit at the bottom, where every page has its own.
    if (widget)
        m_layout->addWidget(widget);
}

void MSheet::setCentralWidget(QWidget *widget)
{
    // takeWidget hands ownership back, so the old widget must be deleted here.
    QWidget *old = m_scroll->takeWidget();
    delete old;
    m_central = widget;
    if (widget)
        m_scroll->setWidget(widget);
}

bool MSheet::isHeaderVisible() const
{
    // Reads the header's own flag, so a sheet that is off screen does not by itself make its
    // header count as hidden.
    return m_header && !m_header->isHidden();
}

void MSheet::setHeaderVisible(bool visible)
{
    if (m_header)
        m_header->setVisible(visible);
}
