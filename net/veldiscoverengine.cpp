// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veldiscoverengine.h"

#include "veltrust.h"

#include "autodiscoverprotocol.h"
#include "veldiscoversession.h"
#include "veldiscoverv2.h"
#include "vellogging.h"
#include "velnetwork.h"
#include "velcredentialscheck.h"
#include "velsigninmethod.h"
#include "velsrvlookup.h"
#include "veluntrustedrequests.h"

#include <authcredentials.h>

#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

#include <algorithm>

using namespace AutodiscoverProtocol;

// Drives one discovery run as a set of parallel requests, each a session in m_sessions keyed by
// its reply. Replies, time-outs, SRV results and user answers come back through the connections
// made here; each handler records what it learned in m_tally, may send more, and then calls
// finishIfIdle(), which ends the run once nothing is open. A found server calls finish(0) at once.
// The initializers depend on member order: m_trust must precede m_untrusted and m_network must
// precede m_v2road, which are built from them.
VelDiscoverEngine::VelDiscoverEngine(VelUtils::Settings *settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_network(new QNetworkAccessManager(this))
    , m_srv(new VelSrvLookup(this))
    , m_trust(VelTrust::none())
    , m_untrusted(new VelUntrustedRequests(m_trust, this))
    , m_v2road(new VelDiscoverV2(m_network, this))
{
    VEL_ASSERT(settings);
    // Certificates are asked about only for the request the run would use
    // (see askAboutUntrusted()), never for each candidate that shows one.
    connect(m_network, &QNetworkAccessManager::sslErrors, this, &VelDiscoverEngine::onSslErrors);
    connect(m_network, &QNetworkAccessManager::finished, this, &VelDiscoverEngine::onReply);
    connect(m_srv, &VelSrvLookup::finished, this, &VelDiscoverEngine::onSrvLookup);
    connect(m_untrusted, &VelUntrustedRequests::answered, this, &VelDiscoverEngine::onUntrustedAnswered);
    connect(m_v2road, &VelDiscoverV2::requestSent, this, &VelDiscoverEngine::requestSent);
    connect(m_v2road, &VelDiscoverV2::replyDone, this, &VelDiscoverEngine::replyDone);
    // The v2 road shares the run's end: while it is running finishIfIdle() holds back, so its end
    // has to trigger that check again.
    connect(m_v2road, &VelDiscoverV2::ended, this, &VelDiscoverEngine::finishIfIdle);
    // Same order as for the other ways of finding a server: store it, set m_foundBy, then
    // finish(), which logs m_foundBy and lets listeners read the record.
    connect(m_v2road, &VelDiscoverV2::found, this, [this](const QString &email, const QUrl &server) {
        storeServer(m_settings, email, server);
        m_foundBy = Method::AutodiscoverV2;
        finish(0);
    });
}

// Aborts while the members still exist, because a reply that finishes during the abort re-enters
// onReply().
VelDiscoverEngine::~VelDiscoverEngine()
{
    abortAll();
}

// All three holders must get the same object: the untrusted list and the v2 road keep their own
// trust, set at construction, and would otherwise go on with the earlier one.
void VelDiscoverEngine::setTrust(VelTrust *trust)
{
    m_trust = trust;
    m_untrusted->setTrust(trust);
    m_v2road->setTrust(trust);
}

// Returns true once a run has begun, even if it is already over: offline, finished(-1) is emitted
// before this call returns. Only an address without a domain gives false, and then without
// finished().
bool VelDiscoverEngine::start(const QString &userName)
{
    // Ends a run still going, without its finished(), before the counters and the tally are reset
    // for the new one.
    abortAll();
    m_redirects = 0;
    m_sent = 0;
    m_untrusted->clear();
    m_probed = false;
    m_tally = VelDiscoverTally();
    m_foundBy = Method::None;
    m_cause = Cause::None;
    const QString email = m_settings->value(VelUtils::Key::EmailAddress).toString();
    qCDebug(velNet) << Q_FUNC_INFO << "discovering settings for" << email;
    // Must be set before anything is sent, since handlers and finishIfIdle() ignore whatever
    // happens outside the Running state.
    m_state = State::Running;
    m_email = email;
    m_credentials = userName.isEmpty() ? VelUtils::authCredentials(*m_settings)
                                       : VelUtils::authCredentials(*m_settings, userName);
    // The candidates go out before the SRV lookup starts, so their URLs are already in m_attempts
    // when nextSrvTarget() looks for duplicates.
    if (discover(email, m_credentials)) {
        if (online())
            m_srv->start(addressDomain(email), m_dnsTimeoutMs);
        // Offline, nothing could be sent: the run is over.
        finishIfIdle();
        return true;
    }
    m_state = State::Idle;
    qCWarning(velNet) << Q_FUNC_INFO << "unable to discover settings for" << email;
    return false;
}

// Also used by handleAnswer() for an address redirect, so one run may pass here several times with
// different addresses. False means only that the address has no domain; being offline still gives
// true, with nothing sent.
bool VelDiscoverEngine::discover(const QString &email, const QByteArray &credentials)
{
    const QString domain = addressDomain(email);
    if (domain.isEmpty())
        return false;
    for (const QUrl &url : candidates(domain))
        send(email, credentials, url);
    if (!m_v2 || !online())
        return true;
    m_v2road->setTimeoutMs(m_timeoutMs);
    const QByteArray certificate = m_settings->value(VelUtils::Key::Certificate).toString().toLocal8Bit();
    // The callback makes v2 redirects draw on the same MaxRedirects budget as the rest of the run.
    for (const QString &host : VelDiscoverV2::hosts(domain, m_hostedServer))
        m_v2road->ask(host, email, certificate, [this] { return countRedirect(); });
    return true;
}

// Without a network state, or once the one handed over has been destroyed and the QPointer is
// null, the device counts as online.
bool VelDiscoverEngine::online() const
{
    return !m_networkState || m_networkState->isOnline();
}

// Sends one request with credentials and registers it. Offline it returns without creating a
// session, so callers must follow up with finishIfIdle() or the run would hang.
void VelDiscoverEngine::send(const QString &email, const QByteArray &credentials, const QUrl &url, Kind kind)
{
    if (!online()) {
        qCDebug(velNet) << Q_FUNC_INFO << "cannot send autodiscover request in offline state";
        return;
    }
    // The proxies are looked up for the log only; nothing here sets them on the request.
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    if (proxies.isEmpty())
        qCDebug(velNet) << Q_FUNC_INFO << "no proxy information available";
    for (const QNetworkProxy &proxy : proxies)
        qCDebug(velNet) << Q_FUNC_INFO << "proxy:" << proxy.hostName() << ", port" << proxy.port();

    CandidateRequest candidate = candidateRequest(url, email, credentials);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    m_trust->applyClientCertificate(ssl, m_settings->value(VelUtils::Key::Certificate).toString().toLocal8Bit());
    candidate.request.setSslConfiguration(ssl);
    // post() and head(): the network layer then knows what answer to expect.
    QNetworkReply *reply = candidate.method == "POST" ? m_network->post(candidate.request, candidate.body)
                                                      : m_network->head(candidate.request);

    auto *session = new VelDiscoverSession(email, credentials, url, reply, m_timeoutMs, this);
    session->kind = kind;
    // Numbers the requests in sending order within the run; onSslErrors() passes the number on
    // with an untrusted request.
    session->order = m_sent++;
    // Counts the sends to this URL until a reply removes the entry. handleTimeout() reads it to
    // allow one retry, and redirects and SRV targets use it to skip URLs already being asked.
    m_attempts[url] += 1;
    m_tally.sent();
    track(reply, candidate.method, session);
}

// Unlike send(), it touches neither m_attempts nor the tally's sent count, so a probe is never
// retried and does not pass for a candidate.
void VelDiscoverEngine::sendProbe(const QUrl &url)
{
    if (!online())
        return;
    // No password and no client certificate: the host is only a guess.
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, VelCredentialsCheck::UserAgent);
    QNetworkReply *reply = m_network->sendCustomRequest(request, QByteArrayLiteral("OPTIONS"));
    auto *session = new VelDiscoverSession(QString(), QByteArray(), url, reply, m_probeTimeoutMs, this);
    session->kind = Kind::Probe;
    track(reply, QByteArrayLiteral("OPTIONS"), session);
}

