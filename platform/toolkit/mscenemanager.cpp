#include "mscenemanager.h"

#include "mscenewindow.h"

#include <QStackedWidget>

MSceneManager::MSceneManager(QStackedWidget *stack, QObject *parent)
    : QObject(parent)
    , m_stack(stack)
{
}

void MSceneManager::appearSceneWindow(MSceneWindow *window)
{
    if (!window || window == m_current)
        return;
    window->m_manager = this;
    window->prepareToAppear();
    m_history.removeAll(window);
    if (m_current)
        m_history.append(m_current);
    window->setState(MSceneWindow::Appearing);
    show(window);
    window->setState(MSceneWindow::Appeared);
}

void MSceneManager::disappearSceneWindow(MSceneWindow *window)
{
    if (!window)
        return;
    if (window != m_current) {
        if (m_history.removeAll(window) > 0) {
            window->setState(MSceneWindow::Disappearing);
            finish(window);
        }
        return;
    }

    window->setState(MSceneWindow::Disappearing);
    MSceneWindow *previous = nullptr;
    while (!previous && !m_history.isEmpty())
        previous = m_history.takeLast();
    if (previous) {
        previous->setState(MSceneWindow::Appearing);
        show(previous);
        previous->setState(MSceneWindow::Appeared);
    } else {
        m_current = nullptr;
        Q_EMIT currentPageChanged(nullptr);
    }
    finish(window);
}

QList<MSceneWindow *> MSceneManager::pageHistory() const
{
    QList<MSceneWindow *> pages;
    for (const QPointer<MSceneWindow> &page : m_history) {
        if (page)
            pages.append(page);
    }
    return pages;
}

void MSceneManager::setPageHistory(const QList<MSceneWindow *> &history)
{
    m_history.clear();
    for (MSceneWindow *page : history) {
        if (!page || page == m_current)
            continue;
        page->m_manager = this;
        if (m_stack->indexOf(page) < 0)
            m_stack->addWidget(page);
        m_history.append(page);
    }
}

void MSceneManager::show(MSceneWindow *window)
{
    if (m_stack->indexOf(window) < 0)
        m_stack->addWidget(window);
    m_stack->setCurrentWidget(window);
    m_current = window;
    Q_EMIT currentPageChanged(window);
}

void MSceneManager::finish(MSceneWindow *window)
{
    m_stack->removeWidget(window);
    window->hide();
    window->m_manager = nullptr;
    window->setState(MSceneWindow::Disappeared);
    if (window->deletionPolicy() != MSceneWindow::KeepWhenDone)
        window->deleteLater();
}
