// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velauthenticationfaildsheet.h"

#include "velaccountsetupcontext.h"
#include "velmessages.h"

#include <panelparts.h>

#include <maction.h>
#include <mbasicsheetheader.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mlocale.h>
#include <mstylablewidget.h>
#include <mtexteditvkb.h>

// Lets the user correct user name, password and domain, and writes them to the shared settings
// record when Sign in is pressed. The constructor builds the header and the fields, connects the
// edits and then fills them from the record. From there each edit's textChanged copies its text
// into a member, and onDone() reads the members, not the widgets. The record stays untouched until
// onDone() accepts, so a cancelled sheet changes nothing in it. The sheet does not close itself:
// accepted() and canceled() leave that to the receiver.
VelAuthenticationFaildSheet::VelAuthenticationFaildSheet(VelAccountSetupContext &context)
    : context(context)
    , usernameEdit(new MTextEditVkb)
    , passwordEdit(new MTextEditVkb)
    , domainEdit(new MTextEditVkb)
{
    setObjectName(QStringLiteral("velAuthenticationFaildSheet"));
    setStyleName(QStringLiteral("Inverted"));
    makeHeader();
    // The edits exist since the initializer list; makeContent() places them and creates the reason
    // label. It has to run before the sheet can show, because the handler for appearing writes to
    // that label.
    makeContent();

    usernameEdit->setInputMethodAutoCapitalizationEnabled(false);
    usernameEdit->setPrompt(qtTrId("qtn_asnc::domain_optional"));
    domainEdit->setPrompt(qtTrId("qtn_asnc::domain_optional"));
    domainEdit->setInputMethodAutoCapitalizationEnabled(false);
    passwordEdit->setEchoMode(MTextEditModel::Password);
    usernameEdit->setActionKeyLabel(qtTrId("qtn_comm::command_next"));
    passwordEdit->setActionKeyLabel(qtTrId("qtn_comm::command_next"));
    domainEdit->setActionKeyLabel(qtTrId("qtn_comm::command_done"));
    usernameEdit->setReturnMode(MTextEditVkb::FocusNextField);
    passwordEdit->setReturnMode(MTextEditVkb::FocusNextField);
    domainEdit->setReturnMode(MTextEditVkb::CloseKeyboard);
    // The keyboard's action key walks from user name to password to domain and closes the keyboard
    // there. It does not sign in; that takes the action in the header.
    usernameEdit->setNextField(passwordEdit);
    passwordEdit->setNextField(domainEdit);
    domainEdit->setActionKeyAlwaysEnabled();

    // Refused, or no password was given: said each time the sheet shows.
    connect(this, &MSceneWindow::appearing, this, [this] {
        // The text depends on the password last stored in the record, not on what stands in the
        // edit, which may have been changed since.
        reason->setText(VelUtils::signInRefusedText(this->context.settings.value(VelUtils::Key::Password)));
        passwordEdit->setError(reason->text());
    });
    // The password is what was most likely mistyped.
    connect(this, &MSceneWindow::appeared, passwordEdit, [this] { passwordEdit->setFocus(); });
    connect(usernameEdit, &MTextEdit::textChanged, this, &VelAuthenticationFaildSheet::usernameEditBoxChanged);
    connect(passwordEdit, &MTextEdit::textChanged, this, &VelAuthenticationFaildSheet::passwordEditBoxChanged);
    connect(domainEdit, &MTextEdit::textChanged, this, &VelAuthenticationFaildSheet::domainEditBoxChanged);
    const VelUtils::SettingsRecord &settings = context.settings;
    // Filling the edits already runs the slots connected above. The copies made afterwards also
    // cover an empty stored value, where the text does not change and no signal need come.
    usernameEdit->setText(settings.text(VelUtils::Key::Username));
    passwordEdit->setText(settings.text(VelUtils::Key::Password));
    domainEdit->setText(settings.text(VelUtils::Key::Domain));
    username = usernameEdit->text();
    password = passwordEdit->text();
    domain = domainEdit->text();
}

void VelAuthenticationFaildSheet::makeHeader()
{
    auto *header = new MBasicSheetHeader;
    header->setStyleName(QStringLiteral("Inverted"));
    auto *cancel = new MAction(qtTrId("qtn_comm::cancel"), header);
    cancel->setObjectName(QStringLiteral("sheetCancelAction"));
    // Cancel is tied straight to the signal, while Sign in goes through onDone(), which can refuse
    // and keep the sheet open.
    connect(cancel, &MAction::triggered, this, &VelAuthenticationFaildSheet::canceled);
    auto *signIn = new MAction(qtTrId("qtn_comm::sign_in"), header);
    signIn->setObjectName(QStringLiteral("sheetSignInAction"));
    connect(signIn, &MAction::triggered, this, &VelAuthenticationFaildSheet::onDone);
    header->setNegativeAction(cancel);
    header->setPositiveAction(signIn);
    setHeaderWidget(header);
    setHeaderVisible(true);
}