void VelDiscoverEngine::track(QNetworkReply *reply, const QByteArray &method, VelDiscoverSession *session)
{
    session->method = method;
    // The session must be in the map before requestSent() goes out, so that a listener which
    // aborts the run finds it there.
    m_sessions.insert(reply, session);
    // Queued, so the time-out is handled from the event loop and not inside the session's own
    // signal. A reply may therefore be handled first; handleTimeout() then finds no session.
    connect(session, &VelDiscoverSession::timeout, this, &VelDiscoverEngine::onTimeout, Qt::QueuedConnection);
    // An answer may not grow without bound: past the limit the rest is not read.
    session->limitBody(MaxBodyBytes);
    qCDebug(velNet) << Q_FUNC_INFO << method << session->url << "reply:" << reply;
    Q_EMIT requestSent(method, session->url);
}

void VelDiscoverEngine::onReply(QNetworkReply *reply)
{
    // A certificate question may be open: it ends nothing (see CertManager).
    const QPointer<QNetworkReply> guard(reply);
    // The callback may be held back while a question is open, and the reply may be deleted
    // meanwhile; the QPointer is then null and nothing is handled.
    m_trust->whenNotAsking(this, [this, guard] {
        if (guard)
            handleReply(guard);
    });
}

void VelDiscoverEngine::onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    // Errors already accepted for this URL are ignored for this reply, which then goes on as
    // usual.
    if (m_trust->trusts(reply->url(), errors)) {
        reply->ignoreSslErrors(errors);
        return;
    }
    // The request fails; whether to ask is decided when the run has no
    // better answer. A likely host is only a guess, and Autodiscover v2 a
    // second road: never asked about.
    const VelDiscoverSession *session = m_sessions.value(reply);
    // Replies of the v2 road come through the same network manager but are not in m_sessions, so
    // the null test leaves them out.
    if (!session || session->aborted || session->kind == Kind::Probe || m_state != State::Running)
        return;
    qCDebug(velNet) << Q_FUNC_INFO << "untrusted certificate at" << session->url.host() << ": asked later if needed";
    // Copies all that is needed to send the request again, because its session is gone by the time
    // the user answers.
    m_untrusted->add({session->order, session->email, session->credentials, session->url, session->kind, errors});
}

