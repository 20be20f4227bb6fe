// SPDX-License-Identifier: LGPL-2.1-or-later
#include "storedvalues.h"

#include "serviceselectionguard.h"

namespace VelUtils {

// Names are matched whole, except for the two prefixes. Any key not listed counts as a mail key,
// so a new global key must be added here or value() will look for it in the mail service. Calendar
// is never returned: callers name that scope themselves.
Scope scopeOf(const QString &key)
{
    static const QStringList global {Key::Domain,     Key::Username,  Key::Enabled,
                                     Key::GalEnabled, Key::SyncTarget, QStringLiteral("accounts_limit")};
    return global.contains(key) || key.startsWith(QLatin1String("oauth/"))
            || key.startsWith(QLatin1String("auth/"))
        ? Scope::Global : Scope::Mail;
}

// Both pointers are kept, not copied from: the record and the account must outlive this object,
// and later changes to them are seen.
StoredValues::StoredValues(const Settings *record, Accounts::Account *account)
    : m_record(record)
    , m_account(account)
{
}

// Type and name must both match. The invalid Service returned for the global scope is also what
// makes selectService() turn to the account's own settings.
Accounts::Service StoredValues::service(Accounts::Account *account, Scope scope)
{
    if (scope == Scope::Global)
        return Accounts::Service();
    const bool mail = scope == Scope::Mail;
    const QString type = mail ? MailServiceType : CalendarServiceType;
    const QString name = mail ? MailServiceName : CalendarServiceName;
    const Accounts::ServiceList services = account->services(type);
    for (const Accounts::Service &each : services) {
        if (each.name() == name)
            return each;
    }
    return Accounts::Service();
}

QVariant StoredValues::read(Accounts::Account *account, Scope scope, const QString &key)
{
    if (!account)
        return QVariant();
    const Accounts::Service wanted = service(account, scope);
    // Without this test a missing mail service would select the global settings, and a mail key
    // would be answered from the wrong scope.
    if (scope != Scope::Global && !wanted.isValid())
        return QVariant();
    // Must come before selectService(), since the guard remembers the selection it finds when it
    // is made.
    const ServiceSelectionGuard keep(account);
    account->selectService(wanted);
    Accounts::SettingSource source = Accounts::NONE;
    const QVariant value = account->value(key, QVariant(), &source);
    // The source, not the value, tells whether the key exists: a stored false has a source, an
    // absent key has NONE.
    return source == Accounts::NONE ? QVariant() : value;
}

// Unlike read(), this needs an account. The value is only set on the account object; it reaches
// the database when the account is next synced.
void StoredValues::write(Accounts::Account *account, Scope scope, const QString &key, const QVariant &value)
{
    const Accounts::Service wanted = service(account, scope);
    VEL_ASSERT_X(scope == Scope::Global || wanted.isValid(), Q_FUNC_INFO, "VEL service is not supported!!!");
    const ServiceSelectionGuard keep(account);
    account->selectService(wanted);
    account->setValue(key, value);
}

void StoredValues::writeCredentialsId(Accounts::Account *account, quint32 id)
{
    write(account, Scope::Global, Key::CredentialsId, QVariant::fromValue<uint>(id));
    write(account, Scope::Mail, Key::CredentialsId, QVariant::fromValue<uint>(id));
}

bool StoredValues::hasCredentialsIdForAll(Accounts::Account *account)
{
    const QVariant global = read(account, Scope::Global, Key::CredentialsId);
    const QVariant mail = read(account, Scope::Mail, Key::CredentialsId);
    // The type is compared as well as the number: a signed 5 in the mail service fails even if the
    // global scope holds an unsigned 5. Absent ids fail too.
    return global.userType() == QMetaType::UInt && mail.userType() == QMetaType::UInt && global == mail;
}

QVariant StoredValues::stored(const QString &key) const
{
    return read(m_account, scopeOf(key), key);
}

QVariant StoredValues::value(const QString &key, const QVariant &fallback) const
{
    // A key in the record wins even when its value is empty, so text the user has cleared does not
    // come back from the account.
    if (inRecord(key))
        return m_record->value(key);
    const QVariant fromAccount = stored(key);
    return fromAccount.isValid() ? fromAccount : fallback;
}

QString StoredValues::text(const QString &key, const QString &fallback) const
{
    return value(key, fallback).toString();
}

bool StoredValues::flag(const QString &key, bool fallback) const
{
    return value(key, fallback).toBool();
}

int StoredValues::number(const QString &key, int fallback) const
{
    // The fallback is applied after the conversion, so it also replaces a stored value that is not
    // a number.
    return toInteger(value(key)).value_or(fallback);
}

std::optional<int> StoredValues::integer(const QString &key) const
{
    return toInteger(value(key));
}

std::optional<int> toInteger(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    // Read as 64 bits so that 4294967295 arrives whole for the range test; the casts below then
    // turn it into -1, while 60 and -1 stay as they are.
    const qlonglong number = value.type() == QVariant::String ? value.toString().trimmed().toLongLong(&ok)
                                                              : value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<quint32>::max())
        return std::nullopt;
    // Unsigned 32-bit values read back as the int they were written from
    // ("no schedule" was once written as all ones).
    return int(quint32(number));
}

// Keeps the full 64 bits, without the folding of toInteger(). A result of 0 means a real zero; no
// result means absent or unreadable.
std::optional<quint64> toUnsigned64(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const quint64 number = value.type() == QVariant::String ? value.toString().trimmed().toULongLong(&ok)
                                                            : value.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace VelUtils
