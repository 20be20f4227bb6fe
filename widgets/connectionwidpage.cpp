// SPDX-License-Identifier: LGPL-2.1-or-later
#include "connectionwidpage.h"

#include "advancedlistitem.h"
#include "certificatewidpage.h"
#include "groupheader.h"
#include "mtexteditvkb.h"
#include "panelparts.h"
#include "titlewidget.h"
#include "unfoldablewidgetpage.h"

#include <activesynccertificates.h>
#include <storedvalues.h>
#include <vellogging.h>

#include <mapplicationpage.h>
#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mcombobox.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mlocale.h>
#include <mseparator.h>
#include <mstylablewidget.h>

#include <QStringListModel>
#include <QUrl>

using namespace VelUtils;

namespace {

// Builds the server settings form of an account and moves values between its controls and the
// stored settings. The constructor lays out the controls, bindAll() ties settings keys to them,
// updateAppearance() fills them, and connectAll() hooks up the handlers last, so that the first
// fill is not taken for editing. With m_serviceSelection set, accepted edits go to report() at
// once; otherwise the bindings read the controls back, and a chosen certificate waits in
// m_pendingCertificate. Switch, port and server depend on each other: normalizeServer() may flip
// the TLS switch, whose handler rewrites the port.
MTextEditVkb *field(const QString &objectName, const char *actionKey, MTextEditVkb::ReturnMode mode,
                    const char *accessibleId)
{
    auto *edit = new MTextEditVkb(MTextEditModel::SingleLine);
    edit->setStyleName(QStringLiteral("CommonSingleInputFieldLabeledInverted"));
    edit->setObjectName(objectName);
    edit->setActionKeyLabel(qtTrId(actionKey));
    edit->setReturnMode(mode);
    edit->setInputMethodPredictionEnabled(false);
    edit->setAccessibleName(qtTrId(accessibleId));
    return edit;
}

// A decimal number in any script's digits (the field shows the locale's);
// -1 when the text is anything else (a sign, a space, a letter).
int parsePort(const QString &text)
{
    // Five digits hold the largest port, and the limit keeps the sum below at 99999 or less, so it
    // cannot overflow.
    if (text.isEmpty() || text.size() > 5)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            return -1;
        // digitValue() gives the number behind a digit of any script, so Arabic-Indic digits for
        // 443 build up as 4, 44, 443 just like Latin ones.
        value = value * 10 + c.digitValue();
    }
    // Zero and numbers such as 65536 pass the length check and are refused here; leading zeros are
    // harmless, "00080" gives 80.
    return value >= 1 && value <= 65535 ? value : -1;
}

// The counterpart of parsePort(): ports are written into the field in the locale's digits, which
// parsePort() can read back.
QString localDigits(const QString &text)
{
    return MLocale().toLocalizedNumbers(text);
}

} // namespace

