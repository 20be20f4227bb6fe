// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velaccountproof.h"

#include "activesyncrequests.h"
#include "activesyncversions.h"
#include "activesyncwbxml.h"
#include "autodiscoverprotocol.h"
#include "velcredentialscheck.h"
#include "velsigninmethod.h"
#include "veltrust.h"
#include "vellogging.h"

#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

// Runs a small state machine that sends one ActiveSync request at a time and lets its answer
// choose the next step. send() posts the request for m_step, onReplyFinished() sorts transport and
// HTTP results, and judgeDocument() hands a readable body to the judge for that step. A judge
// either sends again, pauses, waits for acceptPolicy() or calls finish(). m_state says which of
// these is under way, so late replies, timeouts and answers to a policy are dropped. The
// m_provisioned, m_retried, m_waitedForBusy and m_deviceInformation flags limit the repeats, and
// start() resets them.
const QByteArray WbxmlType = QByteArrayLiteral("application/vnd.ms-sync.wbxml");

} // namespace

VelAccountProof::VelAccountProof(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_timer(new QTimer(this))
    , m_pause(new QTimer(this))
    , m_trust(nullptr)
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(DefaultTimeoutMs);
    m_pause->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &VelAccountProof::onTimeout);
    // The pause ends by repeating the step that was refused, so m_step must still name that step
    // when the timer fires.
    connect(m_pause, &QTimer::timeout, this, [this] { send(m_step); });
    connect(m_network, &QNetworkAccessManager::finished, this, &VelAccountProof::onReplyFinished);
    connect(m_network, &QNetworkAccessManager::sslErrors, this, &VelAccountProof::onSslErrors);
}

void VelAccountProof::setTimeoutMs(int ms)
{
    // The limit counts for each request and not for the whole proof, because send() starts the
    // timer anew every time.
    m_timer->setInterval(ms);
}

// Searches in the order the server listed the folders, so of two with the same type the earlier
// wins. An empty serverId with type 0 tells the caller that nothing matched.
VelAccountProof::Folder VelAccountProof::defaultFolder(int type) const
{
    for (const Folder &folder : m_folders) {
        if (folder.type == type)
            return folder;
    }
    return Folder();
}

// Drops whatever still runs, clears the results and flags of the last proof, then makes the checks
// that need no network. Those can fail at once, so finished() may come before start() returns.
void VelAccountProof::start(const Server &server)
{
    cancel();
    m_server = server;
    m_url = server.url;
    // move() strips the query of its target too. Both must look alike, or a move back to this
    // address would not be found in m_visited.
    m_url.setQuery(QString());
    m_visited = {m_url};
    m_policyKey.clear();
    m_temporaryKey.clear();
    m_policy = EasPolicy();
    m_partly = m_provisioned = m_deviceInformation = m_retried = m_waitedForBusy = false;
    m_folders.clear();
    m_httpStatus = m_status = m_roundTrips = 0;
    m_detail.clear();
    m_credentialService.clear();
    m_throttle.clear();
    m_retryAfter.clear();
    m_versionsTried.clear();
    m_version = ActiveSyncVersions::choose(server.versions);
    if (m_version.isEmpty()) {
        finish(Outcome::NoCommonVersion, QString::fromLatin1(server.versions));
        return;
    }
    const QStringList commands = QString::fromLatin1(server.commands).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // An empty command list means the server did not say, and the proof goes on. Only a list that
    // is there and lacks FolderSync ends it.
    if (!server.commands.trimmed().isEmpty()
        && !commands.contains(QStringLiteral("FolderSync"), Qt::CaseInsensitive)) {
        finish(Outcome::CommandMissing, QStringLiteral("FolderSync"));
        return;
    }
    m_versionsTried << m_version;
    send(Step::FolderSync);
}

// Leaves the object idle from any state without a finished(). The Idle state also makes a later
// acceptPolicy() do nothing.
void VelAccountProof::cancel()
{
    m_timer->stop();
    m_pause->stop();
    m_state = State::Idle;
    if (m_reply) {
        // abort() emits finished() before it returns, so m_reply has to be cleared first for
        // onReplyFinished() to see a stranger.
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->abort(); // its finished() is ignored: it is no longer ours
    }
}