void VelDiscoverEngine::onUntrustedAnswered(const VelUntrustedRequests::Request &request, bool accepted)
{
    if (m_state != State::Running)
        return;
    // An accepted request is sent afresh with its old kind, so an SRV target still counts as one.
    // After a refusal finishIfIdle() moves on to the next question, the probes or the end.
    if (accepted)
        send(request.email, request.credentials, request.url, request.kind);
    finishIfIdle();
}

void VelDiscoverEngine::handleReply(QNetworkReply *reply)
{
    qCDebug(velNet) << Q_FUNC_INFO << "rep = " << reply;
    // Comes before deleteLater(): the v2 road's replies arrive here too, and are left to it.
    if (!reply || m_v2road->owns(reply))
        return; // the v2 road's own
    reply->deleteLater();
    // Whoever takes the session first owns the outcome. After a time-out or abortAll() the entry
    // is gone, and the late reply is only freed.
    VelDiscoverSession *session = m_sessions.take(reply);
    if (!session)
        return;
    session->stopTimer();
    // From here on the URL is no longer in progress, so a later redirect may lead to it again. Two
    // hosts that redirect to each other are therefore stopped by the redirect budget and not by
    // the duplicate check.
    m_attempts.remove(session->url);
    if (session->aborted) {
        session->deleteLater();
        return;
    }

    const QUrl redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without any HTTP answer the status attribute is invalid, and toInt() reports 0.
    Q_EMIT replyDone(session->method, session->url, status.toInt(), int(reply->error()), redirect);

    // Probes skip note(), so their failures do not change the cause worked out from the
    // candidates.
    if (session->kind == Kind::Probe) {
        if (handleProbe(session, reply))
            return; // finished
        session->deleteLater();
        finishIfIdle();
        return;
    }
    // Noted before the branches, so refused, failed and redirected replies all count in the tally.
    note(session, reply);
    if (session->tooLarge) {
        qCWarning(velNet) << Q_FUNC_INFO << "response body over" << MaxBodyBytes << "bytes, dropped:" << session->url;
    } else if (reply->error() != QNetworkReply::NoError) {
        qCWarning(velNet) << Q_FUNC_INFO << "network error " << int(reply->error()) << ":" << reply->errorString();
    } else if (!redirect.isEmpty()) {
        qCDebug(velNet) << Q_FUNC_INFO << "redirection to" << redirect;
        followRedirect(session, redirect);
    } else if (handleAnswer(session, reply)) {
        return; // finished
    }

    // The deletion waits for the event loop, so the session may still be used on the next line.
    // sessionEnded() must come before finishIfIdle(), which does not look at m_srvTargets and
    // could end the run with targets left.
    session->deleteLater();
    sessionEnded(session);
    finishIfIdle();
}

