// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mscenewindow.h"

#include "mapplication.h"
#include "mapplicationwindow.h"
#include "mscenemanager.h"

// Appearing and disappearing are handed to a scene manager, which calls setState back to record
// each stage and emit its signal.
MSceneWindow::MSceneWindow(QWidget *parent)
    : MWidget(parent)
{
}

void MSceneWindow::appear(MApplicationWindow *window, DeletionPolicy policy)
{
    if (!window)
        window = MApplication::activeWindow();
    if (!window) {
        qWarning("MSceneWindow::appear: no application window to appear on");
        return;
    }
    appear(window->sceneManager(), policy);
}

void MSceneWindow::appear(MSceneManager *sceneManager, DeletionPolicy policy)
{
    // Stored first, since the manager reads it when the window is finished.
    m_policy = policy;
    sceneManager->appearSceneWindow(this);
}

void MSceneWindow::disappear()
{
    // The manager is set only between appearing and disappearing, so otherwise this does nothing.
    if (m_manager)
        m_manager->disappearSceneWindow(this);
}

void MSceneWindow::setState(SceneWindowState state)
{
    // Stored before emitting, so slots read the new state.
    m_state = state;
    switch (state) {
    case Appearing: Q_EMIT appearing(); break;
    case Appeared: Q_EMIT appeared(); break;
    case Disappearing: Q_EMIT disappearing(); break;
    case Disappeared: Q_EMIT disappeared(); break;
    }
}
