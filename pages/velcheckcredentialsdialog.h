// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELCHECKCREDENTIALSDIALOG_H
#define VELCHECKCREDENTIALSDIALOG_H

#include <mapplicationpage.h>

#include <QPointer>

class MButton;
class MMessageBox;
class VelAccountSetupContext;
class VelAuthenticationFaildSheet;
class VelCredentialsCheck;
class VelDeviceSignInPage;
class VelGoOnline;

// The progress page that confirms server and credentials before a new
// account is stored; the request, its time-out and retry are the
// VelCredentialsCheck it owns. Every outcome but Cancel ends with done(); error() then
// tells it: 0 confirmed, anything else not (204: credentials refused and the
// correction given up).
class VelCheckCredentialsDialog : public MApplicationPage
{
    Q_OBJECT
public:
    explicit VelCheckCredentialsDialog(VelAccountSetupContext *context);

    void createContent() override;
    int error() const;
    VelCredentialsCheck *check() const { return probe; }
    VelAuthenticationFaildSheet *authenticationSheet() const { return sheet; }
    // Where the server wants an OAuth token: the device sign-in over this page.
    VelDeviceSignInPage *deviceSignInPage() const { return deviceSignIn; }

Q_SIGNALS:
    void finished();
    void done();

public Q_SLOTS:
    void onAppeared();
    void onCancelButtonClicked();
    void onOnlineStateChanged(bool online);
    void onFinished();
    void onAuthenticationFaildSheetAccepted();
    void onAuthenticationFaildSheetCanceled();

private:
    // The server wants an OAuth token: signs in when a client is configured
    // (after asking about an authority outside the address's domain), else
    // says which is missing.
    void signInWithOAuth();
    void openDeviceSignIn(const QUrl &authority, const struct VelOAuthClient &client);
    void onSignedIn();
    // The server refused the token: one silent refresh and one more try,
    // then the sign-in page again (never the password sheet).
    void onTokenRefused();
    void onRefreshed();
    void offerSignInAgain();
    void sendRequest();
    void showMessage(const QString &title, const QString &text);
    void onPlainHttpConfirmationNeeded(const QString &host);

    VelAccountSetupContext *context;
    VelCredentialsCheck *probe = nullptr;
    VelGoOnline *goOnline;
    VelAuthenticationFaildSheet *sheet = nullptr;
    VelDeviceSignInPage *deviceSignIn = nullptr;
    class VelTokenRefresh *tokenRefresh = nullptr;
    bool refreshedOnce = false;
    QString challengeHost; // the ActiveSync host whose Bearer challenge led to the sign-in
    MButton *cancelButton = nullptr;
    QPointer<MMessageBox> plainHttpQuestion;
};

#endif
