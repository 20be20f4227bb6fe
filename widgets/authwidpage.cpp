// SPDX-License-Identifier: LGPL-2.1-or-later
#include "authwidpage.h"

#include "mtexteditvkb.h"
#include "panelparts.h"
#include "titlewidget.h"

#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mlocale.h>
#include <mseparator.h>
#include <qmailaddress.h>

using namespace VelUtils;

namespace {

// Builds one single-line field with the style and input settings that the four fields share. The
// edit is created without a parent, so the caller has to put it into the page's layout. The mode
// decides what the action key does, and actionKey is the translation id of the text on that key,
// so the two must be chosen together. The accessible name is given separately because the visible
// caption is a label of its own.
MTextEditVkb *field(const QString &objectName, M::TextContentType type, const char *actionKey,
                    MTextEditVkb::ReturnMode mode, const QString &accessibleName)
{
    auto *edit = new MTextEditVkb(MTextEditModel::SingleLine);
    edit->setStyleName(QStringLiteral("CommonSingleInputFieldLabeledInverted"));
    edit->setObjectName(objectName);
    edit->setContentType(type);
    edit->setActionKeyLabel(qtTrId(actionKey));
    edit->setReturnMode(mode);
    edit->setInputMethodPredictionEnabled(false);
    edit->setAccessibleName(accessibleName);
    return edit;
}

} // namespace

// Builds the fields from top to bottom, chains them, connects them and only then fills them. The
// mask starts as AllEmpty, which matches the new, empty fields. Because updateAppearance() runs
// after the connections, text loaded here passes through the same slots as typed text and clears
// its bits. With a stored e-mail address alone, the mask goes from 15 to 13.
AuthWidPage::AuthWidPage(const Settings *settings, Accounts::Account *account, QWidget *parent)
    : VelWidgetPage(settings, account, parent)
{
    const Qt::Alignment alignment = Qt::AlignLeft; // the leading side: mirrored in right to left
    auto *layout = new MLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    policy->setSpacing(0);

    auto *header = new TitleWidget(false, QString());
    auto *intro = new MLabel(qtTrId("qtn_asnc::vel_account_setup"));
    intro->setStyleName(QStringLiteral("CommonBodyTextInverted"));
    intro->setObjectName(QStringLiteral("velAccountSetupLabel"));
    intro->setAlignment(alignment | Qt::AlignVCenter);
    intro->setWordWrap(true);
    header->setContentWidget(intro);
    policy->addItem(header);
    policy->addItem(panelSeparator(QStringLiteral("CommonHeaderDividerInverted")));

    policy->addItem(fieldLabel(qtTrId("qtn_asnc::mail_address"), QStringLiteral("emailAddrLabel"), alignment));
    m_email = field(QStringLiteral("emailAddrTextEdit"), M::EmailContentType, "qtn_comm::command_next",
                    MTextEditVkb::FocusNextField, qtTrId("qtn_asnc::mail_address"));
    policy->addItem(m_email);

    policy->addItem(fieldLabel(qtTrId("qtn_acc::login_username"), QStringLiteral("usernameLabel"), alignment));
    m_username = field(QStringLiteral("usernameTextEdit"), M::FreeTextContentType, "qtn_comm::command_next",
                       MTextEditVkb::FocusNextField, qtTrId("qtn_acc::login_username"));
    m_username->setInputMethodAutoCapitalizationEnabled(false);
    m_username->setPrompt(qtTrId("qtn_asnc::domain_optional"));
    policy->addItem(m_username);
    //% "If you leave it empty, your e-mail address is used."
    policy->addItem(helperLine(qtTrId("qtn_asnc::username_optional"), QStringLiteral("usernameHelper"), m_username));

    policy->addItem(fieldLabel(qtTrId("qtn_acc::login_password"), QStringLiteral("passwordLabel"), alignment));
    m_password = field(QStringLiteral("passwordMTextEdit"), M::FreeTextContentType, "qtn_comm::command_next",
                       MTextEditVkb::FocusNextField, qtTrId("qtn_acc::login_password"));
    m_password->setEchoMode(MTextEditModel::Password);
    policy->addItem(m_password);
    m_message = new MLabel;
    m_message->setObjectName(QStringLiteral("signInMessage"));
    m_message->setStyleName(QStringLiteral("CommonErrorTextInverted"));
    m_message->setWordWrap(true);
    m_message->setAlignment(alignment | Qt::AlignVCenter);
    // Hidden until showSignInRefused() has something to say; message() returns nothing while the
    // label is hidden.
    m_message->hide();
    policy->addItem(m_message);
    // Servers that sign in through the organisation's page take none; the
    // pages ask for it when the server turns out to want one.
    //% "Leave it empty only if your organisation signs you in on its own page."
    policy->addItem(helperLine(qtTrId("qtn_asnc::password_optional"), QStringLiteral("passwordHelper")));
    policy->addItem(showPasswordRow(m_password, QStringLiteral("showPasswordButton")));

    policy->addItem(fieldLabel(qtTrId("qtn_asnc::login_domain"), QStringLiteral("domainLabel"), alignment));
    m_domain = field(QStringLiteral("domainTextEdit"), M::FreeTextContentType, "qtn_comm::command_done",
                     MTextEditVkb::CloseKeyboard, qtTrId("qtn_asnc::login_domain"));
    m_domain->setActionKeyAlwaysEnabled();
    m_domain->setInputMethodAutoCapitalizationEnabled(false);
    //% "Optional"
    m_domain->setPrompt(qtTrId("qtn_asnc::domain_optional"));
    policy->addItem(m_domain);

    // The chain follows the order on screen. The first three fields were created with
    // FocusNextField and so need a next field each; the domain ends the chain and closes the
    // keyboard instead.
    m_email->setNextField(m_username);
    m_username->setNextField(m_password);
    m_password->setNextField(m_domain);

    connect(m_username, &MTextEdit::textChanged, this, &AuthWidPage::usernameEditBoxChanged);
    connect(m_password, &MTextEdit::textChanged, this, &AuthWidPage::passwordEditBoxChanged);
    connect(m_domain, &MTextEdit::textChanged, this, &AuthWidPage::domenEditBoxChanged);
    connect(m_email, &MTextEdit::textChanged, this, &AuthWidPage::emailEditBoxChanged);
    updateAppearance();
}