// Keeps what a candidate's (or SRV target's) reply tells about the domain,
// for cause() and for whether to probe.
void VelDiscoverEngine::note(VelDiscoverSession *session, QNetworkReply *reply)
{
    Reply answer;
    answer.networkError = reply->error();
    answer.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.https = session->url.scheme() == QLatin1String("https");
    answer.tooLarge = session->tooLarge;
    answer.redirected = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
    answer.wwwAuthenticate = reply->rawHeader(QByteArrayLiteral("WWW-Authenticate"));
    answer.host = reply->url().host();
    const Finding finding = judgeReply(answer);
    if (finding == Finding::UnsupportedSignIn)
        qCWarning(velNet) << Q_FUNC_INFO << answer.host << "demands a sign-in other than Basic";
    m_tally.note(finding, answer.host);
}

void VelDiscoverEngine::sessionEnded(VelDiscoverSession *session)
{
    // SRV targets are tried one after another.
    if (session->kind == Kind::Srv && m_state == State::Running)
        nextSrvTarget();
}

// True means the run is finished and the session already handed to deleteLater(); the caller must
// not go on with either.
bool VelDiscoverEngine::handleProbe(VelDiscoverSession *session, QNetworkReply *reply)
{
    // Any outcome other than an unknown host, even a refused connection, shows that the name
    // exists.
    if (reply->error() != QNetworkReply::HostNotFoundError)
        m_tally.resolved();
    if (!answersLikeActiveSync(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                               reply->rawHeader(QByteArrayLiteral("MS-ASProtocolVersions")),
                               reply->rawHeader(QByteArrayLiteral("WWW-Authenticate")))) {
        qCDebug(velNet) << Q_FUNC_INFO << session->url.host() << "does not answer like an ActiveSync server";
        return false;
    }
    qCDebug(velNet) << Q_FUNC_INFO << "Discovered by probing:" << session->url;
    storeServer(m_settings, QString(), session->url);
    m_foundBy = Method::Probe;
    // handleReply() has already taken the session out of m_sessions, so the abortAll() inside
    // finish() does not reach it.
    session->deleteLater();
    finish(0);
    return true;
}

