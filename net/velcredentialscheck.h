// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELCREDENTIALSCHECK_H
#define VELCREDENTIALSCHECK_H

#include <velsettings.h>
#include <velsignin.h>

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class VelTrust;

// Confirms the record's server and credentials with one ActiveSync OPTIONS
// request (Basic authentication), retried once after a time-out.
//
// start() and resend() end with exactly one finished(error), cancel() ends
// an attempt without it. What the answer means is outcome(), judged in one
// place for every caller; error() gives it as the page's outcome code: 0
// confirmed, 3 host not found or not an ActiveSync server, 4 no answer
// twice, 5 offline, 201 a sign-in other than Basic demanded, 204
// credentials refused, else the reply's own QNetworkReply error code.
//
// With no user name in the record, the check signs in with the whole e-mail
// address and, when that is refused, with the part before "@"; the one the
// server accepts goes into the record. With no password (and no token) it
// asks without signing in, to learn how the server wants to be signed in
// to: a Bearer challenge is OAuthRequired, anything else CredentialsRefused
// (the password is needed).
//
// Before the password first goes over plain HTTP to a host,
// plainHttpConfirmationNeeded(host) asks, and nothing is sent until
// confirmPlainHttp() answers: true sends (and holds for that host for the
// rest of the process), false ends the attempt without finished(), as
// cancel() does. With no one connected to ask, the check ends with
// PlainHttpRefused.
class VelCredentialsCheck : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;
    static const QByteArray UserAgent;

    enum class Outcome {
        Confirmed,          // the answer carried "MS-ASProtocolVersions"
        CredentialsRefused, // HTTP 401, or a password is needed and none was given
        OAuthRequired,      // the server wants an OAuth 2.0 token (see VelSignInMethod::signInWanted)
        UnsupportedSignIn,  // a sign-in this account type cannot do (NTLM alone; Basic refused by Microsoft 365)
        NotActiveSync,      // no success, or one without "MS-ASProtocolVersions"
        HostNotFound,       // the server's name is not known
        NoResponse,         // no answer in time, retry included
        TlsFailed,          // TLS handshake failed, a refused certificate among the reasons
        Redirected,         // sent elsewhere: not followed with the password
        HttpError,          // another HTTP error status
        NetworkError,       // refused, reset or any other failure to talk to the server
        Offline,            // going online failed
        PlainHttpRefused,   // the password would have gone over plain HTTP, and no one could allow it
        TokenRefused,       // HTTP 401 to a bearer token: refresh it, or sign in again
        Forbidden,          // HTTP 403 to a signed-in request: ActiveSync not enabled for the mailbox, or the device blocked
        TokenNotSent,       // the token would have gone where it may not: another host, or a certificate only the user trusts
    };

    VelCredentialsCheck(VelUtils::Settings *settings, QObject *parent = nullptr);

    // What an answer means: the reply's error code, its HTTP status, whether
    // it named a redirection target, its "MS-ASProtocolVersions" value, its
    // "WWW-Authenticate" value and the host that answered.
    static Outcome judge(int networkError, int httpStatus, bool redirected, const QByteArray &versions,
                         const QByteArray &wwwAuthenticate = QByteArray(), const QString &host = QString());
    // A refusal's page as one short line of text: tags dropped, spaces
    // folded, only what prints, bounded.
    static QString pageText(const QByteArray &body);
    // The page's outcome code of `outcome`; `networkError` is the reply's
    // own code, kept where no code of the page's own applies.
    static int errorCode(Outcome outcome, int networkError);

    QNetworkAccessManager *network() const { return m_network; }
    void setTimeoutMs(int ms);
    // Signs in with this OAuth 2.0 access token ("Authorization: Bearer")
    // instead of the record's user name and password; empty: the password.
    // The token goes only to `host` (the ActiveSync host whose challenge
    // led to the sign-in), only over TLS, and only where the system trusts
    // the certificate: a certificate the user accepted in a question does
    // for a password, not for a token (TokenNotSent, nothing sent, nobody
    // asked). A 401 then means the token was refused (TokenRefused).
    void setSignIn(const VelSignIn &signIn, const QString &host)
    {
        m_given = signIn;
        m_bearerHost = host;
    }
    // An empty token: the record decides, as without a call.
    void setBearerToken(const QByteArray &token, const QString &host)
    {
        VelOAuthGrant grant;
        grant.accessToken = token;
        setSignIn(token.isEmpty() ? VelSignIn() : VelSignIn::oauth(grant), host);
    }
    // How the last attempt signed in.
    VelSignIn::Kind signInKind() const { return m_signIn.kind(); }
    // The last attempt's "Authorization" value and user name (the one the
    // server accepted, once confirmed), for the requests that follow.
    QByteArray authorization() const { return m_authorization; }
    QString userName() const { return m_userNames.value(m_userName); }
    // Who decides about server certificates and plain HTTP, handed by the
    // owner (the pages: the certificate manager, which asks the user); until
    // then nothing that is not trusted already, and no plain HTTP.
    void setTrust(VelTrust *trust) { m_trust = trust; }
    int error() const { return errorCode(m_outcome, m_networkError); }
    Outcome outcome() const { return m_outcome; }
    // An attempt is out and its time-out runs.
    bool isAwaitingAnswer() const;
    // The reply's own error code (0 when the last attempt had no answer).
    int networkError() const { return m_networkError; }

    // What the last answer said, for whoever reports it.
    QUrl url() const { return m_url; }
    int httpStatus() const { return m_httpStatus; }
    QByteArray protocolVersions() const { return m_versions; }
    QByteArray protocolCommands() const { return m_commands; }
    QByteArray authenticate() const { return m_authenticate; }
    QUrl redirect() const { return m_redirect; }
    // The server's own words with a refusal (a 403's page as plain text,
    // bounded); empty when it gave none.
    QString serverText() const { return m_serverText; }
    // Why a token was not sent (TokenNotSent), in words.
    QString tokenNotSentReason() const { return m_tokenNotSent; }

    // A new check: one retry after a time-out.
    void start();
    // The same check with the record as it is now (after the user corrected
    // the credentials); the retry allowance is not renewed.
    void resend();
    void cancel();
    void confirmPlainHttp(bool send);
    // Ends the check as the caller decided: going online failed.
    void failOffline();

