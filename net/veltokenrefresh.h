// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELTOKENREFRESH_H
#define VELTOKENREFRESH_H

#include "veloauthsignin.h"

// One refresh of an access token the server refused (RFC 6749 section 6),
// made during the set-up, before signond keeps the tokens: the refresh
// token to the token endpoint it came from, with the client id and the
// scopes. Ends as a sign-in does: SignedIn with the new tokens in tokens(),
// or why not.
class VelTokenRefresh : public VelOAuthSignIn
{
    Q_OBJECT
public:
    explicit VelTokenRefresh(QObject *parent = nullptr);

    // `tokenEndpoint` as the sign-in found it; no discovery is made.
    void start(const Client &client, const QUrl &tokenEndpoint, const QByteArray &refreshToken);

protected:
    bool hasEndpoints(const OAuthProtocol::Endpoints &endpoints) const override;
    QString missingEndpoint() const override;
    void begin() override;
    void end() override;

private:
    using VelOAuthSignIn::start;
    QByteArray m_refreshToken;
};

#endif
