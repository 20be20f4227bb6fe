// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mapplicationpage.h"

#include <QScrollArea>
#include <QVBoxLayout>

// Puts the page's central widget in a scroll area that moves only vertically, and keeps the state
// that the window shows around it. Changes of title, hidden components, progress and actions are
// announced by signals, and the listener reads the new state back through the getters. Content
// comes late: the constructor installs an empty MWidget, and prepareToAppear() runs
// createContent() the first time.
MApplicationPage::MApplicationPage(QWidget *parent)
    : MSceneWindow(parent)
    , m_scroll(new QScrollArea(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setObjectName(QStringLiteral("mPageScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_scroll);
    setCentralWidget(new MWidget);
}

void MApplicationPage::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    setAccessibleName(title); // a screen reader names the page by its title
    Q_EMIT titleChanged(title);
}

void MApplicationPage::setCentralWidget(MWidget *widget)
{
    if (!widget || widget == m_central)
        return;
    // Must come before setWidget(), which deletes the widget still installed. On the first call
    // this yields null, and deleting null does nothing.
    QWidget *old = m_scroll->takeWidget();
    m_central = widget;
    m_central->setObjectName(m_central->objectName().isEmpty() ? QStringLiteral("mPageViewport")
                                                               : m_central->objectName());
    // As wide as the window whatever its content asks for: a page scrolls up
    // and down, never sideways, so long texts must wrap or shrink instead.
    QSizePolicy policy = m_central->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    m_central->setSizePolicy(policy);
    m_scroll->setWidget(m_central);
    delete old; // taken out of the scroll area, owned by nobody else
}

void MApplicationPage::setComponentsDisplayMode(Components components,
                                                MApplicationPageModel::ComponentDisplayMode mode)
{
    // Only Hide is recorded, so AutoHide reads back as Show. With NavigationBar and EscapeButton
    // hidden (0x5), showing NavigationBar leaves 0x4.
    if (mode == MApplicationPageModel::Hide)
        m_hidden |= components;
    else
        m_hidden &= ~components;
    Q_EMIT decorationChanged();
}

MApplicationPageModel::ComponentDisplayMode MApplicationPage::componentDisplayMode(Component component) const
{
    return m_hidden.testFlag(component) ? MApplicationPageModel::Hide : MApplicationPageModel::Show;
}

void MApplicationPage::setProgressIndicatorVisible(bool visible)
{
    if (visible == m_progressVisible)
        return;
    m_progressVisible = visible;
    Q_EMIT decorationChanged();
}

void MApplicationPage::setPannable(bool pannable)
{
    m_pannable = pannable;
    m_scroll->setVerticalScrollBarPolicy(pannable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void MApplicationPage::handleBackButton()
{
    // Emitted before the escape mode is read, so a directly connected slot can still change what
    // follows. With EscapeManualBack the signal is the only effect.
    Q_EMIT backButtonClicked();
    if (m_escapeMode == MApplicationPageModel::EscapeAuto)
        disappear();
    else if (m_escapeMode == MApplicationPageModel::EscapeCloseWindow)
        window()->close();
}

void MApplicationPage::prepareToAppear()
{
    if (m_contentCreated)
        return;
    // Set before the call, so that a nested prepareToAppear() cannot build the content twice.
    m_contentCreated = true;
    createContent();
}

void MApplicationPage::actionEvent(QActionEvent *event)
{
    MSceneWindow::actionEvent(event);
    Q_EMIT actionsChanged();
}
