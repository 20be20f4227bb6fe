// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velcredentialdialog.h"

#include <mtexteditvkb.h>
#include <panelparts.h>
#include <velassert.h>

#include <mbutton.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mprogressindicator.h>
#include <mstylablewidget.h>
#include <mwidget.h>

#include <QVariant>

namespace {
// Stands in for the stored password, which this class is never given. The text counts as a
// password only once m_passwordChanged is set, and the first touch sets that flag and empties the
// field together.
const QString Placeholder = QStringLiteral("*******");
}

// An empty username leaves out its row, and a given one is shown read-only. The order of the rest
// matters: the placeholder goes in before textChanged is connected, since setting it afterwards
// would count as the first touch and clear it.
VelCredentialDialog::VelCredentialDialog(const QString &accountName, const QString &username, QWidget *parent)
    : MDialog(qtTrId("qtn_acc::auth_dial_title").arg(accountName), M::NoStandardButton, parent)
    , m_password(new MTextEditVkb(MTextEditModel::SingleLine))
    , m_message(new MLabel)
    , m_progress(new MProgressIndicator(nullptr, MProgressIndicator::spinnerType))
{
    setObjectName(QStringLiteral("velCredentialDialog"));
    auto *central = new MWidget;
    auto *policy = new MLinearLayoutPolicy(new MLayout(central), Qt::Vertical);
    if (!username.isEmpty()) {
        auto *label = new MLabel(qtTrId("qtn_acc::login_username"));
        label->setObjectName(QStringLiteral("usernameLabel"));
        label->setStyleName(QStringLiteral("CommonFieldLabelInverted"));
        policy->addItem(label);
        auto *name = new MTextEdit(MTextEditModel::SingleLine, username);
        name->setObjectName(QStringLiteral("usernameTextEdit"));
        name->setStyleName(QStringLiteral("CommonSingleInputFieldLabeled"));
        name->setAccessibleName(label->text());
        name->editor()->setProperty("readOnly", QVariant(true));
        policy->addItem(name);
    }
    auto *label = new MLabel(qtTrId("qtn_acc::login_password"));
    label->setObjectName(QStringLiteral("passwordLabel"));
    label->setStyleName(QStringLiteral("CommonFieldLabelInverted"));
    policy->addItem(label);
    m_password->setActionKeyLabel(qtTrId("qtn_comm::command_done"));
    m_password->setReturnMode(MTextEditVkb::CloseKeyboard);
    m_password->setObjectName(QStringLiteral("passwordTextEdit"));
    m_password->setEchoMode(MTextEditModel::Password);
    m_password->setInputMethodPredictionEnabled(false);
    m_password->setStyleName(QStringLiteral("CommonSingleInputFieldLabeled"));
    m_password->setAccessibleName(label->text());
    m_password->setText(Placeholder); // never the real password
    policy->addItem(m_password);
    policy->addItem(showPasswordRow(m_password, QStringLiteral("showPasswordButton")));
    m_message->setObjectName(QStringLiteral("passwordMessage"));
    m_message->setStyleName(QStringLiteral("CommonErrorTextInverted"));
    m_message->setWordWrap(true);
    m_message->hide();
    policy->addItem(m_message);
    m_progress->setObjectName(QStringLiteral("passwordCheckProgress"));
    m_progress->setUnknownDuration(true);
    //% "Checking the new password with the server"
    m_progress->setAccessibleName(qtTrId("qtn_asnc::checking_password"));
    m_progress->hide();
    policy->addItem(m_progress, Qt::AlignHCenter);
    setCentralWidget(central);

    MButton *save = addButton(M::SaveButton);
    m_save = save;
    save->setObjectName(QStringLiteral("saveButtonModel"));
    MButton *cancel = addButton(M::CancelButton);
    cancel->setObjectName(QStringLiteral("cancelButtonModel"));
    // The dialog's own handling of the two buttons gives way to these slots.
    save->disconnect(this);
    // Both disconnects have to come before the connects below, because disconnect(this) drops
    // every connection from the button to this dialog, the new slots included.
    cancel->disconnect(this);
    bool res = connect(save, &MButton::clicked, this, &VelCredentialDialog::saveClicked);
    VEL_ASSERT(res);
    res = connect(cancel, &MButton::clicked, this, &VelCredentialDialog::cancelClicked);
    VEL_ASSERT(res);

    res = connect(m_password, &MTextEdit::gainedFocus, this,
                  qOverload<Qt::FocusReason>(&VelCredentialDialog::onPasswordTextEditFocused));
    VEL_ASSERT(res);
    // Text that changes without the field gaining focus counts as a touch too.
    res = connect(m_password, &MTextEdit::textChanged, this, qOverload<>(&VelCredentialDialog::onPasswordTextEditFocused));
    VEL_ASSERT(res);
    // Save only while there is a password to save (the placeholder counts
    // until the field is touched: saving then changes nothing).
    connect(m_password, &MTextEdit::textChanged, save, [this, save] {
        // Clearing the placeholder also ends up here, so Save goes grey on the first touch and
        // comes back with the first character typed.
        save->setEnabled(!m_password->text().isEmpty());
        if (!m_checking)
            m_message->hide(); // the user acts on what it said
    });
}