void VelDiscoverEngine::onSrvLookup(const QString &name, const QList<QUrl> &targets, bool published,
                                    const QString &error)
{
    m_srvTargets = targets;
    // Kept apart from the target list: a record may count as published even when no target came
    // with it, and that alone prevents probing.
    if (published)
        m_tally.published();
    QStringList shown;
    for (const QUrl &target : targets)
        shown << hostAndPort(target);
    Q_EMIT srvLookupDone(name, shown, error);
    // Tested after the signal, since a listener may have aborted the run in its slot.
    if (m_state != State::Running)
        return;
    nextSrvTarget();
    finishIfIdle();
}

// Starts at most one target per call; the next comes when that one has ended or was declined.
// Targets already being asked are passed over without using up a redirect.
void VelDiscoverEngine::nextSrvTarget()
{
    while (!m_srvTargets.isEmpty() && m_state == State::Running) {
        const QUrl target = m_srvTargets.takeFirst();
        if (m_attempts.contains(target))
            continue; // a candidate already asks there
        if (!isInDomain(target.host(), m_email)) {
            ask(m_email, m_credentials, target, Kind::Srv);
            return;
        }
        // Each target sent to costs one redirect. With the budget spent the remaining ones would
        // be refused as well, so the list is emptied.
        if (!countRedirect()) {
            m_srvTargets.clear();
            return;
        }
        send(m_email, m_credentials, target, Kind::Srv);
        return;
    }
}

void VelDiscoverEngine::ask(const QString &email, const QByteArray &credentials, const QUrl &target, Kind kind)
{
    // Counted before the user decides: a declined host still shows that something is published, so
    // the likely hosts are not probed.
    m_tally.published();
    if (!isSignalConnected(QMetaMethod::fromSignal(&VelDiscoverEngine::redirectConfirmationNeeded))) {
        qCWarning(velNet) << Q_FUNC_INFO << "sending to" << target.host() << "declined: no one to ask";
        // This calls back into nextSrvTarget(), one level deeper for each declined target; it ends
        // because every round removes one from the list.
        if (kind == Kind::Srv)
            nextSrvTarget();
        return;
    }
    // Never reset between runs, so a late answer to an old question cannot match a question of the
    // current run.
    const int question = ++m_lastQuestion;
    // Stored before the signal, because the open entry is what keeps finishIfIdle() from ending
    // the run.
    m_questions.insert(question, {email, credentials, target, kind});
    qCDebug(velNet) << Q_FUNC_INFO << "asking before sending to" << target.host();
    Q_EMIT redirectConfirmationNeeded(question, target.host());
}

void VelDiscoverEngine::followRedirect(VelDiscoverSession *session, const QUrl &target)
{
    // The session's own URL needs its own test, since handleReply() has just removed it from
    // m_attempts.
    if (target.isValid() && (m_attempts.contains(target) || target == session->url)) {
        qCDebug(velNet) << Q_FUNC_INFO << target << "is already in progress, skipping this one";
        m_tally.published(); // a loop: something is there, but it goes round
        return;
    }
    switch (judgeRedirect(session->url, target, session->email)) {
    case Redirect::Refuse:
        qCWarning(velNet) << Q_FUNC_INFO << "refusing redirection to" << target;
        return;
    case Redirect::Ask:
        // Keeps the session's kind, so that declining a redirect from an SRV target moves on to
        // the next target.
        ask(session->email, session->credentials, target, session->kind);
        return;
    case Redirect::Follow:
        break;
    }
    if (!countRedirect())
        return;
    send(session->email, session->credentials, target, session->kind);
}

void VelDiscoverEngine::answerRedirect(int question, bool send)
{
    // Taken up from the event loop: the answer may come inside the signal
    // that asked, in the middle of handling a reply.
    QMetaObject::invokeMethod(this, [this, question, send] { resolveRedirect(question, send); }, Qt::QueuedConnection);
}

