// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MSCENEMANAGER_H
#define MSCENEMANAGER_H

#include <QList>
#include <QObject>
#include <QPointer>

class MSceneWindow;
class QStackedWidget;

// Keeps the pages of one window: the current one and the history of pages
// below it (oldest first), which the back button returns through.
class MSceneManager : public QObject
{
    Q_OBJECT
public:
    // Pages go into `stack`; other scene windows (banners) are laid over `overlayHost`.
    MSceneManager(QStackedWidget *stack, QWidget *overlayHost, QObject *parent = nullptr);

    void appearSceneWindow(MSceneWindow *window);
    void disappearSceneWindow(MSceneWindow *window);

    MSceneWindow *currentPage() const { return m_current; }
    QList<MSceneWindow *> pageHistory() const;
    // Replaces the pages below the current one; they stay hidden until the
    // user goes back to them.
    void setPageHistory(const QList<MSceneWindow *> &history);

    // A sheet covers the whole window: the page and the window's bars are
    // not showing.
    bool isCovered() const { return m_covered; }

Q_SIGNALS:
    void currentPageChanged(MSceneWindow *page);
    void coveredChanged(bool covered);

private:
    void show(MSceneWindow *window);
    void finish(MSceneWindow *window);

    void showOverlay(MSceneWindow *window);
    void placeOverlays();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QStackedWidget *m_stack;
    bool m_covered = false;
    QWidget *m_overlayHost;
    QList<QPointer<MSceneWindow>> m_overlays;
    QPointer<MSceneWindow> m_current;
    QList<QPointer<MSceneWindow>> m_history;
};

#endif