// Builds and posts the request for one step. First tries, retries, moves and version changes all
// come through here, so each picks up the current m_url, m_version and keys.
void VelAccountProof::send(Step step)
{
    m_step = step;
    // The acknowledgement is a second Provision command. Only its body differs, so both steps
    // share one command name.
    const QString command = step == Step::FolderSync ? QStringLiteral("FolderSync") : QStringLiteral("Provision");
    const QUrl url = ActiveSyncRequests::commandUrl(m_url, command, m_server.user, m_server.deviceId, m_server.deviceType);
    QNetworkRequest request(url);
    // Redirects are not followed, so the Authorization header goes to no host that move() has not
    // judged. A 3xx answer reaches judgeHttp() and ends as ServerError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!m_server.authorization.isEmpty())
        request.setRawHeader(QByteArrayLiteral("Authorization"), m_server.authorization);
    request.setRawHeader(QByteArrayLiteral("User-Agent"), VelCredentialsCheck::UserAgent);
    request.setRawHeader(QByteArrayLiteral("MS-ASProtocolVersion"), m_version.toLatin1());
    request.setHeader(QNetworkRequest::ContentTypeHeader, WbxmlType);
    // The first FolderSync has no key yet and goes without the header. After provisioning it
    // carries the final key, never the temporary one.
    if (step == Step::FolderSync && !m_policyKey.isEmpty())
        request.setRawHeader(QByteArrayLiteral("X-MS-PolicyKey"), m_policyKey.toLatin1());

    qCDebug(velNet) << Q_FUNC_INFO << "sending" << command << "to"
                    << m_url.toString() << "at version" << m_version;
    m_state = State::Sending;
    m_tooLarge = false;
    // Counts every request, retries included. A plain proof ends at 1, one with a policy and no
    // retries at 4: FolderSync, Provision, acknowledgement, FolderSync.
    ++m_roundTrips;
    // Provision carries device information from version 14.1 on, or at a lower version once status
    // 165 has set m_deviceInformation.
    const WbxmlNode body = step == Step::FolderSync ? ActiveSyncRequests::folderSync()
        : step == Step::Provision
        ? ActiveSyncRequests::provision(m_server.deviceType,
                                        m_deviceInformation || ActiveSyncVersions::atLeast(m_version, QStringLiteral("14.1")))
        : ActiveSyncRequests::acknowledgement(m_temporaryKey, m_partly);
    m_reply = m_network->post(request, ActiveSyncWbxml::encode(body));
    Q_EMIT requestSent(command, m_url);
    // Watches the size while the answer comes in, so an endless one is cut off past 4194304 bytes
    // instead of filling memory. The comparison with m_reply ignores progress of a reply already
    // given up.
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this, reply = m_reply.data()](qint64 received) {
        if (received > MaxAnswerBytes && reply == m_reply) {
            // Set before abort(), which runs onReplyFinished() at once, and that reads the flag to
            // report BadAnswer instead of a network error.
            m_tooLarge = true;
            reply->abort();
        }
    });
    m_timer->start();
}

void VelAccountProof::onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    // Nobody is asked: the check before asked about this host, and a host
    // reached by a move gets no question with the sign-in on its way.
    if (!m_trust)
        return;
    // A token and a password are put to m_trust as different questions. If the answer is no, the
    // reply is left alone, its handshake fails and onReplyFinished() reports TlsFailed.
    const bool trusted = m_server.bearer ? m_trust->trustsForToken(reply->url(), errors)
                                         : m_trust->trusts(reply->url(), errors);
    if (trusted)
        reply->ignoreSslErrors(errors);
}

void VelAccountProof::onTimeout()
{
    if (m_state != State::Sending)
        return;
    qCWarning(velNet) << Q_FUNC_INFO << "no answer from" << m_url.host();
    // Cancelling first detaches the reply, so its abort cannot add a second outcome. It also means
    // requestEnded() is not emitted for a request that timed out.
    cancel();
    finish(Outcome::NoResponse);
}

