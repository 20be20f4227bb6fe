// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MAPPLICATIONWINDOW_H
#define MAPPLICATIONWINDOW_H

#include <QPointer>
#include <QWidget>

class MApplicationPage;
class MSceneManager;
class MSceneWindow;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolButton;
class QHBoxLayout;

// The application's phone-shaped window: a header with the back button, the
// current page's title and its progress indicator, the page itself, and a
// toolbar with the page's actions.
class MApplicationWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PortraitWidth = 480;
    static constexpr int PortraitHeight = 854;

    explicit MApplicationWindow(QWidget *parent = nullptr);
    ~MApplicationWindow() override;

    MSceneManager *sceneManager() const { return m_sceneManager; }
    MApplicationPage *currentPage() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void onCurrentPageChanged(MSceneWindow *page);
    void updateDecoration();
    void updateActions();

    MSceneManager *m_sceneManager;
    QWidget *m_header;
    QToolButton *m_back;
    QLabel *m_title;
    QProgressBar *m_progress;
    QStackedWidget *m_stack;
    QWidget *m_toolbar;
    QHBoxLayout *m_toolbarLayout;
    QPointer<MApplicationPage> m_page;
};

#endif
