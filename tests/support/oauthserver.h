// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef OAUTHSERVER_H
#define OAUTHSERVER_H

#include "nginxserver.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real OAuth 2.0 server for a test, set up from scratch: glewlwyd with
// its own database, one user and a public client with the device grant,
// the authorization code grant with PKCE and refresh tokens; behind nginx,
// which gives it TLS as https://login.example.test and plays the ActiveSync
// endpoint https://mail.example.test/Microsoft-Server-ActiveSync that takes
// any token the server still honours and answers 401 with a Bearer
// challenge otherwise. Needs the tests' network namespace and host names.
class OAuthServer
{
public:
    static constexpr const char *ClientId = "velplugin-test";
    static constexpr const char *UserName = "john";
    static constexpr const char *Scope = "EAS.AccessAsUser.All offline_access";

    struct Settings
    {
        int accessTokenSeconds = 3600;
        int deviceCodeSeconds = 600;
    };

    OAuthServer() = default;
    ~OAuthServer();
    OAuthServer(const OAuthServer &) = delete;
    OAuthServer &operator=(const OAuthServer &) = delete;

    // Starts both servers and configures the OAuth one; `error` says why not.
    bool start(QString *error) { return start(Settings(), error); }
    bool start(const Settings &settings, QString *error);

    // The authority as a client is configured with (discovery below it).
    static QString authority() { return QStringLiteral("https://login.example.test/api/oidc"); }

    // What the user does in a browser: signs in, consents to `scope` and
    // enters the user code. False (with `error`) when the server refused.
    bool approve(const QString &userCode, const QString &scope, QString *error);
    bool approve(const QString &userCode, QString *error) { return approve(userCode, QString::fromLatin1(Scope), error); }
    // One refresh with `refreshToken`, as a client would make it: the new
    // access token, or empty when the server refused.
    QByteArray refreshOnce(const QByteArray &refreshToken);
    // What the user's browser does with the authorization address `url`:
    // the user signs in, consents to `scope`, and the server sends the
    // browser on; the address it was sent to (the client's loopback
    // redirect, with the code), or empty with `error`.
    QUrl authorizeInBrowser(const QUrl &url, const QString &scope, QString *error);
    // What the user does on the server's account page: disables every
    // refresh token issued to them (no client can refresh any more). The
    // number disabled, or -1 when the server refused.
    int revokeSignIns();
    // Whether the server still honours `accessToken` (introspection).
    bool isActive(const QByteArray &accessToken);
    // Everything the OAuth server logged (for the no-secret checks).
    QByteArray log() const;

private:
    // One request to glewlwyd itself (plain HTTP, no TLS), answered with
    // its status; `cookie` carries a session.
    int call(const QByteArray &method, const QString &path, const QByteArray &body, const QByteArray &contentType,
             QByteArray *cookie, QByteArray *answer = nullptr, const QByteArray &authorization = QByteArray());
    bool configure(const Settings &settings, QString *error);
    // The user's session cookie, as the server's login page gives it.
    bool signInAsUser(QByteArray *session);
    // Signed in, and consented to `scope` for the client.
    bool signInAndConsent(const QString &scope, QByteArray *session, QString *error);

    QTemporaryDir m_dir;
    QProcess m_process;
    NginxServer m_nginx;
};

#endif
