// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELACCOUNTPROOF_H
#define VELACCOUNTPROOF_H

#include "easpolicy.h"

#include <devicepolicy.h>

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslError>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class VelTrust;
class WbxmlNode;

// Proves an account before it is stored, as its sync engine will use it:
// a FolderSync with SyncKey 0 at the highest protocol version both sides
// speak, provisioning first when the server demands it (HTTP 449 or status
// 142-144), and names every refusal.
//
// start() ends with exactly one finished(); cancel() ends it without.
// A policy that asks anything of the device is handed to whoever answers
// policyToAccept() with acceptPolicy(): accepted, it is acknowledged as met
// (status 1) only when the device-policy service enforces all of it, else
// as partly met (status 2). With no one connected the proof ends with
// PolicyToAccept.
//
// Round trips: one FolderSync when the server demands no policy; FolderSync,
// Provision, its acknowledgement and FolderSync again when it does.
class VelAccountProof : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr qint64 MaxAnswerBytes = 4 * 1024 * 1024;
    static constexpr int MaxRetryAfterSeconds = 30;
    static constexpr int MaxMoves = 3;

    enum class Outcome {
        Proven,             // FolderSync listed the folders
        NoCommonVersion,    // the server offers no version we speak
        CommandMissing,     // the server does not offer a command we need
        PolicyToAccept,     // a policy needs the user's consent, and no one could give it
        PolicyDeclined,     // the user did not accept the policy
        PolicyNotMet,       // 139, 141, 145, or the server refused our acknowledgement
        ProvisioningOff,    // the server demands a policy and the account may not apply one
        RemoteWipe,         // the server asks to wipe the device or the account (140)
        UserDisabled,       // 126: ActiveSync is off for this user
        MailboxCannotSync,  // 127, 128: the mailbox's server cannot sync this device
        DeviceBlocked,      // 129: the administrator blocked this device
        AccessDenied,       // 130
        AccountDisabled,    // 131
        TooManyDevices,     // 177
        VersionRefused,     // 138, also at the next lower version
        Forbidden,          // HTTP 403
        CredentialsRefused, // HTTP 401 to the password
        TokenRefused,       // HTTP 401 to a token
        AccountBlocked,     // HTTP 456
        PasswordExpired,    // HTTP 457
        Busy,               // HTTP 503, or status 111 twice
        MovedNoLocation,    // HTTP 451 without a new address: discover the server again
        MovedElsewhere,     // HTTP 451 to a host the sign-in may not go to
        MoveLoop,           // HTTP 451 around in a circle, or more than MaxMoves times
        ServerError,        // status 110 twice, another status, a 5xx or other HTTP error
        BadAnswer,          // not a document we can read, or too large
        NoResponse,         // no answer in time
        TlsFailed,          // a certificate not trusted already, or the handshake failed
        NetworkError,       // refused, reset, host not found
    };
    Q_ENUM(Outcome)

    // What the proof needs of the account and of the OPTIONS check before it.
    struct Server
    {
        QUrl url; // the ActiveSync endpoint the check confirmed
        QByteArray authorization; // the header value the check signed in with
        bool bearer = false; // it is a token (sent only to trusted hosts)
        QString user; // the query's User=
        QString emailAddress; // which hosts a move may take the sign-in to
        QByteArray versions; // "MS-ASProtocolVersions"
        QByteArray commands; // "MS-ASProtocolCommands"; empty: not said
        QString deviceId;
        QString deviceType;
        bool provisioningOff = false;
    };
    struct Folder
    {
        QString serverId;
        QString parentId;
        QString name;
        int type = 0;
    };
    // Folder types of FolderSync.
    enum FolderType { Inbox = 2, Calendar = 8, Contacts = 9 };

    explicit VelAccountProof(QObject *parent = nullptr);

    // Who decides about certificates; nobody is asked here (the check asked).
    void setTrust(VelTrust *trust) { m_trust = trust; }
    void setDevicePolicy(const DevicePolicy &device) { m_device = device; }
    void setTimeoutMs(int ms);
    // The pause before retrying status 110 or 111.
    void setRetryDelayMs(int ms) { m_retryDelayMs = ms; }

    void start(const Server &server);
    void cancel();
    void acceptPolicy(bool accepted);

    Outcome outcome() const { return m_outcome; }
    // The version spoken at the end.
    QString version() const { return m_version; }
    // The versions tried, in order.
    QStringList versionsTried() const { return m_versionsTried; }
    QString policyKey() const { return m_policyKey; }
    EasPolicy policy() const { return m_policy; }
    // The policy's demands the device-policy service does not enforce.
    QList<EasPolicy::Requirement> unmetDemands() const { return m_policy.unmet(m_device); }
    // The policy was acknowledged as partly met.
    bool acknowledgedPartly() const { return m_partly; }
    QList<Folder> folders() const { return m_folders; }
    // The first folder of `type`, or an empty one.
    Folder defaultFolder(int type) const;
    // The endpoint at the end: another one after a move (451).
    QUrl url() const { return m_url; }
    int httpStatus() const { return m_httpStatus; }
    // The last ActiveSync status that was not 1; 0 when none.
    int status() const { return m_status; }
    // The server's own words with a refusal, bounded; what was wrong with an
    // answer we could not read.
    QString detail() const { return m_detail; }
    // Where a 457 says the password can be changed (https only).
    QUrl credentialServiceUrl() const { return m_credentialService; }
    // The "X-MS-ASThrottle" reason of a 503.
    QByteArray throttle() const { return m_throttle; }
    QByteArray retryAfter() const { return m_retryAfter; }
    int roundTrips() const { return m_roundTrips; }

