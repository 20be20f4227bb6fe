// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELCHECKCREDENTIALSDIALOG_H
#define VELCHECKCREDENTIALSDIALOG_H

#include "velmessages.h"
#include "velpolicypage.h"

#include <mapplicationpage.h>

#include <QPointer>

class MButton;
class MMessageBox;
class VelAccountSetupContext;
class VelAuthenticationFaildSheet;
class VelCredentialsCheck;
class VelDeviceSignInPage;
class VelGoOnline;
class VelAccountProof;
class QueryProgressPanel;

// The progress page that confirms server and credentials before a new
// account is stored; the request, its time-out and retry are the
// VelCredentialsCheck it owns, then the account's proof (VelAccountProof).
// Every outcome but Cancel ends with done(); error() then tells it: 0
// confirmed and proven, anything else not (204: credentials refused and the
// correction given up; 399: the server refused the account's first
// requests). A failure is said on the page, with its details folded away:
// "Change settings" ends with done(), "Try again" checks once more.
class VelCheckCredentialsDialog : public MApplicationPage
{
    Q_OBJECT
public:
    explicit VelCheckCredentialsDialog(VelAccountSetupContext *context);

    void createContent() override;
    int error() const;
    VelCredentialsCheck *check() const { return probe; }
    // After the check: Provision and FolderSync, as the sync engine will.
    VelAccountProof *accountProof() const { return proof; }
    // What the organisation's security policy asks, while it is asked.
    VelPolicyPage *policyPage() const { return m_policyPage; }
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
    // The server and credentials are confirmed: prove the account with the
    // requests its sync engine will make, then done().
    void proveAccount();
    void onProofFinished();
    // The mailbox moved and the server did not say where (451 without a
    // new address): Autodiscover once more, then the check and the proof
    // at the server it names.
    void rediscover();
    void showProofFailure();
    void askPolicy();
    // The failure in place of the progress; "Try again" only where it helps.
    void showFailure(const VelUtils::Message &message);
    void restart();
    void onPlainHttpConfirmationNeeded(const QString &host);

    VelAccountSetupContext *context;
    VelCredentialsCheck *probe = nullptr;
    VelGoOnline *goOnline;
    VelAuthenticationFaildSheet *sheet = nullptr;
    VelDeviceSignInPage *deviceSignIn = nullptr;
    class VelTokenRefresh *tokenRefresh = nullptr;
    bool refreshedOnce = false;
    QString challengeHost; // the ActiveSync host whose Bearer challenge led to the sign-in
    VelAccountProof *proof = nullptr;
    QPointer<VelPolicyPage> m_policyPage;
    bool proofFailed = false;
    bool proofRunning = false;
    bool rediscovered = false;
    QPointer<class VelDiscoverEngine> rediscovery;
    MButton *cancelButton = nullptr;
    QueryProgressPanel *progress = nullptr;
    MButton *retryButton = nullptr;
    QPointer<MMessageBox> plainHttpQuestion;
};

#endif
