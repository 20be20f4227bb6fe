// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELOAUTH2PLUGIN_H
#define VELOAUTH2PLUGIN_H

#include <SignOn/authpluginif.h>

#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

// The sign-on daemon's plugin for the accounts' OAuth 2.0 tokens (method
// "veloauth2", mechanism "web_server"). The set-up hands it the first tokens
// ("ProvidedTokens"); later a sync engine asks for the access token, and
// the plugin refreshes it silently when it has expired, sending client id,
// refresh token and scope. It never asks the user anything: where no token
// can be had any more, it fails with UserInteraction, and the account's
// settings page signs in again.
//
// Parameters, as the accounts library hands them over (the keys under
// "auth/veloauth2/web_server/"): "ClientId", "TokenPath" (the token
// endpoint, an https URL), "Scope" (a list). The tokens are kept per client
// id in the identity's own store, with the token endpoint they came from:
// a later request that names another endpoint or client is refused. Only
// a refresh the server refuses for good (invalid_grant, an unknown client)
// forgets them; a throttled, busy or unreachable endpoint keeps them.
// (signond passes on only errors from AuthSessionErr up: the plugin uses
// none below.)
class VelOAuth2Plugin : public AuthPluginInterface
{
    Q_OBJECT
    // signond finds the plugin's interface by its id.
    Q_INTERFACES(AuthPluginInterface)
public:
    explicit VelOAuth2Plugin(QObject *parent = nullptr);
    ~VelOAuth2Plugin() override;

    QString type() const override;
    QStringList mechanisms() const override;
    void cancel() override;
    void process(const SignOn::SessionData &inData, const QString &mechanism = QString()) override;

private:
    void refresh(const QVariantMap &stored);
    void onRefreshed(QNetworkReply *reply);
    // Keeps the tokens for the client id (with the token endpoint they
    // came from) and hands the access token over.
    void keepAndAnswer(const QByteArray &accessToken, const QByteArray &refreshToken, int expiresIn,
                       qint64 receivedAt);
    static bool isHttps(const QString &address);
    void fail(int type, const QString &message);

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QString m_clientId;
    QStringList m_scope;
    QString m_tokenPath;
    QVariantMap m_allTokens; // every client id's, as stored
};

#endif