Q_SIGNALS:
    void finished();
    void policyToAccept(const EasPolicy &policy);
    // Each request as it goes ("FolderSync" or "Provision") and as it ends.
    void requestSent(const QString &command, const QUrl &url);
    void requestEnded(const QString &command, const QUrl &url, int networkError, int httpStatus);

private:
    enum class Step { FolderSync, Provision, Acknowledge };
    enum class State { Idle, Sending, Pausing, AskingPolicy };

    void send(Step step);
    void onReplyFinished(QNetworkReply *reply);
    void onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);
    void onTimeout();
    void judgeHttp(QNetworkReply *reply);
    void judgeDocument(const WbxmlNode &document);
    void judgeFolderSync(const WbxmlNode &document);
    void judgeProvision(const WbxmlNode &document);
    void judgeAcknowledgement(const WbxmlNode &document);
    // Whether `document`'s status element (the command's own, else AirSync's)
    // says success (1); any other is judged by judgeStatus().
    bool succeeded(const WbxmlNode &document, const QString &statusName);
    // A status other than 1: what it means, a retry or the end.
    void judgeStatus(int status);
    void provision();
    void move(const QByteArray &location);
    void retryLater(int ms);
    void finish(Outcome outcome, const QString &detail = QString());

    QNetworkAccessManager *m_network;
    QTimer *m_timer;
    QTimer *m_pause;
    VelTrust *m_trust;
    DevicePolicy m_device;
    int m_retryDelayMs = 1000;
    QPointer<QNetworkReply> m_reply;
    bool m_tooLarge = false;

    Server m_server;
    State m_state = State::Idle;
    Step m_step = Step::FolderSync;
    QUrl m_url;
    QString m_version;
    QStringList m_versionsTried;
    QString m_policyKey;
    QString m_temporaryKey;
    EasPolicy m_policy;
    bool m_partly = false;
    bool m_provisioned = false;
    bool m_deviceInformation = false;
    bool m_retried = false;
    bool m_waitedForBusy = false;
    QSet<QUrl> m_visited;
    QList<Folder> m_folders;

    Outcome m_outcome = Outcome::Proven;
    int m_httpStatus = 0;
    int m_status = 0;
    QString m_detail;
    QUrl m_credentialService;
    QByteArray m_throttle;
    QByteArray m_retryAfter;
    int m_roundTrips = 0;
};

#endif
