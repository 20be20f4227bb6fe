// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mapplicationwindow.h"

#include "mapplication.h"
#include "mapplicationpage.h"
#include "mscenemanager.h"
#include "mtheme.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QShortcut>
#include <QToolButton>
#include <QWidgetAction>
#include <QVBoxLayout>

// Builds a column of header, progress bar, page stack and toolbar, and keeps it in step with the
// current page. The scene manager reports page changes to onCurrentPageChanged(), which moves the
// signal connections to the new page. After that the page's own signals lead to updateDecoration()
// for the header and updateActions() for the toolbar, and a change in covering runs both. The two
// functions recompute their part from m_page and the scene manager, so they can be called
// repeatedly and also while there is no page.
MApplicationWindow::MApplicationWindow(QWidget *parent)
    : QWidget(parent)
    , m_header(new QWidget(this))
    , m_back(new QToolButton(m_header))
    , m_title(new QLabel(m_header))
    , m_progress(new QProgressBar(this))
    , m_stack(new QStackedWidget(this))
    , m_toolbar(new QWidget(this))
    , m_toolbarLayout(new QHBoxLayout(m_toolbar))
{
    MTheme::ensureLoaded();
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("mApplicationWindow"));
    resize(PortraitWidth, PortraitHeight);

    m_header->setObjectName(QStringLiteral("mHeader"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_back->setObjectName(QStringLiteral("mBackButton"));
    m_back->setText(QStringLiteral("\u2039"));
    //% "Back"
    m_back->setAccessibleName(qtTrId("qtn_comm::back"));
    // Escape goes back, as the button does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // A click on an invisible button would still emit clicked, so the shortcut checks first.
    // isVisible() is also false when the header around the button is hidden, so Escape does
    // nothing on a page without navigation.
    connect(escape, &QShortcut::activated, m_back, [this] {
        if (m_back->isVisible() && m_back->isEnabled())
            m_back->click();
    });
    m_title->setObjectName(QStringLiteral("mTitle"));
    m_title->setWordWrap(true);
    m_title->setIndent(0); // the padding alone sets it on the page's edge
    auto *headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(4, 0, 4, 0);
    headerLayout->addWidget(m_back);
    headerLayout->addWidget(m_title, 1);

    m_progress->setObjectName(QStringLiteral("mHeaderProgress"));
    m_progress->setRange(0, 0); // busy
    m_progress->setTextVisible(false);
    //% "Working"
    m_progress->setAccessibleName(qtTrId("qtn_comm::working"));
    m_progress->hide();

    m_stack->setObjectName(QStringLiteral("mStack"));
    m_toolbar->setObjectName(QStringLiteral("mToolbar"));
    m_toolbar->setAttribute(Qt::WA_StyledBackground);
    m_toolbarLayout->setContentsMargins(8, 0, 8, 0);
    m_toolbar->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_progress);
    // The stretch of 1 gives the page the height that the other rows leave over.
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_toolbar);

    // The header declares m_sceneManager without an initial value, so it has to be set before the
    // connections and update functions below can use it.
    m_sceneManager = new MSceneManager(m_stack, this, this);
    connect(m_sceneManager, &MSceneManager::currentPageChanged, this, &MApplicationWindow::onCurrentPageChanged);
    connect(m_sceneManager, &MSceneManager::coveredChanged, this, [this] {
        updateDecoration();
        updateActions();
    });
    // The page decides what going back means; the window does not touch the page history here.
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_page)
            m_page->handleBackButton();
    });

    // Registered before the window is first activated, so that an MDialog created without a parent
    // already finds it.
    MApplication::setActiveWindow(this);
    updateDecoration();
}

MApplicationWindow::~MApplicationWindow()
{
    // Another window may have become the active one since; its registration must stay.
    if (MApplication::activeWindow() == this)
        MApplication::setActiveWindow(nullptr);
}

MApplicationPage *MApplicationWindow::currentPage() const
{
    return m_page;
}

void MApplicationWindow::changeEvent(QEvent *event)
{
    // This event comes on losing activation as well. Testing isActiveWindow() keeps this window
    // registered when the focus goes to a dialog or to another application.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        MApplication::setActiveWindow(this);
    QWidget::changeEvent(event);
}

