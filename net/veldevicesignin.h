// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELDEVICESIGNIN_H
#define VELDEVICESIGNIN_H

#include "veloauthsignin.h"

#include <QElapsedTimer>

#include <memory>

class QTimer;

// Signs in with OAuth 2.0's device authorization grant (RFC 8628): asks for
// a user code, and polls the token endpoint until the user approved it
// elsewhere, refused it, or the code expired.
class VelDeviceSignIn : public VelOAuthSignIn
{
    Q_OBJECT
public:
    explicit VelDeviceSignIn(QObject *parent = nullptr);
    ~VelDeviceSignIn() override;

    // The current poll interval (grows with "slow_down").
    int pollIntervalSeconds() const;

Q_SIGNALS:
    // The user code to enter at `verification` (or the address that
    // carries it, when the server gave one), valid for `expiresInSeconds`.
    void codeReady(const QString &userCode, const QUrl &verification, const QUrl &verificationComplete,
                   int expiresInSeconds);

protected:
    bool hasEndpoints(const OAuthProtocol::Endpoints &endpoints) const override;
    QString missingEndpoint() const override;
    void begin() override;
    void end() override;
    bool keepWaiting(bool slowDown) override;

private:
    void poll();
    void onPoll(QNetworkReply *reply);
    void onAuthorization(QNetworkReply *reply);

    QTimer *m_pollTimer;
    OAuthProtocol::DeviceAuthorization m_authorization;
    std::unique_ptr<OAuthProtocol::PollSchedule> m_schedule;
    QElapsedTimer m_sinceAuthorization;
};

#endif