// Takes the replies of this network manager, abandoned ones as well, and passes on only the
// current one. The checks go from the outside in: size, transport, HTTP status, then the WBXML
// document.
void VelAccountProof::onReplyFinished(QNetworkReply *reply)
{
    // Comes before the check below so that abandoned replies are freed too.
    reply->deleteLater();
    if (reply != m_reply || m_state != State::Sending)
        return; // abandoned
    // Cleared before judging, because a judge may call send(), which stores the next reply here.
    m_reply = nullptr;
    m_timer->stop();
    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qCDebug(velNet) << Q_FUNC_INFO << "HTTP" << m_httpStatus << "error" << int(reply->error());
    Q_EMIT requestEnded(m_step == Step::FolderSync ? QStringLiteral("FolderSync") : QStringLiteral("Provision"), m_url,
                        int(reply->error()), m_httpStatus);
    // Has to come before the status checks: an answer cut off for its size may well carry a 200
    // with only part of its body.
    if (m_tooLarge) {
        finish(Outcome::BadAnswer, QStringLiteral("an answer larger than %1 bytes").arg(MaxAnswerBytes));
        return;
    }
    // A reply without an HTTP response has no status attribute, which converts to 0. Only then
    // does the network error decide the outcome.
    if (m_httpStatus == 0) {
        switch (reply->error()) {
        case QNetworkReply::SslHandshakeFailedError:
            finish(Outcome::TlsFailed, reply->errorString());
            return;
        case QNetworkReply::TimeoutError:
            finish(Outcome::NoResponse, reply->errorString());
            return;
        default:
            finish(Outcome::NetworkError, reply->errorString());
            return;
        }
    }
    if (m_httpStatus != 200) {
        judgeHttp(reply);
        return;
    }
    QString why;
    const QByteArray body = reply->readAll();
    const std::optional<WbxmlNode> document = ActiveSyncWbxml::decode(body, &why);
    if (!document) {
        qCWarning(velNet) << Q_FUNC_INFO << "an answer we cannot read:" << why;
        finish(Outcome::BadAnswer, body.isEmpty() ? QStringLiteral("an empty answer") : why);
        return;
    }
    judgeDocument(*document);
}

void VelAccountProof::judgeHttp(QNetworkReply *reply)
{
    // At most 4096 bytes of the error page are read, which bounds what can end up in detail().
    const QString text = VelCredentialsCheck::pageText(reply->read(4096));
    switch (m_httpStatus) {
    case 401:
        finish(m_server.bearer ? Outcome::TokenRefused : Outcome::CredentialsRefused, text);
        return;
    case 403:
        finish(Outcome::Forbidden, text);
        return;
    // The server wants a policy acknowledged first. Statuses 142 to 144 in a FolderSync answer
    // lead to the same place.
    case 449:
        provision();
        return;
    case 451:
        move(reply->rawHeader(QByteArrayLiteral("X-MS-Location")));
        return;
    case 456:
        finish(Outcome::AccountBlocked, text);
        return;
    case 457: {
        const QUrl service(QString::fromUtf8(reply->rawHeader(QByteArrayLiteral("X-MS-Credential-Service-Url")).trimmed()));
        // An address that is not https or has no host is dropped, and credentialServiceUrl() stays
        // empty. The outcome is PasswordExpired either way.
        if (service.isValid() && service.scheme() == QLatin1String("https") && !service.host().isEmpty())
            m_credentialService = service;
        finish(Outcome::PasswordExpired, text);
        return;
    }
    case 503: {
        m_throttle = reply->rawHeader(QByteArrayLiteral("X-MS-ASThrottle"));
        m_retryAfter = reply->rawHeader(QByteArrayLiteral("Retry-After")).trimmed();
        bool number = false;
        const int seconds = m_retryAfter.toInt(&number);
        // Waits once in a proof, and only for a plain number of seconds in range. "20" pauses for
        // 20000 ms, while "31", a date, a missing header or a second 503 ends as Busy right away.
        if (number && seconds >= 0 && seconds <= MaxRetryAfterSeconds && !m_waitedForBusy) {
            m_waitedForBusy = true;
            qCInfo(velNet) << Q_FUNC_INFO << "the server is busy: trying again in" << seconds << "s";
            retryLater(seconds * 1000);
            return;
        }
        finish(Outcome::Busy, text);
        return;
    }
    default:
        finish(Outcome::ServerError, text);
        return;
    }
}