void VelDiscoverEngine::resolveRedirect(int question, bool sendThere)
{
    if (!m_questions.contains(question)) {
        qCDebug(velNet) << Q_FUNC_INFO << "answer to question" << question << "after its run, ignored";
        return;
    }
    // Taken out at once, so a second answer to the same question is ignored.
    const PendingRedirect pending = m_questions.take(question);
    if (!sendThere) {
        qCWarning(velNet) << Q_FUNC_INFO << "sending to" << pending.target.host() << "declined";
        if (pending.kind == Kind::Srv)
            nextSrvTarget();
    } else if (countRedirect()) {
        // The user's consent does not lift the redirect limit. If the budget is spent nothing is
        // sent, and finishIfIdle() below settles the run.
        send(pending.email, pending.credentials, pending.target, pending.kind);
    }
    finishIfIdle();
}

// The one place where a run without a result ends. Every handler that closes a request, lookup or
// question must reach it, and calling it too often does no harm because it returns while anything
// is open.
void VelDiscoverEngine::finishIfIdle()
{
    if (m_state != State::Running || !m_sessions.isEmpty() || !m_questions.isEmpty() || m_srv->isRunning()
        || m_v2road->isRunning())
        return;
    // A question about a certificate is the next resort after all requests have failed; the run
    // then stays open until onUntrustedAnswered().
    if (m_untrusted->askAboutBest())
        return;
    // Nothing published at all: the domain's likely ActiveSync hosts, once.
    if (!m_probed && !m_tally.anyPublished() && m_tally.anySent()) {
        // Set before sending, so that when the last probe fails this step is skipped and the run
        // reaches finish(-1).
        m_probed = true;
        qCDebug(velNet) << Q_FUNC_INFO << "nothing published: probing the likely hosts";
        for (const QUrl &url : likelyServers(addressDomain(m_email)))
            sendProbe(url);
        // Empty if no probe could be sent, for example when the device has gone offline; the run
        // then ends right away.
        if (!m_sessions.isEmpty())
            return;
    }
    finish(-1);
}

bool VelDiscoverEngine::countRedirect()
{
    // With MaxRedirects at 10 the tenth redirect still passes; the eleventh raises the counter to
    // 11 and is dropped.
    if (++m_redirects > MaxRedirects) {
        qCWarning(velNet) << Q_FUNC_INFO << "more than" << MaxRedirects << "redirects in this run, dropping";
        m_tally.published(); // a loop
        return false;
    }
    return true;
}

