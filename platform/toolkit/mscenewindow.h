// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MSCENEWINDOW_H
#define MSCENEWINDOW_H

#include "mwidget.h"

class MApplicationWindow;
class MSceneManager;

// Something that appears on a window through its scene manager: a page, and
// later sheets and banners. Appearing and disappearing are announced by the
// four signals, in the order appearing, appeared, disappearing, disappeared.
class MSceneWindow : public MWidget
{
    Q_OBJECT
public:
    enum DeletionPolicy { KeepWhenDone, DestroyWhenDone, DestroyWhenDismissed };
    enum SceneWindowState { Disappeared, Appearing, Appeared, Disappearing };

    explicit MSceneWindow(QWidget *parent = nullptr);

    // Without a window the application's active window is used.
    void appear(MApplicationWindow *window = nullptr, DeletionPolicy policy = KeepWhenDone);
    void appear(MSceneManager *sceneManager, DeletionPolicy policy = KeepWhenDone);
    void disappear();

    DeletionPolicy deletionPolicy() const { return m_policy; }
    SceneWindowState sceneWindowState() const { return m_state; }
    MSceneManager *sceneManager() const { return m_manager; }

Q_SIGNALS:
    void appearing();
    void appeared();
    void disappearing();
    void disappeared();
    void backButtonClicked();

protected:
    // Called by the scene manager right before the first appearance steps.
    virtual void prepareToAppear() {}

private:
    friend class MSceneManager;
    void setState(SceneWindowState state);

    MSceneManager *m_manager = nullptr;
    DeletionPolicy m_policy = KeepWhenDone;
    SceneWindowState m_state = Disappeared;
};

#endif