void VelCredentialDialog::setCheckBeforeSaving(bool check)
{
    m_checkFirst = check;
    m_save->setText(check ? qtTrId("qtn_comm::sign_in") : qtTrId("qtn_comm::save"));
}

// Holds only after accept(). While the dialog is open, a check in progress included, this is false
// and password() is empty, which is why checkRequested carries the text itself.
bool VelCredentialDialog::isPasswordChanged() const
{
    // An empty field is no new password: storing it would fail every later store.
    return result() == MDialog::Accepted && isPasswordTyped();
}

QString VelCredentialDialog::password() const
{
    return isPasswordChanged() ? m_password->text() : QString();
}

void VelCredentialDialog::setChecking(bool checking)
{
    m_checking = checking;
    m_progress->setVisible(checking);
    // Locked during a check so that the text password() returns after accept() is the text that
    // was checked.
    m_password->setEnabled(!checking);
    m_save->setEnabled(!checking && !m_password->text().isEmpty());
    if (checking) {
        m_message->setText(m_progress->accessibleName());
        m_message->setStyleName(QStringLiteral("CommonBodyTextInverted"));
        m_message->show();
    } else {
        m_message->hide();
    }
}

void VelCredentialDialog::showRefused(const QString &message)
{
    // Comes first because setChecking(false) hides the message and leaves it in the progress
    // style; it also enables the field again, which it needs to be to take the focus below.
    setChecking(false);
    m_message->setStyleName(QStringLiteral("CommonErrorTextInverted"));
    m_message->setText(message);
    m_message->show();
    m_password->setAccessibleDescription(message);
    // The typed text survives this focus: a check starts only for a touched field, and the first
    // touch has already disconnected the handler that clears it.
    m_password->setFocus();
}

// An untouched field is accepted without a check even when checking is on. Save on the bare
// placeholder closes the dialog, isPasswordChanged() is false and password() is empty.
void VelCredentialDialog::saveClicked()
{
    if (m_checkFirst && isPasswordTyped()) {
        // Set before the signal, since a directly connected slot may answer at once with
        // showRefused() or accept(); set afterwards, it would put the progress back over that
        // answer.
        setChecking(true);
        Q_EMIT checkRequested(m_password->text());
        return;
    }
    accept();
}

bool VelCredentialDialog::isPasswordTyped() const
{
    return m_passwordChanged && !m_password->text().isEmpty();
}

void VelCredentialDialog::cancelClicked()
{
    // Dropped before reject(), so whatever reacts to the closing already finds no typed password.
    m_passwordChanged = false;
    reject();
}

// Lets gainedFocus, which carries a reason, share the handler that textChanged uses.
void VelCredentialDialog::onPasswordTextEditFocused(Qt::FocusReason)
{
    onPasswordTextEditFocused();
}

void VelCredentialDialog::onPasswordTextEditFocused()
{
    // This is a public slot, so it can still be called once its connections are gone; without this
    // check such a call would wipe what the user typed.
    if (m_passwordChanged)
        return;
    // The first touch only: what is typed afterwards stays.
    m_passwordChanged = true;
    bool res = disconnect(m_password, &MTextEdit::gainedFocus, this,
                          qOverload<Qt::FocusReason>(&VelCredentialDialog::onPasswordTextEditFocused));
    VEL_ASSERT(res);
    res = disconnect(m_password, &MTextEdit::textChanged, this,
                     qOverload<>(&VelCredentialDialog::onPasswordTextEditFocused));
    VEL_ASSERT(res);
    // Runs after the disconnects, so this change of text does not call the slot again.
    m_password->setText(QString());
}
