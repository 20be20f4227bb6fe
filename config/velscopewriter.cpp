// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velscopewriter.h"

#include "serviceselectionguard.h"
#include "storedvalues.h"
#include "accountservices.h"
#include "vellogging.h"

#include <Accounts/Account>
#include <Accounts/Manager>

#include <QDateTime>

using namespace VelUtils;

VelScopeWriter::VelScopeWriter(Accounts::Account *account, Settings &settings, const QStringList &excluded)
    : m_account(account)
    , m_settings(settings)
    , m_excluded(excluded)
{
}

bool VelScopeWriter::writeAll(bool isNew)
{
    Accounts::Account *velAccount = m_account;
    const ServiceSelectionGuard keep(velAccount);

    // Global scope.
    velAccount->selectService();
    if (m_settings.contains(Key::Domain))
        velAccount->setValue(Key::Domain, m_settings.value(Key::Domain).toString());
    if (m_settings.contains(Key::Enabled))
        velAccount->setValue(Key::Enabled, m_settings.value(Key::Enabled).toBool());
    // An account signed in with OAuth has no user name of its own: its
    // address names it.
    if (m_settings.value(Key::AuthMethod).toString() == OAuthMethod && m_settings.contains(Key::EmailAddress))
        velAccount->setDisplayName(m_settings.value(Key::EmailAddress).toString());
    else if (m_settings.contains(Key::Username))
        velAccount->setDisplayName(m_settings.value(Key::Username).toString());
    if (isNew) {
        if (m_settings.contains(Key::Username))
            velAccount->setValue(Key::Username, m_settings.value(Key::Username).toString());
        velAccount->setEnabled(m_settings.value(Key::Enabled).toBool());
    }
    if (m_settings.contains(Key::GalEnabled))
        velAccount->setValue(Key::GalEnabled, m_settings.value(Key::GalEnabled).toBool());
    writeSignInKeys({});

    // Mail service.
    selectMailService();
    if (isNew)
        velAccount->setEnabled(m_settings.value(Key::Enabled).toBool());

    // Only one account may hold the default calendar. The other accounts are
    // changed once this one is safely stored, so that a failed store takes
    // nobody's default away. An existing account loses its own only when the
    // user switched its calendar off, never because the key was not loaded.
    const bool clearOtherDefaults = isNew && m_settings.value(Key::CalendarDefault, false).toBool();
    if (isNew ? !m_settings.value(Key::SyncCalendar).toBool() : switchedOff(Key::SyncCalendar))
        m_settings[Key::CalendarDefault] = false;

    copyToMailService(m_excluded, [](const QString &key) { return !isSignInKey(key); });

    StatusChange change;
    if (m_settings.contains(Key::SyncMail))
        change.syncMail = m_settings.value(Key::SyncMail).toBool();
    if (m_settings.contains(Key::IncludeSignature))
        change.appendSignature = m_settings.value(Key::IncludeSignature).toBool();
    if (m_settings.value(Key::SyncContacts).toBool())
        velAccount->setValue(Key::ContactsAccount, true);
    if (isNew) {
        // The first e-mail account becomes the default sender.
        const bool first = velAccount->manager()->accountListEnabled(MailServiceType).isEmpty();
        change.preferredSender = first;
        velAccount->setValue(Key::EmailDefault, first);
    } else if (switchedOff(Key::Enabled)) {
        change.preferredSender = false;
        velAccount->setValue(Key::EmailDefault, false);
    }
    writeStatus(isNew, change);
    // What makes the account a mail account of the messaging framework,
    // written when it is made.
    if (isNew) {
        velAccount->setValue(Key::Type, MailMessageType);
        velAccount->setValue(Key::ServiceType, ServiceTypeValue);
    }
    if (m_settings.contains(Key::Password))
        velAccount->setValue(Key::PasswordTimeStamp, QDateTime::currentDateTime().toString(Qt::TextDate));

    // Calendar service.
    const Accounts::Service calendar =
        AccountServices::find(velAccount, CalendarServiceType, CalendarServiceName);
    VEL_ASSERT_X(calendar.isValid(), Q_FUNC_INFO, "VEL Calendar service is not supported!!!");
    velAccount->selectService(calendar);
    if (m_settings.contains(Key::Enabled))
        velAccount->setValue(Key::Enabled, m_settings.value(Key::Enabled).toBool());
    return clearOtherDefaults;
}

void VelScopeWriter::writeListed(const QStringList &keys)
{
    const ServiceSelectionGuard keep(m_account);
    m_account->selectService();
    if (m_settings.contains(Key::Domain))
        m_account->setValue(Key::Domain, m_settings.value(Key::Domain).toString());
    writeSignInKeys(keys);

    selectMailService();
    // The password belongs in the SSO store only, never in the database.
    copyToMailService({Key::Password}, [&keys](const QString &key) { return keys.contains(key) && !isSignInKey(key); });
    StatusChange change;
    if (keys.contains(Key::IncludeSignature))
        change.appendSignature = m_settings.value(Key::IncludeSignature).toBool();
    writeStatus(false, change);
}

bool VelScopeWriter::isSignInKey(const QString &key)
{
    return key.startsWith(QLatin1String("auth/")) || key.startsWith(QLatin1String("oauth/"));
}

// How the account signs in (the OAuth client, and the keys a sync engine
// reads): the account's own scope. All of them, or only `listed` ones.
void VelScopeWriter::writeSignInKeys(const QStringList &listed)
{
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it) {
        if (isSignInKey(it.key()) && it.value().isValid() && (listed.isEmpty() || listed.contains(it.key())))
            m_account->setValue(it.key(), it.value());
    }
}

Accounts::Service VelScopeWriter::selectMailService()
{
    const Accounts::Service mail =
        AccountServices::find(m_account, MailServiceType, MailServiceName);
    VEL_ASSERT_X(mail.isValid(), Q_FUNC_INFO, "VEL service is not supported!!!");
    m_account->selectService(mail);
    return mail;
}

bool VelScopeWriter::switchedOff(const QString &key) const
{
    return m_settings.contains(key) && !m_settings.value(key).toBool();
}

void VelScopeWriter::copyToMailService(const QStringList &excluded,
                                               const std::function<bool(const QString &)> &wanted)
{
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it) {
        // An entry only looked up leaves nothing to write.
        if (it.value().isValid() && !excluded.contains(it.key()) && wanted(it.key()))
            m_account->setValue(it.key(), it.value());
    }
}

void VelScopeWriter::writeStatus(bool isNew, const StatusChange &change)
{
    Accounts::Account *velAccount = m_account;
    const QVariant stored = isNew ? QVariant() : StoredValues::read(velAccount, Scope::Mail, Key::Status);
    const bool changes = change.syncMail || change.appendSignature || change.preferredSender;
    if (!isNew && !stored.isValid() && !changes)
        return; // nothing to say, and nothing was there
    const std::optional<quint64> before = stored.isValid() ? toUnsigned64(stored) : defaultAccountStatus;
    if (!before) {
        // Someone else's value: ours would be a handful of bits in its place.
        qCWarning(velConfig) << Q_FUNC_INFO << "the stored status is not a number; left as it is";
        return;
    }
    const quint64 status = accountStatus(*before, change);
    if (isNew || !stored.isValid() || status != *before)
        StoredValues::write(velAccount, Scope::Mail, Key::Status, status);
}
