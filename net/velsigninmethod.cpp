// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velsigninmethod.h"

#include "oauthprotocol.h"

#include <QList>

#include <cstring>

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

namespace {

// Reads WWW-Authenticate (RFC 7235): challenges of a scheme and then
// comma-separated parameters, a value a token or a quoted string.
class ChallengeReader
{
public:
    explicit ChallengeReader(const QByteArray &text)
        : m_text(text)
    {
    }

    bool atEnd()
    {
        skip(" \t,");
        return m_pos >= m_text.size();
    }
    QByteArray token()
    {
        const int start = m_pos;
        while (m_pos < m_text.size() && isTokenChar(m_text.at(m_pos)))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }
    // After a token: "=" follows (a parameter), not "==" (the end of a token68).
    bool atEquals()
    {
        skip(" \t");
        return m_pos < m_text.size() && m_text.at(m_pos) == '=' && !m_text.mid(m_pos).startsWith("==");
    }
    QByteArray value()
    {
        ++m_pos; // the "="
        skip(" \t");
        if (m_pos >= m_text.size() || m_text.at(m_pos) != '"')
            return token();
        QByteArray quoted;
        for (++m_pos; m_pos < m_text.size() && m_text.at(m_pos) != '"'; ++m_pos) {
            if (m_text.at(m_pos) == '\\' && m_pos + 1 < m_text.size())
                ++m_pos;
            quoted += m_text.at(m_pos);
        }
        ++m_pos; // the closing quote
        return quoted;
    }
    // Past anything else (a token68's "=" padding, stray characters).
    void skipOther()
    {
        while (m_pos < m_text.size() && !isTokenChar(m_text.at(m_pos)) && m_text.at(m_pos) != ',')
            ++m_pos;
    }
    int position() const { return m_pos; }
    void rewind(int position) { m_pos = position; }

private:
    static bool isTokenChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || QByteArray("!#$%&'*+-.^_`|~/").contains(c);
    }
    void skip(const char *characters)
    {
        while (m_pos < m_text.size() && std::strchr(characters, m_text.at(m_pos)))
            ++m_pos;
    }

    QByteArray m_text;
    int m_pos = 0;
};

} // namespace

QMap<QByteArray, QByteArray> challengeParameters(const QByteArray &wwwAuthenticate, const QByteArray &scheme)
{
    ChallengeReader reader(wwwAuthenticate);
    while (!reader.atEnd()) {
        const QByteArray name = reader.token();
        if (name.isEmpty()) {
            reader.skipOther();
            continue;
        }
        if (reader.atEquals()) { // a parameter of a challenge not asked about
            reader.value();
            continue;
        }
        const bool wanted = name.toLower() == scheme.toLower();
        QMap<QByteArray, QByteArray> parameters;
        // Its parameters: name=value pairs until a word without "=" starts
        // the next challenge.
        while (!reader.atEnd()) {
            const int start = reader.position();
            const QByteArray parameter = reader.token();
            if (parameter.isEmpty()) {
                reader.skipOther();
                continue;
            }
            if (!reader.atEquals()) {
                reader.rewind(start);
                break;
            }
            const QByteArray value = reader.value();
            if (!parameters.contains(parameter.toLower()))
                parameters.insert(parameter.toLower(), value);
        }
        if (wanted)
            return parameters;
    }
    return {};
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

std::optional<VelSignIn::Kind> signInWanted(const QString &host, const QByteArray &wwwAuthenticate)
{
    const QList<QByteArray> offered = schemes(wwwAuthenticate);
    if (offered.contains("basic") && !isMicrosoft365Host(host))
        return VelSignIn::Kind::Password;
    if (offered.contains("bearer"))
        return VelSignIn::Kind::OAuthBearer;
    if (wwwAuthenticate.trimmed().isEmpty() && !isMicrosoft365Host(host))
        return VelSignIn::Kind::Password;
    return std::nullopt;
}

QUrl bearerAuthority(const QByteArray &wwwAuthenticate)
{
    const auto parameters = challengeParameters(wwwAuthenticate, "Bearer");
    const auto https = [](const QByteArray &value) {
        const QUrl url(QString::fromUtf8(value), QUrl::StrictMode);
        return OAuthProtocol::isHttps(url) ? url : QUrl();
    };
    // trusted_issuers is often no address at all
    // ("00000001-0000-0000-c000-000000000000@*"): taken only when it is one.
    const QUrl named = https(parameters.value("authorization_uri"));
    return named.isValid() ? named : https(parameters.value("trusted_issuers"));
}

} // namespace VelSignInMethod