ConnectionWidPage::ConnectionWidPage(const Settings *settings, Accounts::Account *account, QWidget *parent,
                                     bool serviceSelection)
    : VelWidgetPage(settings, account, parent)
    , m_server(field(QStringLiteral("serverTextEdit"), "qtn_comm::command_next", MTextEditVkb::FocusNextField,
                     "qtn_mail::serveraddress"))
    , m_useSSL(new MButton)
    , m_port(field(QStringLiteral("portTextEdit"), "qtn_comm::command_done", MTextEditVkb::CloseKeyboard,
                   "qtn_mail::port"))
    , m_oauthClientId(field(QStringLiteral("oauthClientIdTextEdit"), "qtn_comm::command_next",
                            MTextEditVkb::FocusNextField, "qtn_asnc::oauth_client_id"))
    , m_oauthTenant(field(QStringLiteral("oauthTenantTextEdit"), "qtn_comm::command_done", MTextEditVkb::CloseKeyboard,
                          "qtn_asnc::oauth_tenant"))
    , m_applyPolicies(new MButton)
    , m_policy(new MComboBox)
    , m_serviceSelection(serviceSelection)
{
    const Qt::Alignment alignment = Qt::AlignLeft; // the leading side: mirrored in right to left
    MLinearLayoutPolicy *policy = nullptr;
    // Only the page of an existing account has a title and a domain field. On the service page
    // m_header and m_domain stay null, so every use of them has to check first.
    if (!serviceSelection) {
        m_header = new TitleWidget(false, readStringSetting(Key::EmailAddress, settings, account));
        policy = panelWithHeader(this, m_header);
        policy->addItem(fieldLabel(qtTrId("qtn_asnc::login_domain"), QStringLiteral("domainLabel"), alignment));
        m_domain = field(QStringLiteral("domainTextEdit"), "qtn_comm::command_next", MTextEditVkb::FocusNextField,
                         "qtn_asnc::login_domain");
        m_domain->setInputMethodAutoCapitalizationEnabled(false);
        m_domain->setInputMethodCorrectionEnabled(false);
        m_domain->setActionKeyAlwaysEnabled();
        policy->addItem(m_domain);
    } else {
        auto *layout = new MLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
        policy->setSpacing(0);
        policy->addItem(new GroupHeader(qtTrId("qtn_asnc::connection_settings")));
    }

    policy->addItem(fieldLabel(qtTrId("qtn_mail::serveraddress"), QStringLiteral("serverLabel"), alignment));
    m_server->setContentType(M::UrlContentType);
    m_server->setInputMethodAutoCapitalizationEnabled(false);
    m_server->setInputMethodCorrectionEnabled(false);
    policy->addItem(m_server);

    m_useSSL->setViewType(MButton::switchType);
    m_useSSL->setCheckable(true);
    m_useSSL->setStyleName(QStringLiteral("CommonRightSwitchInverted"));
    m_useSSL->setObjectName(QStringLiteral("useSSLButton"));
    policy->addItem(toggleRow(qtTrId("qtn_mail::security_protocol"), QStringLiteral("useSSLButtonLabel"), m_useSSL));

    policy->addItem(fieldLabel(qtTrId("qtn_mail::port"), QStringLiteral("portLabel"), alignment));
    m_port->setContentType(M::NumberContentType);
    policy->addItem(m_port);

    m_policy->setTitle(qtTrId("qtn_asnc::conflict_resolution"));
    m_policy->setIconVisible(false);
    m_policy->setStyleName(QStringLiteral("CommonComboBoxInverted"));
    m_policy->setObjectName(QStringLiteral("policyCombo"));
    // The row number is itself the policy value that is shown, reported and read back, so the
    // order of these two entries must not change. The combo box is the model's parent, and the
    // model goes with it.
    m_policy->setItemModel(new QStringListModel({qtTrId("qtn_asnc::device_wins"), qtTrId("qtn_asnc::server_wins")},
                                                m_policy));
    policy->addItem(m_policy);

    policy->addItem(panelSeparator(QStringLiteral("CommonLargeSpacer")));
    policy->addItem(panelSeparator(QStringLiteral("CommonItemDividerInverted")));

    m_certificate = new UnfoldableWidgetPage(settings, account, nullptr, qtTrId("qtn_certman::certificatemanagertitle"),
                                             false, true, qtTrId("qtn_certman::issuer_none"), true);
    m_certificate->setObjectName(QStringLiteral("certificateWidget"));
    policy->addItem(m_certificate);

    addAdvanced(policy, alignment);
    policy->addStretch();

    // The Next key walks from the domain to the server to the port, where Done closes the
    // keyboard. The service page starts at the server.
    if (m_domain)
        m_domain->setNextField(m_server);
    m_server->setNextField(m_port);
    // The order matters: updateAppearance() needs the bindings as well as the widgets that
    // addAdvanced() made, and the handlers are connected only once the stored values are in place.
    bindAll();
    updateAppearance();
    connectAll(serviceSelection);
}

