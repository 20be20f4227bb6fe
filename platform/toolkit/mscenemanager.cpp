// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mscenemanager.h"

#include "mapplicationpage.h"
#include "mscenewindow.h"

#include <QEvent>
#include <QVariant>
#include <QStackedWidget>

// Shows one page at a time in a stack and lays other windows over it. A page that appears pushes
// the current one onto m_history, and closing the current page pops back to the latest one still
// alive. Windows that are not pages go to m_overlays, which placeOverlays() arranges again
// whenever one comes or goes or the host is resized. Both kinds end in finish(), which detaches
// the window and applies its deletion policy.
MSceneManager::MSceneManager(QStackedWidget *stack, QWidget *overlayHost, QObject *parent)
    : QObject(parent)
    , m_stack(stack)
    , m_overlayHost(overlayHost)
{
    m_overlayHost->installEventFilter(this);
}

void MSceneManager::appearSceneWindow(MSceneWindow *window)
{
    if (!window || window == m_current)
        return;
    window->m_manager = this;
    window->prepareToAppear();
    if (!qobject_cast<MApplicationPage *>(window)) {
        if (m_overlays.contains(window))
            return;
        window->setState(MSceneWindow::Appearing);
        showOverlay(window);
        window->setState(MSceneWindow::Appeared);
        return;
    }
    // A page is in the history at most once, and never while it is current. With history A, B and
    // current C, showing A leaves B, C.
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
    // Taken off the list first, so that placeOverlays() below closes the gap and can bring the
    // pages back into view.
    if (m_overlays.removeAll(window) > 0) {
        window->setState(MSceneWindow::Disappearing);
        finish(window);
        placeOverlays();
        return;
    }
    if (window != m_current) {
        // A page waiting in the history is dropped without touching the one on screen.
        if (m_history.removeAll(window) > 0) {
            window->setState(MSceneWindow::Disappearing);
            finish(window);
        }
        return;
    }

    window->setState(MSceneWindow::Disappearing);
    MSceneWindow *previous = nullptr;
    // Pages deleted meanwhile have left null pointers, which are skipped.
    while (!previous && !m_history.isEmpty())
        previous = m_history.takeLast();
    if (previous) {
        previous->setState(MSceneWindow::Appearing);
        // The previous page is shown before finish() removes this one; otherwise the stack would
        // pick a page of its own choosing in between.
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

void MSceneManager::showOverlay(MSceneWindow *window)
{
    window->setParent(m_overlayHost);
    // Lets a style sheet's background be painted on a plain widget subclass.
    window->setAttribute(Qt::WA_StyledBackground);
    m_overlays.append(window);
    placeOverlays();
    window->show();
    window->raise();
}

void MSceneManager::placeOverlays()
{
    // Stacked from the top of the window down, newest last.
    int y = 0;
    bool covered = false;
    for (const QPointer<MSceneWindow> &overlay : qAsConst(m_overlays)) {
        if (!overlay)
            continue;
        if (overlay->property("mFullWindow").toBool()) {
            overlay->setGeometry(m_overlayHost->rect());
            covered = true;
            continue;
        }
        // heightForWidth() is -1 for a window whose height does not depend on its width, and the
        // size hint serves instead. Overlays 48 and 60 high sit at 0 and 48.
        const int height = overlay->heightForWidth(m_overlayHost->width()) > 0
            ? overlay->heightForWidth(m_overlayHost->width())
            : overlay->sizeHint().height();
        overlay->setGeometry(0, y, m_overlayHost->width(), height);
        y += height;
    }
    // A page under a sheet is not showing: a screen reader must not find it.
    m_stack->setVisible(!covered);
    // This runs on every resize too, so the signal is sent only when the state flips.
    if (covered != m_covered) {
        m_covered = covered;
        Q_EMIT coveredChanged(covered);
    }
}

bool MSceneManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_overlayHost && event->type() == QEvent::Resize)
        placeOverlays();
    return QObject::eventFilter(watched, event);
}

void MSceneManager::finish(MSceneWindow *window)
{
    m_stack->removeWidget(window);
    // Removing a widget from the stack neither hides nor deletes it. For an overlay, which is not
    // in the stack, the removal does nothing.
    window->hide();
    window->m_manager = nullptr;
    window->setState(MSceneWindow::Disappeared);
    // Deletion waits for the event loop, so the window stays valid while its callers return.
    if (window->deletionPolicy() != MSceneWindow::KeepWhenDone)
        window->deleteLater();
}
