// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mdialog.h"

#include "mapplication.h"
#include "mapplicationwindow.h"
#include "mbutton.h"
#include "mlabel.h"
#include "mtheme.h"
#include "mwidget.h"

#include <QBoxLayout>

namespace {

// Stacks a title, a replaceable central widget and a set of standard buttons, and reports how the
// dialog ended. A button click goes through accept() or reject() to done(), which closes the
// dialog, reactivates the owner's window, sends the signals and applies the deletion policy given
// to appear(). On the way in, setVisible() chooses the button direction before the window is
// sized, and showEvent() then corrects the height and sets the focus.
QString buttonText(M::StandardButton button)
{
    switch (button) {
    //% "OK"
    case M::OkButton: return qtTrId("qtn_comm::ok");
    //% "Save"
    case M::SaveButton: return qtTrId("qtn_comm::save");
    //% "Yes"
    case M::YesButton: return qtTrId("qtn_comm::yes");
    //% "No"
    case M::NoButton: return qtTrId("qtn_comm::no");
    //% "Done"
    case M::DoneButton: return qtTrId("qtn_comm::command_done");
    //% "Cancel"
    case M::CancelButton: return qtTrId("qtn_comm::cancel");
    case M::NoStandardButton: break;
    }
    return QString();
}

} // namespace

MDialog::MDialog(QWidget *parent)
    : MDialog(QString(), M::NoStandardButton, parent)
{
}

// With neither a parent nor an active application window, the dialog has no parent and done() has
// no window to reactivate.
MDialog::MDialog(const QString &title, M::StandardButtons buttons, QWidget *parent)
    : QDialog(parent ? parent : static_cast<QWidget *>(MApplication::activeWindow()))
    , m_title(new MLabel(title, this))
    , m_layout(new QVBoxLayout(this))
    , m_buttonLayout(new QBoxLayout(QBoxLayout::LeftToRight))
{
    MTheme::ensureLoaded();
    setAttribute(Qt::WA_StyledBackground);
    setMinimumWidth(MApplicationWindow::PortraitWidth - 40);
    m_title->setObjectName(QStringLiteral("mDialogTitle"));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setVisible(!title.isEmpty());
    setWindowTitle(title);
    m_layout->addWidget(m_title);
    // An empty placeholder takes position 1, between title and buttons, until a caller sets the
    // real content.
    setCentralWidget(new MWidget);
    m_layout->addLayout(m_buttonLayout);

    // This list fixes the order of the buttons, whatever the order of the flags: Cancel and OK
    // together give OK first.
    for (M::StandardButton code : {M::OkButton, M::SaveButton, M::YesButton, M::NoButton, M::DoneButton,
                                   M::CancelButton}) {
        if (buttons.testFlag(code))
            addButton(code);
    }
}

QString MDialog::title() const
{
    return m_title->text();
}

void MDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    setWindowTitle(title);
}

void MDialog::setCentralWidget(QWidget *widget)
{
    // Setting the same widget again must stop here, as the code below would delete the widget it
    // had just put in.
    if (!widget || widget == m_central)
        return;
    if (m_central) {
        delete m_layout->replaceWidget(m_central, widget); // the old widget's item is ours to free
        delete m_central;
    } else {
        m_layout->insertWidget(1, widget, 1);
    }
    m_central = widget;
}

MButton *MDialog::addButton(M::StandardButton code)
{
    // There is one button per code; asking again returns the first and adds no second connection.
    if (MButton *existing = m_buttons.value(code))
        return existing;
    auto *button = new MButton(buttonText(code), this);
    button->setObjectName(QStringLiteral("mDialogButton%1").arg(int(code), 0, 16));
    button->setProperty("standardButton", int(code));
    m_buttons.insert(code, button);
    m_buttonLayout->addWidget(button);
    // The result tells acceptance from rejection, not which button it was: Yes and Save both end
    // with Accepted, the OK code.
    connect(button, &MButton::clicked, this, [this, code] {
        if (isAcceptButton(code))
            accept();
        else
            reject();
    });
    return button;
}

void MDialog::setDefaultButton(M::StandardButton code)
{
    // Kept for showEvent(), which focuses this button. The loop marks just the buttons that exist
    // now, so add them before calling this.
    m_default = code;
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setDefault(it.key() == code);
}

void MDialog::arrangeButtons()
{
    int needed = 0;
    for (MButton *button : qAsConst(m_buttons)) {
        // Tests isHidden(), not isVisible(): before the dialog is shown its children are not
        // visible yet, and none would be counted. Three buttons of 150 with a spacing of 6 need
        // 150 + 156 + 156 = 462.
        if (!button->isHidden())
            needed += button->sizeHint().width() + (needed ? m_buttonLayout->spacing() : 0);
    }
    const QMargins margins = m_layout->contentsMargins();
    // The minimum width is 440 unless a caller changes it. With side margins of 9 the room is 422,
    // so the 462 from above would be stacked.
    const int room = minimumWidth() - margins.left() - margins.right(); // the width it is made for
    m_buttonLayout->setDirection(needed > room ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void MDialog::setVisible(bool visible)
{
    // Before showing sizes the window to its layout.
    if (visible && !isVisible())
        arrangeButtons();
    QDialog::setVisible(visible);
}

void MDialog::showEvent(QShowEvent *event)
{
    // A window's layout takes its minimum height from its minimum width;
    // wrapped text at the width it is shown at may need more.
    if (m_layout->hasHeightForWidth()) {
        const int needed = m_layout->totalHeightForWidth(width());
        // The window is enlarged when needed but not shrunk, so a larger height survives.
        if (needed > height())
            resize(width(), needed);
    }
    QDialog::showEvent(event);
    // Null when no default was set or it has no button; the focus is then left as it is.
    if (MButton *button = m_buttons.value(m_default))
        button->setFocus(Qt::OtherFocusReason);
}

void MDialog::setSystem(bool system)
{
    m_system = system;
    // Changing a window flag hides a visible window, so call this before appear().
    setWindowFlag(Qt::WindowStaysOnTopHint, system);
    if (system)
        setWindowModality(Qt::ApplicationModal);
}

void MDialog::appear(DeletionPolicy policy)
{
    // Stored for done(), and replaced at each appearance.
    m_policy = policy;
    open(); // window-modal, returns at once
}

bool MDialog::isAcceptButton(M::StandardButton button)
{
    return button == M::OkButton || button == M::YesButton || button == M::SaveButton || button == M::DoneButton;
}

void MDialog::accept()
{
    // Accepted is this class's own code here, which hides the one of QDialog.
    done(Accepted);
}

void MDialog::reject()
{
    done(Rejected);
}

void MDialog::done(int result)
{
    QDialog::done(result);
    // The focus goes back to the window the dialog came from, also where
    // no window manager hands it back.
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        owner->activateWindow();
    // QDialog announces accepted() and rejected() only for its own codes.
    if (result == Accepted)
        Q_EMIT accepted();
    else if (result == Rejected)
        Q_EMIT rejected();
    // The click handler of a child button may still be running, so the deletion waits for the
    // event loop. Receivers of the signals above can still read the dialog.
    if (m_policy == DestroyWhenDone)
        deleteLater();
}
