#include "authcredentials.h"

QByteArray VelUtils::authCredentials(const VelUtils::Settings &settings)
{
    const QString domain = settings.value(Key::Domain).toString();
    const QString user = settings.value(Key::Username).toString();
    const QString login = domain.isEmpty() ? user : domain + QLatin1Char('\\') + user;
    return (login + QLatin1Char(':') + settings.value(Key::Password).toString()).toLatin1().toBase64();
}