// What few accounts need, folded away unless the account uses it: the
// security policies and the organisation's own OAuth client.
void ConnectionWidPage::addAdvanced(MLinearLayoutPolicy *policy, Qt::Alignment alignment)
{
    //% "Show advanced settings"
    m_advancedRow = new UnfoldableWidgetPage(settings, account, nullptr, qtTrId("qtn_asnc::advanced_show"), false,
                                             false);
    m_advancedRow->setObjectName(QStringLiteral("advancedRow"));
    policy->addItem(m_advancedRow);
    // One container holds all the advanced controls, so that folding is a matter of hiding a
    // single widget.
    m_advanced = new MWidget;
    m_advanced->setObjectName(QStringLiteral("advancedSettings"));
    MLinearLayoutPolicy *advanced = verticalList(m_advanced);
    policy->addItem(m_advanced);

    m_applyPolicies->setViewType(MButton::switchType);
    m_applyPolicies->setCheckable(true);
    m_applyPolicies->setStyleName(QStringLiteral("CommonRightSwitchInverted"));
    m_applyPolicies->setObjectName(QStringLiteral("applyPoliciesSwitch"));
    // Wrapped, never cut: a long translation must still be read whole.
    //% "Apply the organisation's security policies"
    advanced->addItem(toggleRow(qtTrId("qtn_asnc::apply_policies"), QStringLiteral("applyPoliciesLabel"),
                                m_applyPolicies));

    // Hosted Exchange: an organisation that blocks apps it does not know
    // gives its own registration.
    //% "Organisation sign-in"
    advanced->addItem(new GroupHeader(qtTrId("qtn_asnc::oauth_group")));
    //% "OAuth client id (optional)"
    advanced->addItem(fieldLabel(qtTrId("qtn_asnc::oauth_client_id"), QStringLiteral("oauthClientIdLabel"), alignment));
    // field() has already turned prediction off; capitalization and correction would also alter an
    // identifier while it is typed.
    for (MTextEditVkb *edit : {m_oauthClientId, m_oauthTenant}) {
        edit->setInputMethodAutoCapitalizationEnabled(false);
        edit->setInputMethodCorrectionEnabled(false);
    }
    advanced->addItem(m_oauthClientId);
    //% "Leave it empty to use the one set up on this device."
    advanced->addItem(helperLine(qtTrId("qtn_asnc::oauth_client_id_prompt"), QStringLiteral("oauthClientIdHelper"),
                                 m_oauthClientId));
    //% "Tenant (optional)"
    advanced->addItem(fieldLabel(qtTrId("qtn_asnc::oauth_tenant"), QStringLiteral("oauthTenantLabel"), alignment));
    advanced->addItem(m_oauthTenant);
    m_oauthClientId->setNextField(m_oauthTenant);
    // isHidden() tells whether the container itself was folded. isVisible() would also be false
    // whenever the page around it is not on screen, and the tap would then choose the wrong
    // direction.
    connect(m_advancedRow->titleItem(), &MListItem::clicked, this, [this] { showAdvanced(m_advanced->isHidden()); });
}

// Sets the fold and the row's title together, so that the two cannot disagree; both the tap and
// updateAppearance() come through here.
void ConnectionWidPage::showAdvanced(bool shown)
{
    m_advanced->setVisible(shown);
    // The row says what a tap does.
    //% "Hide advanced settings"
    m_advancedRow->titleItem()->setTitle(shown ? qtTrId("qtn_asnc::advanced_hide") : qtTrId("qtn_asnc::advanced_show"));
}

// Gives a key two functions: one puts the stored value into the control, the other reads the
// control back. An invalid QVariant from the second means that the control has no value to offer.
void ConnectionWidPage::bindAll()
{
    bindTrimmed(Key::ExchangeServer, m_server);
    if (m_domain)
        bindText(Key::Domain, m_domain);
    bindSwitch(Key::SecureConnection, m_useSSL);
    // A field that holds no port keeps the stored one, even a damaged one.
    bind(Key::Port, [this](const QVariant &) { showPort(); },
         [this] { return parsePort(m_port->text()) > 0 ? QVariant(port()) : QVariant(); });
    // Stored the other way round: the switch says what happens when it is on.
    bind(
        Key::DisableProvision,
        [this](const QVariant &value) {
            // Without the blocker, showing a stored value on the service page would run the
            // toggled handler and report it as the user's edit.
            const QSignalBlocker quiet(m_applyPolicies);
            m_applyPolicies->setChecked(!value.toBool());
        },
        [this] { return QVariant(!m_applyPolicies->isChecked()); });
    // No choice shown (nothing stored, or a policy we do not know): none made.
    bind(Key::ConflictPolicy, [this](const QVariant &) { showConflictPolicy(); },
         [this] { return conflictPolicy() >= 0 ? QVariant(conflictPolicy()) : QVariant(); });
    bindTrimmed(Key::OAuthClientId, m_oauthClientId);
    bindTrimmed(Key::OAuthTenant, m_oauthTenant);
    // Chosen on the certificate page, kept until the panel is taken.
    bind(
        Key::Certificate,
        [this](const QVariant &value) {
            // Showing the stored certificate drops a choice not yet taken, so a refresh through
            // updateAppearance() returns the row to what is stored.
            m_pendingCertificate.reset();
            showCertificate(value.toString());
        },
        [this] { return m_pendingCertificate ? QVariant(*m_pendingCertificate) : QVariant(); });
}