void VelAuthenticationFaildSheet::makeContent()
{
    auto *central = new MStylableWidget;
    central->setStyleName(QStringLiteral("SheetCentralSlotIverted"));
    MLinearLayoutPolicy *policy = verticalList(central);

    // Named by the account signed in to, as the change-password dialog is.
    const QString address = context.settings.text(VelUtils::Key::EmailAddress).trimmed();
    // An address that is missing or made of blanks is empty after trimmed() and gets the general
    // title instead of one with a gap in it.
    auto *title = new MLabel(address.isEmpty() ? qtTrId("qtn_asnc::sing_in_sheet")
                                               : qtTrId("qtn_acc::auth_dial_title").arg(address));
    title->setObjectName(QStringLiteral("signInTitle"));
    title->setTextFormat(Qt::PlainText); // an address as typed
    title->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere); // a long one breaks anywhere
    // A screen reader names the sheet by its title, as it names a dialog.
    setAccessibleName(title->text());
    title->setWordWrap(true);
    title->setStyleName(QStringLiteral("CommonHeaderInverted"));
    title->setAlignment(Qt::AlignLeft);
    policy->addItem(title);
    // Why the sheet is there.
    reason = new MLabel;
    reason->setObjectName(QStringLiteral("signInMessage"));
    reason->setStyleName(QStringLiteral("CommonErrorTextInverted"));
    reason->setWordWrap(true);
    policy->addItem(reason);

    const Qt::Alignment side = Qt::AlignLeft; // the leading side: mirrored in right to left
    // Laid out as the other pages: labels and fields the full width.
    auto addField = [&](const QString &text, const char *labelName, MTextEditVkb *edit, const char *editName) {
        MLabel *label = fieldLabel(text, QLatin1String(labelName), side);
        policy->addItem(label);
        edit->setObjectName(QLatin1String(editName));
        edit->setStyleName(QStringLiteral("CommonSingleInputFieldLabeledInverted"));
        edit->setInputMethodPredictionEnabled(false);
        // The visible label is a separate widget, so the edit carries the same text itself for a
        // screen reader.
        edit->setAccessibleName(text);
        policy->addItem(edit);
    };
    addField(qtTrId("qtn_acc::login_username"), "usernameLabel", usernameEdit, "usernameTextEdit");
    policy->addItem(helperLine(qtTrId("qtn_asnc::username_optional"), QStringLiteral("usernameHelper"), usernameEdit));
    addField(qtTrId("qtn_acc::login_password"), "passwordLabel", passwordEdit, "passwordTextEdit");
    policy->addItem(showPasswordRow(passwordEdit, QStringLiteral("showPasswordButton")));
    addField(qtTrId("qtn_asnc::login_domain"), "domainLabel", domainEdit, "domainTextEdit");
    policy->addStretch();
    setCentralWidget(central);
}

void VelAuthenticationFaildSheet::usernameEditBoxChanged()
{
    username = usernameEdit->text();
}

void VelAuthenticationFaildSheet::passwordEditBoxChanged()
{
    passwordEdit->setError(QString()); // a new password: the mark waits for the server's word on it
    password = passwordEdit->text();
}

void VelAuthenticationFaildSheet::domainEditBoxChanged()
{
    domain = domainEdit->text();
}

// Stops only on a completely empty password: the sheet stays open and the record is not touched.
// Blanks count as a password, and user name and domain may both be empty.
void VelAuthenticationFaildSheet::onDone()
{
    // No user name: the e-mail address signs in, as on the first page.
    if (password.isEmpty()) {
        VelUtils::showError(qtTrId("qtn_acc::fill_in_password_infobanner"));
        return;
    }
    // All three values must be in the record before accepted() goes out, since the receiver sends
    // the request again from that signal. A user name or domain that was emptied is stored as
    // empty and replaces the earlier value.
    context.settings.set(VelUtils::Key::Password, password);
    context.settings.set(VelUtils::Key::Username, username);
    context.settings.set(VelUtils::Key::Domain, domain);
    Q_EMIT accepted();
}
