// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MSHEET_H
#define MSHEET_H

#include "mscenewindow.h"

class QScrollArea;
class QVBoxLayout;

// A task laid over the whole window: a header with its actions and a
// central widget.
class MSheet : public MSceneWindow
{
    Q_OBJECT
public:
    explicit MSheet(QWidget *parent = nullptr);

    QWidget *headerWidget() const { return m_header; }
    // Both take ownership; the previous widget is deleted.
    void setHeaderWidget(QWidget *widget);
    QWidget *centralWidget() const { return m_central; }
    void setCentralWidget(QWidget *widget);
    bool isHeaderVisible() const;
    void setHeaderVisible(bool visible);

private:
    QVBoxLayout *m_layout;
    QScrollArea *m_scroll;
    QWidget *m_header = nullptr;
    QWidget *m_central = nullptr;
};

#endif