// The root element has to fit the request that was sent. A Provision document in answer to
// FolderSync falls out of the switch and ends as BadAnswer with the element's name.
void VelAccountProof::judgeDocument(const WbxmlNode &document)
{
    switch (m_step) {
    case Step::FolderSync:
        if (document.name == QLatin1String("FolderHierarchy:FolderSync"))
            return judgeFolderSync(document);
        break;
    case Step::Provision:
        if (document.name == QLatin1String("Provision:Provision"))
            return judgeProvision(document);
        break;
    case Step::Acknowledge:
        if (document.name == QLatin1String("Provision:Provision"))
            return judgeAcknowledgement(document);
        break;
    }
    finish(Outcome::BadAnswer, QStringLiteral("an answer of %1 to the request").arg(document.name));
}

void VelAccountProof::judgeFolderSync(const WbxmlNode &document)
{
    if (!succeeded(document, QStringLiteral("FolderHierarchy:Status")))
        return;
    const WbxmlNode *changes = document.child(QStringLiteral("FolderHierarchy:Changes"));
    // A successful answer without changes still proves the account, with an empty folder list.
    if (changes) {
        for (const WbxmlNode &node : changes->children) {
            // Changes can hold other elements beside the folders, such as a count, and these are
            // passed over.
            if (node.name != QLatin1String("FolderHierarchy:Add"))
                continue;
            m_folders << Folder {node.childText(QStringLiteral("FolderHierarchy:ServerId")),
                                 node.childText(QStringLiteral("FolderHierarchy:ParentId")),
                                 node.childText(QStringLiteral("FolderHierarchy:DisplayName")),
                                 node.childText(QStringLiteral("FolderHierarchy:Type")).toInt()};
        }
    }
    qCInfo(velNet) << Q_FUNC_INFO << "proven at version" << m_version << "with" << m_folders.size() << "folders in"
                   << m_roundTrips << "round trips";
    finish(Outcome::Proven);
}

// Reads the first Provision answer, which has a status for the command and another for the policy
// in it. Depending on them it goes back to FolderSync, acknowledges, asks for consent or ends.
void VelAccountProof::judgeProvision(const WbxmlNode &document)
{
    // Looked for before any status, so a wipe request is reported even when the command itself
    // succeeded. Nothing is wiped here.
    for (const QString &wipe : {QStringLiteral("Provision:RemoteWipe"), QStringLiteral("Provision:AccountOnlyRemoteWipe")}) {
        if (document.child(wipe)) {
            // Cuts the code page off the name: the colon in "Provision:RemoteWipe" is at index 9,
            // so the detail starts at index 10 and reads "RemoteWipe".
            finish(Outcome::RemoteWipe, wipe.mid(wipe.indexOf(QLatin1Char(':')) + 1));
            return;
        }
    }
    if (!succeeded(document, QStringLiteral("Provision:Status")))
        return;
    const WbxmlNode *policy = document.find(QStringLiteral("Provision:Policy"));
    // -1 stands for an answer without a policy element. It fails the check for 1 below and shows
    // up in the detail text.
    const int policyStatus = policy ? ActiveSyncRequests::status(*policy, QStringLiteral("Provision:Status")) : -1;
    if (policyStatus == 2) {
        // No policy for this device: FolderSync goes on without a key.
        qCInfo(velNet) << Q_FUNC_INFO << "the server has no policy for this device";
        m_policyKey.clear();
        // m_provisioned stays set, so a server that has no policy but demands one again ends as
        // PolicyNotMet instead of going round.
        send(Step::FolderSync);
        return;
    }
    const WbxmlNode *doc = policy ? policy->find(QStringLiteral("Provision:EASProvisionDoc")) : nullptr;
    // This key is good only for the acknowledgement, whose answer brings the key that FolderSync
    // sends.
    m_temporaryKey = policy ? policy->childText(QStringLiteral("Provision:PolicyKey")).trimmed() : QString();
    if (policyStatus != 1 || m_temporaryKey.isEmpty()) {
        m_status = policyStatus;
        finish(Outcome::ServerError, QStringLiteral("a policy with status %1").arg(policyStatus));
        return;
    }
    m_policy = doc ? EasPolicy::read(*doc) : EasPolicy();
    const QList<EasPolicy::Requirement> demands = m_policy.demands();
    const QList<EasPolicy::Requirement> unmet = unmetDemands();
    // Fixed before anyone is asked, as the acknowledgement sends it and judgeAcknowledgement()
    // picks the outcome of a refusal by it.
    m_partly = !unmet.isEmpty();
    if (demands.isEmpty()) {
        send(Step::Acknowledge);
        return;
    }
    qCInfo(velNet) << Q_FUNC_INFO << "the policy makes" << demands.size() << "demands," << unmet.size()
                   << "of them not enforced here";
    // Set before the signal goes out, because a slot may call acceptPolicy() directly and that
    // returns early in any other state.
    m_state = State::AskingPolicy;
    if (!isSignalConnected(QMetaMethod::fromSignal(&VelAccountProof::policyToAccept))) {
        finish(Outcome::PolicyToAccept);
        return;
    }
    Q_EMIT policyToAccept(m_policy);
}