void ConnectionWidPage::connectAll(bool serviceSelection)
{
    // On the page of an existing account these edits are not reported one by one; the functions
    // given to bind() read the controls instead.
    if (serviceSelection) {
        connect(m_server, &MTextEdit::textChanged, this, &ConnectionWidPage::serverTextEditChanged);
        connect(m_applyPolicies, &MButton::toggled, this, [this](bool apply) { noProvisionButtonToggled(!apply); });
        connect(m_policy, QOverload<int>::of(&MComboBox::currentIndexChanged), this,
                &ConnectionWidPage::policySelChanged);
        // Cleared: the device's configured client again.
        auto keep = [this](const QString &key, const QString &text) {
            report(key, text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed()));
        };
        connect(m_oauthClientId, &MTextEdit::textChanged, this,
                [this, keep] { keep(Key::OAuthClientId, m_oauthClientId->text()); });
        connect(m_oauthTenant, &MTextEdit::textChanged, this,
                [this, keep] { keep(Key::OAuthTenant, m_oauthTenant->text()); });
    }
    // Connected in both modes, because the port has to follow the TLS switch and bad port text has
    // to be replaced on either page. The handlers decide for themselves whether to report.
    connect(m_useSSL, &MButton::toggled, this, &ConnectionWidPage::useSSLButtonToggled);
    connect(m_port, &MTextEdit::textChanged, this, &ConnectionWidPage::portTextEditChanged);
    connect(m_certificate->titleItem(), &MListItem::clicked, this, &ConnectionWidPage::onCertificateLabelClicked);
    // Never while typing: a pasted URL is taken apart when the user moves on.
    connect(m_server, &MTextEdit::lostFocus, this, &ConnectionWidPage::normalizeServer);
}

ConnectionWidPage::~ConnectionWidPage()
{
    // The page is created without a parent, so the panel has to dispose of it. The QPointer is
    // null if the page was never opened or has already been destroyed, and deleteLater() lets a
    // handler of the page that is still running finish first.
    if (m_certificatePage)
        m_certificatePage->deleteLater();
}

QString ConnectionWidPage::domainText() const
{
    return m_domain ? m_domain->text() : QString();
}

QString ConnectionWidPage::serverText() const
{
    return m_server->text().trimmed();
}

QString ConnectionWidPage::portText() const
{
    return m_port->text();
}

// Falls back from the field to the stored port and then to 0: an empty field with 993 stored gives
// 993, with 70000 stored it gives 0. The port binding calls this only after parsePort() has
// accepted the text, so the fallback never reaches what it hands back.
int ConnectionWidPage::port() const
{
    const int value = parsePort(m_port->text());
    if (value > 0)
        return value;
    const int stored = StoredValues(settings, account).integer(Key::Port).value_or(0);
    return stored >= 1 && stored <= 65535 ? stored : 0;
}

bool ConnectionWidPage::secureConnection() const
{
    return m_useSSL->isChecked();
}

int ConnectionWidPage::conflictPolicy() const
{
    return m_policy->currentIndex();
}

QString ConnectionWidPage::storedPortText() const
{
    // A stored value that is no port is shown as no port, never as 0.
    const int stored = StoredValues(settings, account).integer(Key::Port).value_or(0);
    // Stored numbers outside the range, such as 0 or 70000, give an empty string, which showPort()
    // uses to recognise a damaged value.
    return stored >= 1 && stored <= 65535 ? localDigits(QString::number(stored)) : QString();
}

void ConnectionWidPage::setPortText(const QString &text)
{
    // Writing the same text again would be a needless change to the field; skipping it also spares
    // portTextEditChanged() a run.
    if (m_port->text() != text)
        m_port->setText(text);
}

