// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELDEVICESIGNINPAGE_H
#define VELDEVICESIGNINPAGE_H

#include <mapplicationpage.h>

#include <veldevicesignin.h>
#include <veloauthclient.h>

#include "velmessages.h"

#include <QElapsedTimer>

class ErrorPanel;
class MButton;
class MLabel;
class MProgressIndicator;
class QTimer;
class QrCodeWidget;

// Signing in with OAuth's device code: the code in large type with Copy
// code, the address to enter it at as a link (and a QR code of the address
// that carries it), a button that opens it in the browser, in how many
// minutes the code expires, and Cancel.
// The sign-in starts when the page appears and polls until the user
// approved it elsewhere; a failure says why under a heading, with the next
// step and the server's own code behind its details, and offers Try again. Where a
// browser is on the device (the client says so), the sign-in runs in it
// instead (authorization code with PKCE): the page opens it, waits for the
// browser to come back, and offers to open it again.
class VelDeviceSignInPage : public MApplicationPage
{
    Q_OBJECT
public:
    explicit VelDeviceSignInPage(const VelOAuthSignIn::Client &client, bool browser = false);

    void createContent() override;
    VelOAuthSignIn *signIn() const { return m_signIn; }
    bool inBrowser() const { return m_browser; }
    // What the account keeps of a finished sign-in.
    VelOAuthGrant grant() const;
    // What the page shows now, for tests and the accessibility audit.
    QString userCodeText() const;
    QString messageText() const;
    QString detailsText() const;
    QString countdownText() const;

Q_SIGNALS:
    // tokens() and endpoints() of signIn() hold the result.
    void signedIn();
    void canceled();

private:
    void start();
    void onCodeReady(const QString &userCode, const QUrl &verification, const QUrl &verificationComplete,
                     int expiresInSeconds);
    void onFinished();
    void onBrowserUrlReady(const QUrl &url);
    void showCountdown();
    void showCode(bool visible);
    // The failure in words: heading, what to do next, whether Try again helps.
    VelUtils::Message failureWords() const;

    VelOAuthSignIn::Client m_client;
    bool m_browser;
    VelOAuthSignIn *m_signIn;
    QTimer *m_countdown;
    QElapsedTimer m_sinceCode;
    int m_expiresIn = 0;
    QUrl m_openUrl;
    MLabel *m_instructions = nullptr;
    MLabel *m_code = nullptr;
    MLabel *m_address = nullptr;
    QrCodeWidget *m_qr = nullptr;
    MLabel *m_expiry = nullptr;
    MLabel *m_message = nullptr;
    ErrorPanel *m_failure = nullptr;
    MProgressIndicator *m_spinner = nullptr;
    MButton *m_open = nullptr;
    MButton *m_copy = nullptr;
    MButton *m_retry = nullptr;
    MButton *m_cancel = nullptr;
};

#endif