// Only the first answer counts: sending or finishing leaves AskingPolicy, so a second call, or one
// after cancel(), does nothing.
void VelAccountProof::acceptPolicy(bool accepted)
{
    if (m_state != State::AskingPolicy)
        return;
    if (!accepted) {
        finish(Outcome::PolicyDeclined);
        return;
    }
    send(Step::Acknowledge);
}

void VelAccountProof::judgeAcknowledgement(const WbxmlNode &document)
{
    if (!succeeded(document, QStringLiteral("Provision:Status")))
        return;
    const WbxmlNode *policy = document.find(QStringLiteral("Provision:Policy"));
    const int policyStatus = policy ? ActiveSyncRequests::status(*policy, QStringLiteral("Provision:Status")) : -1;
    const QString key = policy ? policy->childText(QStringLiteral("Provision:PolicyKey")).trimmed() : QString();
    if (policyStatus != 1 || key.isEmpty()) {
        m_status = policyStatus;
        // A partial acknowledgement refused is the policy not met.
        finish(m_partly ? Outcome::PolicyNotMet : Outcome::ServerError,
               QStringLiteral("the acknowledgement answered with status %1").arg(policyStatus));
        return;
    }
    // From here on send() adds the key to FolderSync, and the repeated request shows whether the
    // server accepts it.
    m_policyKey = key;
    send(Step::FolderSync);
}

// When this returns false, judgeStatus() has already sent, paused or finished, so the caller must
// return without doing anything more.
bool VelAccountProof::succeeded(const WbxmlNode &document, const QString &statusName)
{
    int status = ActiveSyncRequests::status(document, statusName);
    if (status < 0) // a status in AirSync's code page stands for the command's
        status = ActiveSyncRequests::status(document, QStringLiteral("AirSync:Status"));
    if (status == 1)
        return true;
    judgeStatus(status);
    return false;
}

void VelAccountProof::judgeStatus(int status)
{
    m_status = status;
    qCWarning(velNet) << Q_FUNC_INFO << "status" << status << "to" << int(m_step);
    switch (status) {
    case 110:
    case 111:
        // 110 and 111 share one retry. A 110 followed by a 111 ends as Busy, a 111 followed by a
        // 110 as ServerError.
        if (!m_retried) {
            m_retried = true;
            retryLater(m_retryDelayMs);
            return;
        }
        finish(status == 111 ? Outcome::Busy : Outcome::ServerError);
        return;
    case 126:
        return finish(Outcome::UserDisabled);
    case 127:
    case 128:
        return finish(Outcome::MailboxCannotSync);
    case 129:
        return finish(Outcome::DeviceBlocked);
    case 130:
        return finish(Outcome::AccessDenied);
    case 131:
        return finish(Outcome::AccountDisabled);
    case 138: {
        // Asks for the best common version below the refused one, and steps down only once. If
        // 14.1 and then 14.0 are refused, the outcome is VersionRefused with "14.1, 14.0" as its
        // detail.
        const QString lower = ActiveSyncVersions::choose(m_server.versions, m_version);
        if (m_versionsTried.size() > 1 || lower.isEmpty()) {
            finish(Outcome::VersionRefused, m_versionsTried.join(QStringLiteral(", ")));
            return;
        }
        m_version = lower;
        m_versionsTried << lower;
        send(m_step);
        return;
    }
    case 139:
    case 141:
    case 145:
        return finish(Outcome::PolicyNotMet);
    case 140:
        return finish(Outcome::RemoteWipe);
    case 142:
    case 143:
    case 144:
        // Only a FolderSync may lead to provisioning. The same status in answer to a provisioning
        // step means that the policy was not enough.
        if (m_step == Step::FolderSync) {
            provision();
            return;
        }
        return finish(Outcome::PolicyNotMet);
    case 165:
        // One more Provision with device information in it. A second 165 leaves the switch and
        // ends as ServerError.
        if (!m_deviceInformation) {
            m_deviceInformation = true;
            send(Step::Provision);
            return;
        }
        break;
    case 177:
        return finish(Outcome::TooManyDevices);
    default:
        break;
    }
    finish(Outcome::ServerError, status < 0 ? QStringLiteral("an answer without a status") : QString());
}

