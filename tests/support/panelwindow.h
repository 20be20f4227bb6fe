// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef PANELWINDOW_H
#define PANELWINDOW_H

#include <mapplicationpage.h>
#include <mapplicationwindow.h>
#include <mwidget.h>

#include <QVBoxLayout>

#include <memory>

// A handset-sized window showing one panel on a page, at the top of the
// page's content with the room below it empty, as the settings pages stack
// their panels.
class PanelWindow
{
public:
    PanelWindow(QWidget *panel, const QString &title)
        : m_window(std::make_unique<MApplicationWindow>())
        , m_page(new MApplicationPage)
    {
        auto *content = new MWidget;
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(panel);
        layout->addStretch();
        m_page->setTitle(title);
        m_page->setCentralWidget(content);
        m_window->show();
        m_page->appear(m_window.get());
    }

    MApplicationWindow *window() const { return m_window.get(); }

private:
    std::unique_ptr<MApplicationWindow> m_window;
    MApplicationPage *m_page; // the window's
};

#endif