Q_SIGNALS:
    void finished(int error);
    void requestSent(const QUrl &url);
    void plainHttpConfirmationNeeded(const QString &host);

private Q_SLOTS:
    void onSendFinished(QNetworkReply *reply);
    void onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);
    void onTimeout();

private:
    void sendRequest();
    void send(const QNetworkRequest &request);
    void handleReply(QNetworkReply *reply);
    void handleTimeout();
    void abandonReply();
    void readAnswer(QNetworkReply *reply, int networkError);

    VelUtils::Settings *m_settings;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_timer;
    VelTrust *m_trust;
    enum class State {
        Idle,
        Sending,         // an attempt is in flight
        AskingPlainHttp, // waiting for confirmPlainHttp()
    };
    State m_state = State::Idle;
    int m_retriesLeft = 1;
    VelSignIn m_given;  // a token the caller signed in for; else the record decides
    VelSignIn m_signIn; // this attempt's
    QString m_bearerHost;
    QByteArray m_authorization;
    QString m_tokenNotSent;
    QString m_serverText;
    QStringList m_userNames; // to try, in order; the first not refused is used
    int m_userName = 0;
    Outcome m_outcome = Outcome::Confirmed;
    int m_networkError = 0;
    QUrl m_url;
    int m_httpStatus = 0;
    QByteArray m_versions;
    QByteArray m_commands;
    QByteArray m_authenticate;
    QUrl m_redirect;
    QNetworkRequest m_pending; // waiting for consent to go over plain HTTP
};

#endif