// Starts provisioning at most once in a proof, which keeps a server that never stops demanding it
// from causing an endless round.
void VelAccountProof::provision()
{
    if (m_provisioned) {
        // Acknowledged, and still not let in: our acknowledgement does not do.
        finish(Outcome::PolicyNotMet);
        return;
    }
    if (m_server.provisioningOff) {
        finish(Outcome::ProvisioningOff);
        return;
    }
    const QStringList commands = QString::fromLatin1(m_server.commands).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!m_server.commands.trimmed().isEmpty() && !commands.contains(QStringLiteral("Provision"), Qt::CaseInsensitive)) {
        finish(Outcome::CommandMissing, QStringLiteral("Provision"));
        return;
    }
    m_provisioned = true;
    send(Step::Provision);
}

// Follows a 451 to another endpoint if the address is usable, new and one the sign-in may be sent
// to, then repeats the current step there.
void VelAccountProof::move(const QByteArray &location)
{
    const QString text = QString::fromUtf8(location.trimmed());
    if (text.isEmpty()) {
        finish(Outcome::MovedNoLocation);
        return;
    }
    QUrl target(text, QUrl::StrictMode);
    target.setQuery(QString());
    target.setFragment(QString());
    // The scheme may stay as it is or become https, so a move never takes the sign-in from https
    // to http.
    if (!target.isValid() || target.host().isEmpty()
        || (target.scheme() != QLatin1String("https") && target.scheme() != m_url.scheme())) {
        finish(Outcome::MovedElsewhere, text);
        return;
    }
    // m_visited holds the first address too. After three moves it has 4 entries, which is more
    // than MaxMoves, so a fourth move ends as MoveLoop even to a new address.
    if (m_visited.contains(target) || m_visited.size() > MaxMoves) {
        finish(Outcome::MoveLoop, target.toString());
        return;
    }
    // The sign-in goes along only to the same host or one of the address's
    // domain (a token only to the hosted service's own hosts as well).
    const QString host = target.host();
    const bool sameHost = host.compare(m_url.host(), Qt::CaseInsensitive) == 0;
    const bool inDomain = AutodiscoverProtocol::isInDomain(host, m_server.emailAddress);
    const bool hosted = VelSignInMethod::isMicrosoft365Host(host) && VelSignInMethod::isMicrosoft365Host(m_url.host());
    // A token needs https and does not profit from inDomain: another host of the address's domain
    // can get the password but not the token.
    const bool allowed = m_server.bearer ? target.scheme() == QLatin1String("https") && (sameHost || hosted)
                                         : sameHost || inDomain || hosted;
    if (!allowed) {
        finish(Outcome::MovedElsewhere, target.toString());
        return;
    }
    qCInfo(velNet) << Q_FUNC_INFO << "the mailbox moved to" << target.toString();
    m_visited << target;
    m_url = target;
    send(m_step);
}

void VelAccountProof::retryLater(int ms)
{
    // The answer timer is already stopped here, so only m_pause can go on from this state, unless
    // cancel() or start() ends it.
    m_state = State::Pausing;
    m_pause->start(ms);
}

void VelAccountProof::finish(Outcome outcome, const QString &detail)
{
    // Idle before the signal, so that a slot may call start() again from finished().
    m_state = State::Idle;
    m_outcome = outcome;
    // An empty detail does not erase one stored earlier in the same proof.
    if (!detail.isEmpty())
        m_detail = detail;
    if (outcome != Outcome::Proven)
        qCWarning(velNet) << Q_FUNC_INFO << outcome << "HTTP" << m_httpStatus << "status" << m_status << m_detail;
    // Stays the last statement, since a slot may already have begun another proof and replaced the
    // members.
    Q_EMIT finished();
}