// Loads the four values into the fields. A text that differs from what the field shows runs the
// changed slots, so the mask and the reported values follow without further work here.
void AuthWidPage::updateAppearance()
{
    m_email->setText(readStringSetting(Key::EmailAddress, settings, account));
    m_password->setText(readStringSetting(Key::Password, settings, account));
    m_domain->setText(readStringSetting(Key::Domain, settings, account));
    m_username->setText(readStringSetting(Key::Username, settings, account));
}

// Puts the same message in the label and in the error state of the password field, so
// clearMessage() has to undo both.
void AuthWidPage::showSignInRefused(const QString &message)
{
    m_message->setText(message);
    m_message->show();
    // Marked on the field it is about, and read out with it.
    m_password->setError(message);
    m_password->setFocus();
}

// Takes back what showSignInRefused() did, and empties the accessible description as well. It also
// runs when no message is up, since fieldChanged() calls it for any text that differs from the
// stored one.
void AuthWidPage::clearMessage()
{
    m_password->setError(QString());
    m_message->hide();
    m_message->clear();
    m_password->setAccessibleDescription(QString());
}

QString AuthWidPage::message() const
{
    // isVisibleTo() asks whether the label would show if the page did. With isVisible() the
    // message would seem to be gone whenever the page itself is not on screen.
    return m_message->isVisibleTo(this) ? m_message->text() : QString();
}

// The common path of the four slots: drops an outdated message, reports the text and keeps the
// field's bit in the mask.
void AuthWidPage::fieldChanged(MTextEditVkb *field, const QString &key, int bit)
{
    // The comparison has to come before report(), which passes the new text on to be stored;
    // afterwards the two could be equal and the message would stay. Loading a text that equals the
    // stored one leaves the message alone.
    const QString text = field->text();
    if (text != settings->value(key).toString())
        clearMessage();
    report(key, text);
    // Sets the field's bit when the text is empty and clears it otherwise. Typing an address first
    // gives 15 & ~2 = 13; deleting it again gives 13 | 2 = 15.
    const int mask = text.isEmpty() ? (m_emptyFieldsMask | bit) : (m_emptyFieldsMask & ~bit);
    // Further characters in a field that already has text leave the mask as it is, so no signal
    // goes out for them.
    if (mask == m_emptyFieldsMask)
        return;
    // Stored before the signal, so that a slot calling anyFieldFilled() gets the same answer. The
    // signal follows each change of the mask, so true can come twice in a row: address and then
    // user name give 13 and then 9.
    m_emptyFieldsMask = mask;
    Q_EMIT fieldsNotEmpty(mask != AllEmpty);
}

// The four slots differ only in the field, key and bit they pass on. These must belong together,
// or one field's text would be reported under another's key.
void AuthWidPage::usernameEditBoxChanged()
{
    fieldChanged(m_username, Key::Username, UsernameEmpty);
}

void AuthWidPage::passwordEditBoxChanged()
{
    fieldChanged(m_password, Key::Password, PasswordEmpty);
}

void AuthWidPage::domenEditBoxChanged()
{
    fieldChanged(m_domain, Key::Domain, DomainEmpty);
}

void AuthWidPage::emailEditBoxChanged()
{
    fieldChanged(m_email, Key::EmailAddress, EmailEmpty);
}

// Checks the e-mail address alone, as the other fields may stay empty. Emptiness is read from the
// mask and tested first, so an empty field gets its own message and not the one that quotes the
// invalid address.
QString AuthWidPage::inputError() const
{
    if (m_emptyFieldsMask & EmailEmpty)
        return qtTrId("qtn_mail::fill_in_email_infobanner");
    const QString address = m_email->text();
    if (!QMailAddress(address).isEmailAddress())
        return qtTrId("qtn_mail::invalidemailaddress").arg(address);
    return QString();
}