// Binds a text field so that blanks at either end are never handed back. The stored text is shown
// as it is, with signals blocked so that filling the field does not count as typing.
void ConnectionWidPage::bindTrimmed(const QString &key, MTextEditVkb *field)
{
    bind(
        key,
        [field](const QVariant &value) {
            const QSignalBlocker quiet(field);
            field->setText(value.toString());
        },
        [field] { return QVariant(field->text().trimmed()); });
}

void ConnectionWidPage::showPort()
{
    const StoredValues values(settings, account);
    // The blocker lasts to the end of the method and keeps portTextEditChanged() from reporting
    // the stored port as a new one.
    const QSignalBlocker quiet(m_port);
    // A stored port that is no port shows as an empty field asking for one.
    const QString stored = storedPortText();
    setPortText(stored);
    // A missing port and an unusable one both give empty text; only a key that is present with no
    // valid port counts as damaged.
    const bool damaged = values.has(Key::Port) && stored.isEmpty();
    // Set on each call, so that the prompt of an earlier damaged value goes away once the stored
    // port is good.
    m_port->setPrompt(damaged ? qtTrId("qtn_mail::fill_in_port_infobanner") : QString());
    if (damaged)
        qCWarning(velWidgets) << Q_FUNC_INFO << "stored port" << values.value(Key::Port) << "is no port";
}

void ConnectionWidPage::showConflictPolicy()
{
    const StoredValues values(settings, account);
    // A missing value becomes -1, which is also the combo box's index for no selection.
    const int conflictPolicy = values.integer(Key::ConflictPolicy).value_or(-1);
    if (values.has(Key::ConflictPolicy) && conflictPolicy != CFG_CONFLICTPOLICY_DEVICEWINS
        && conflictPolicy != CFG_CONFLICTPOLICY_SERVERWINS)
        qCWarning(velWidgets) << Q_FUNC_INFO << "stored conflict policy" << values.value(Key::ConflictPolicy)
                              << "is none of the choices";
    const QSignalBlocker quiet(m_policy);
    // Any other number clears the selection instead of picking a policy for the user; the binding
    // then hands back no value.
    m_policy->setCurrentIndex(conflictPolicy == 0 || conflictPolicy == 1 ? conflictPolicy : -1);
}

void ConnectionWidPage::updateAppearance()
{
    // Filled without the controls' change handlers: filling is not editing.
    if (m_header)
        m_header->setSubtitle(readStringSetting(Key::EmailAddress, settings, account));
    // This has to come first, since the fold below is decided from what the controls now show.
    // Policies switched off, or either OAuth field filled, unfolds the advanced part, so that a
    // setting in use is not hidden.
    showBound();
    showAdvanced(!m_applyPolicies->isChecked() || !m_oauthClientId->text().trimmed().isEmpty()
                 || !m_oauthTenant->text().trimmed().isEmpty());
}

// Returns the message for the first missing entry, or an empty string when nothing is missing.
// Testing the port for emptiness is enough, because portTextEditChanged() has already replaced
// text that is no port.
QString ConnectionWidPage::refusal()
{
    normalizeServer(); // a pasted URL, taken apart before it counts
    if (serverText().isEmpty())
        return qtTrId("qtn_mail::fill_in_server_infobanner");
    // A new account has no stored port to fall back on.
    if (m_serviceSelection && portText().isEmpty())
        return qtTrId("qtn_mail::fill_in_port_infobanner");
    return QString();
}

// The row shows the certificate's primary text, or its secondary text when the primary is empty.
// An id without details is shown as unknown, and an empty id as no certificate.
void ConnectionWidPage::showCertificate(const QString &id)
{
    Activesync::CertificateDetails details;
    QString subtitle = qtTrId("qtn_certman::issuer_none");
    if (Activesync::getCertificateDetails(id.toLatin1(), details))
        subtitle = details.primaryText.isEmpty() ? details.secondaryText : details.primaryText;
    else if (!id.isEmpty())
        subtitle = qtTrId("qtn_certman::certificate_unknown"); // gone from the store, or never in it
    m_certificate->titleItem()->setSubtitle(subtitle);
}