// True when the answer named the server and the run is over.
bool VelDiscoverEngine::handleAnswer(VelDiscoverSession *session, QNetworkReply *reply)
{
    // A plain HTTP request serves only to learn a redirect; its body is never read as an answer.
    if (session->url.scheme() != QLatin1String("https")) {
        qCDebug(velNet) << Q_FUNC_INFO << "No redirection detected from" << session->url;
        return false;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    qCDebug(velNet) << Q_FUNC_INFO << "http status:" << status;
    if (!status.isValid()) {
        qCWarning(velNet) << Q_FUNC_INFO << "invalid http status attribute";
        return false;
    }
    if (status.toInt() != 200)
        return false;

    // Reads one byte past the limit to tell a body that just fits from one that is too long:
    // exactly MaxBodyBytes is accepted, MaxBodyBytes + 1 is dropped.
    const QByteArray body = reply->read(MaxBodyBytes + 1);
    if (body.size() > MaxBodyBytes) {
        qCWarning(velNet) << Q_FUNC_INFO << "response body over" << MaxBodyBytes << "bytes, dropped";
        return false;
    }
    qCDebug(velNet) << Q_FUNC_INFO << "reply data:";
    for (QString line : QString::fromUtf8(body).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        qCDebug(velNet).noquote() << line;
    }

    const Answer answer = readAnswer(body);
    if (answer.kind != Answer::Kind::Server)
        m_tally.published(); // something answered, but no server
    if (answer.kind == Answer::Kind::Redirect) {
        // The budget is checked first, so nothing is sent once it is spent. One address redirect
        // costs one count, although discover() sends a whole set of candidates for the new
        // address.
        if (countRedirect() && !discover(answer.redirect, session->credentials))
            qCWarning(velNet) << Q_FUNC_INFO << "Unable to discover" << answer.redirect;
        // False although the search goes on: this session is done, and the new ones in m_sessions
        // keep the run alive.
        return false;
    }
    if (answer.kind != Answer::Kind::Server)
        return false;
    // The fallback is the session's address, which after an address redirect is the new one and
    // not m_email.
    const QString email = answer.email.isEmpty() ? session->email : answer.email;
    qCDebug(velNet) << Q_FUNC_INFO << "Discovered! email" << email << ", url" << answer.server;
    storeServer(m_settings, email, answer.server);
    m_foundBy = session->kind == Kind::Srv ? Method::Srv : Method::Autodiscover;
    session->deleteLater();
    finish(0);
    return true;
}

void VelDiscoverEngine::onTimeout(QNetworkReply *reply)
{
    // The reply is only a key here; it may be gone.
    m_trust->whenNotAsking(this, [this, reply] { handleTimeout(reply); });
}

void VelDiscoverEngine::handleTimeout(QNetworkReply *reply)
{
    qCDebug(velNet) << Q_FUNC_INFO << "reply:" << reply;
    // Null when the reply was handled first or the run was aborted. Taking the session before
    // abort() also means that a finished signal from the abort finds nothing to handle.
    VelDiscoverSession *session = m_sessions.take(reply);
    if (!session)
        return;
    session->abort();
    session->deleteLater();
    if (session->kind == Kind::Probe) {
        qCDebug(velNet) << Q_FUNC_INFO << "no answer from likely host" << session->url.host();
        Q_EMIT replyDone(QByteArrayLiteral("OPTIONS"), session->url, 0, QNetworkReply::TimeoutError, QUrl());
        finishIfIdle();
        return;
    }
    // The first time-out finds a count of 1 and sends again, which makes it 2; the second finds 2
    // and gives up. The entry stays, so later redirects to this stalled URL are skipped.
    const int count = m_attempts.value(session->url, 0);
    m_attempts.insert(session->url, count);
    if (count > 1) {
        qCDebug(velNet) << Q_FUNC_INFO << "no more retries for url" << session->url;
        m_tally.stalled();
        // Called only when giving up: during the retry an SRV target is still being tried, and the
        // next one has to wait.
        sessionEnded(session);
    } else {
        qCDebug(velNet) << Q_FUNC_INFO << "retrying url" << session->url;
        send(session->email, session->credentials, session->url, session->kind);
    }
    finishIfIdle();
}

void VelDiscoverEngine::abortAll()
{
    // Aborting may finish a reply at once and re-enter onReply(): empty the
    // map first, so that it finds nothing to do.
    m_state = State::Idle;
    m_questions.clear();
    m_srvTargets.clear();
    m_untrusted->clear();
    m_srv->abort();
    m_v2road->abort();
    // Works on a copy, since the map must be empty before the first session is abandoned.
    const QList<VelDiscoverSession *> sessions = m_sessions.values();
    m_sessions.clear();
    for (VelDiscoverSession *session : sessions)
        session->abandon(m_trust);
}

void VelDiscoverEngine::finish(int result)
{
    if (m_state != State::Running)
        return; // a run ends once
    // Everything is stopped before finished() goes out, so a listener may start a new run from its
    // slot. The tally survives abortAll(), which is why the cause can still be read below.
    abortAll();
    qCDebug(velNet) << Q_FUNC_INFO << "result = " << result;
    if (result == 0) {
        qCInfo(velNet) << "server found by" << VelDiscoverTally::methodName(m_foundBy);
    } else {
        m_cause = m_tally.cause();
        qCWarning(velNet) << "no server found:" << VelDiscoverTally::causeName(m_cause);
    }
    Q_EMIT finished(result);
}
