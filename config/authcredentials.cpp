// SPDX-License-Identifier: LGPL-2.1-or-later
#include "authcredentials.h"

QStringList VelUtils::userNameCandidates(const VelUtils::Settings &settings)
{
    const QString typed = settings.value(Key::Username).toString();
    if (!typed.isEmpty())
        return {typed};
    const QString address = settings.value(Key::EmailAddress).toString().trimmed();
    if (address.isEmpty())
        return {};
    QStringList names {address};
    const int at = address.lastIndexOf(QLatin1Char('@'));
    if (at > 0)
        names << address.left(at);
    return names;
}

QByteArray VelUtils::authCredentials(const VelUtils::Settings &settings)
{
    return authCredentials(settings, userNameCandidates(settings).value(0));
}

QByteArray VelUtils::authCredentials(const VelUtils::Settings &settings, const QString &user)
{
    const QString password = settings.value(Key::Password).toString();
    if (password.isEmpty())
        return QByteArray();
    const QString domain = settings.value(Key::Domain).toString();
    const QString login = domain.isEmpty() ? user : domain + QLatin1Char('\\') + user;
    const QString pair = login + QLatin1Char(':') + password;
    // Latin-1 is what servers have always been sent; a text it cannot hold
    // would turn into question marks (and different passwords into the same
    // token), so such a text goes as UTF-8 (RFC 7617).
    const QByteArray latin1 = pair.toLatin1();
    const bool fitsLatin1 = QString::fromLatin1(latin1) == pair;
    return (fitsLatin1 ? latin1 : pair.toUtf8()).toBase64();
}