// The optional keeps "nothing chosen" apart from a choice of an empty id: once set, even an empty
// id is handed back by the binding.
void ConnectionWidPage::chooseCertificate(const QString &id)
{
    if (m_serviceSelection)
        report(Key::Certificate, id);
    else
        m_pendingCertificate = id;
    showCertificate(id);
}

void ConnectionWidPage::serverTextEditChanged()
{
    // Blanks around a host are never part of it; a blank field is empty.
    report(Key::ExchangeServer, m_server->text().trimmed());
}

void ConnectionWidPage::useSSLButtonToggled(bool checked)
{
    if (m_serviceSelection)
        report(Key::SecureConnection, checked);
    // Replaces whatever port was there, a custom one included: with 8443 in the field, switching
    // TLS off leaves 80. On the service page the text change then reports the new port as well.
    setPortText(localDigits(QString::number(checked ? 443 : 80)));
}

void ConnectionWidPage::portTextEditChanged()
{
    const QString text = m_port->text();
    // An empty field is let through, so that the user can clear it and type a new number; nothing
    // is reported for it.
    if (text.isEmpty())
        return;
    const int value = parsePort(text);
    if (value > 0) {
        if (m_serviceSelection)
            report(Key::Port, value);
        return;
    }
    // Back to the last good port, without coming back here for it.
    const QSignalBlocker quiet(m_port);
    // With 443 stored, typing "44x" or "70000" puts 443 back; with no valid port stored the field
    // becomes empty.
    setPortText(storedPortText());
}

// Takes the stored sense, not the switch's: the connection negates the switch, so turning it on
// arrives here as false.
void ConnectionWidPage::noProvisionButtonToggled(bool checked)
{
    report(Key::DisableProvision, checked);
}

void ConnectionWidPage::policySelChanged(int index)
{
    // Index -1 means that the selection was cleared, which is not a choice to report.
    if (index >= 0)
        report(Key::ConflictPolicy, index);
}

void ConnectionWidPage::normalizeServer()
{
    const QString typed = m_server->text();
    QString text = typed.trimmed();
    const bool withScheme = text.contains(QLatin1String("://"));
    if (withScheme || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char(':'))) {
        // Without the leading slashes QUrl would read "host:444" as a scheme named "host". Strict
        // mode rejects malformed text instead of repairing it.
        const QUrl url(withScheme ? text : QStringLiteral("//") + text, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        const bool knownScheme = !withScheme || scheme == QLatin1String("https") || scheme == QLatin1String("http");
        // Text that fails here, for example one with an ftp scheme, stays in the field with only
        // its outer blanks removed, and neither TLS nor the port is touched.
        if (url.isValid() && knownScheme && !url.host().isEmpty()) {
            text = url.host();
            if (withScheme)
                m_useSSL->setChecked(scheme == QLatin1String("https")); // rewrites the port when it changes
            // This must follow the switch, whose handler writes the default port. For https with
            // port 8443 on a page with TLS off, the field goes to 443 and then to 8443.
            if (url.port() > 0)
                setPortText(localDigits(QString::number(url.port())));
            else if (withScheme)
                setPortText(localDigits(QString::number(scheme == QLatin1String("https") ? 443 : 80)));
        }
    }
    if (text != typed)
        m_server->setText(text); // on the service page, written by its handler
}

void ConnectionWidPage::onCertificateLabelClicked()
{
    // The page is made at the first tap and used again for later ones, so a factory set after that
    // has no effect while the page exists.
    if (!m_certificatePage) {
        // The window holds it while shown; it goes with the panel.
        if (m_certificatePageFactory) {
            m_certificatePage = m_certificatePageFactory(settings, account);
        } else {
            m_certificatePage = new MApplicationPage;
            m_certificatePage->setTitle(qtTrId("qtn_certman::certificatemanagertitle"));
            m_certificatePage->setCentralWidget(new CertificateWidPage(settings, account));
        }
        m_certificatePage->setObjectName(QStringLiteral("certificatePage"));
        // Going back only takes the page off the screen; it is not destroyed, and the next tap
        // brings it up again.
        connect(m_certificatePage, &MApplicationPage::backButtonClicked, m_certificatePage,
                &MApplicationPage::disappear);
    }
    m_certificatePage->appear(qobject_cast<MApplicationWindow *>(window()));
}
