// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velsigninmethod.h"

#include <QList>

namespace VelSignInMethod {

QList<QByteArray> schemes(const QByteArray &wwwAuthenticate)
{
    // A challenge starts with its scheme, a word without "="; its parameters
    // (name=value, or a token68 after the scheme) follow after any white
    // space, a tab as well as a blank.
    QList<QByteArray> found;
    for (const QByteArray &piece : wwwAuthenticate.split(',')) {
        const QByteArray word = piece.simplified().split(' ').first();
        if (!word.isEmpty() && !word.contains('=') && !word.contains('"'))
            found << word.toLower();
    }
    return found;
}

bool offersBasic(const QByteArray &wwwAuthenticate)
{
    return schemes(wwwAuthenticate).contains(QByteArrayLiteral("basic"));
}

bool isMicrosoft365Host(const QString &host)
{
    const QString name = host.toLower();
    if (name == QLatin1String("outlook.office365.com") || name == QLatin1String("outlook.office.com"))
        return true;
    for (const QLatin1String domain : {QLatin1String("outlook.com"), QLatin1String("office365.com")}) {
        if (name == domain || name.endsWith(QLatin1Char('.') + domain))
            return true;
    }
    return false;
}

bool isUnsupported(const QString &host, int httpStatus, const QByteArray &wwwAuthenticate)
{
    const bool basic = offersBasic(wwwAuthenticate);
    if (httpStatus == 401 && !wwwAuthenticate.trimmed().isEmpty() && !basic)
        return true;
    // Basic sign-in is switched off there for good: whatever the challenge
    // says, a refusal is not the password's fault.
    const bool refusal = httpStatus == 401 || httpStatus == 403 || (httpStatus >= 300 && httpStatus < 400);
    return refusal && isMicrosoft365Host(host);
}

} // namespace VelSignInMethod