void MApplicationWindow::onCurrentPageChanged(MSceneWindow *window)
{
    // Without this, a page that was left would still trigger updates, and a page shown a second
    // time would be connected twice.
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    // Null when the window is null or not an application page; the updates below then clear the
    // title and empty the toolbar.
    m_page = qobject_cast<MApplicationPage *>(window);
    if (m_page) {
        connect(m_page, &MApplicationPage::titleChanged, this, &MApplicationWindow::updateDecoration);
        connect(m_page, &MApplicationPage::decorationChanged, this, &MApplicationWindow::updateDecoration);
        connect(m_page, &MApplicationPage::actionsChanged, this, &MApplicationWindow::updateActions);
    }
    updateDecoration();
    updateActions();
}

void MApplicationWindow::updateDecoration()
{
    // The order of the tests matters: m_page is null until a first page arrives, and must be
    // checked before it is used.
    const bool navigation = m_page && !m_sceneManager->isCovered()
        && m_page->componentDisplayMode(MApplicationPage::NavigationBar) != MApplicationPageModel::Hide;
    m_header->setVisible(navigation);
    m_title->setText(m_page ? m_page->title() : QString());
    // The title is set even when the header is hidden, so the window title still follows the page.
    setWindowTitle(m_title->text());
    // A first page with an empty history and EscapeAuto gets no back button. The same page with
    // another escape mode does, as it handles the click itself.
    const bool canGoBack = m_page && (!m_sceneManager->pageHistory().isEmpty()
                                      || m_page->escapeMode() != MApplicationPageModel::EscapeAuto);
    // canGoBack is true only with a page, which makes the call on m_page valid.
    m_back->setVisible(canGoBack
                       && m_page->componentDisplayMode(MApplicationPage::EscapeButton) != MApplicationPageModel::Hide);
    // The bar lies outside the header, so it can show on a page whose header is hidden or covered.
    m_progress->setVisible(m_page && m_page->isProgressIndicatorVisible());
}

void MApplicationWindow::updateActions()
{
    // takeAt() removes the layout item but leaves its widget a child of the toolbar, so widget and
    // item are dealt with separately. The stretch item has no widget and is just deleted.
    while (QLayoutItem *item = m_toolbarLayout->takeAt(0)) {
        QWidget *widget = item->widget();
        // A widget action's widget is the page's: handed back, not deleted.
        if (widget && widget->property("mWidgetAction").isValid()) {
            auto *owner = qobject_cast<QWidgetAction *>(widget->property("mWidgetAction").value<QObject *>());
            if (owner)
                owner->releaseWidget(widget);
        } else if (widget) {
            widget->hide(); // gone from the toolbar now, not when deleted
            // Deletion is deferred because the click of this very button may have led here through
            // its action.
            widget->deleteLater();
        }
        delete item;
    }
    const QList<QAction *> actions = m_page ? m_page->actions() : QList<QAction *>();
    m_toolbarLayout->addStretch(1);
    for (QAction *action : actions) {
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            // Null when the action has no widget to give, for instance because its default widget
            // is in use elsewhere; the action then gets an ordinary button below.
            if (QWidget *widget = widgetAction->requestWidget(m_toolbar)) {
                // Marks the widget for the clearing loop above, which needs the action to hand the
                // widget back.
                widget->setProperty("mWidgetAction", QVariant::fromValue<QObject *>(widgetAction));
                widget->setProperty("mToolbarAction", true);
                widget->show();
                m_toolbarLayout->addWidget(widget);
                continue;
            }
        }
        auto *button = new QToolButton(m_toolbar);
        // The button takes its text, icon and enabled state from the action, follows its changes
        // and triggers it when clicked.
        button->setDefaultAction(action);
        button->setProperty("mToolbarAction", true);
        button->setObjectName(action->objectName());
        // An action may say how its button looks (a destructive one, red).
        if (action->property("styleName").isValid())
            button->setProperty("styleName", action->property("styleName"));
        m_toolbarLayout->addWidget(button);
    }
    // Without a page the list is empty, so the first test also guards the use of m_page at the
    // end.
    m_toolbar->setVisible(!actions.isEmpty() && !m_sceneManager->isCovered()
                          && m_page->componentDisplayMode(MApplicationPage::NavigationBar) != MApplicationPageModel::Hide);
}
