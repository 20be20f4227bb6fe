// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MAPPLICATIONPAGE_H
#define MAPPLICATIONPAGE_H

#include "mscenewindow.h"

class QScrollArea;

class MApplicationPageModel
{
public:
    enum PageEscapeMode { EscapeAuto, EscapeManualBack, EscapeCloseWindow };
    enum ComponentDisplayMode { Show, AutoHide, Hide };
};

// A full-window page: title, a central widget in a pannable area, toolbar
// actions (the page's QWidget actions) and a progress indicator, all shown by
// the window's header and toolbar while the page is current.
class MApplicationPage : public MSceneWindow
{
    Q_OBJECT
public:
    enum Component {
        NoComponent = 0,
        NavigationBar = 0x1,
        HomeButton = 0x2,
        EscapeButton = 0x4,
        AllComponents = NavigationBar | HomeButton | EscapeButton,
    };
    Q_DECLARE_FLAGS(Components, Component)

    explicit MApplicationPage(QWidget *parent = nullptr);

    // Builds the page's content; called once, right before the page first
    // appears.
    virtual void createContent() {}
    bool isContentCreated() const { return m_contentCreated; }

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    MWidget *centralWidget() const { return m_central; }
    // Takes ownership; the old central widget is deleted.
    void setCentralWidget(MWidget *widget);

    MApplicationPageModel::PageEscapeMode escapeMode() const { return m_escapeMode; }
    void setEscapeMode(MApplicationPageModel::PageEscapeMode mode) { m_escapeMode = mode; }

    void setComponentsDisplayMode(Components components, MApplicationPageModel::ComponentDisplayMode mode);
    MApplicationPageModel::ComponentDisplayMode componentDisplayMode(Component component) const;

    bool isProgressIndicatorVisible() const { return m_progressVisible; }
    void setProgressIndicatorVisible(bool visible);

    void setPannable(bool pannable);
    bool isPannable() const { return m_pannable; }

    // The back button of the window was pressed while this page was current.
    void handleBackButton();

Q_SIGNALS:
    void titleChanged(const QString &title);
    void actionsChanged();
    void decorationChanged();

protected:
    void prepareToAppear() override;
    void actionEvent(QActionEvent *event) override;

private:
    QString m_title;
    MWidget *m_central = nullptr;
    QScrollArea *m_scroll = nullptr;
    MApplicationPageModel::PageEscapeMode m_escapeMode = MApplicationPageModel::EscapeAuto;
    Components m_hidden;
    bool m_progressVisible = false;
    bool m_pannable = true;
    bool m_contentCreated = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MApplicationPage::Components)

#endif
