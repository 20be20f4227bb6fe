// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veldiscoverengine.h"

#include "velcertmanager.h"
#include "veldiscoversession.h"
#include "vellogging.h"
#include "velnetwork.h"
#include "velcredentialscheck.h"
#include "velsigninmethod.h"

#include <authcredentials.h>

#include <QDnsLookup>
#include <QDomDocument>
#include <QHostAddress>
#include <QRegularExpression>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

const QString RequestSchema =
    QStringLiteral("http://schemas.microsoft.com/exchange/autodiscover/mobilesync/requestschema/2006");
const QString ResponseSchema =
    QStringLiteral("http://schemas.microsoft.com/exchange/autodiscover/mobilesync/responseschema/2006");
const QString AutodiscoverPath = QStringLiteral("/autodiscover/autodiscover.xml");

QString localName(const QDomElement &element)
{
    return element.tagName().section(QLatin1Char(':'), -1);
}

// The first child element of that local name, whatever its prefix: servers
// differ in how they spell the namespace below the root.
QDomElement child(const QDomElement &parent, const QString &name)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (localName(e) == name)
            return e;
    }
    return QDomElement();
}

void collect(const QDomElement &parent, const QString &name, QList<QDomElement> *found)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (localName(e) == name)
            found->append(e);
        collect(e, name, found);
    }
}

// Real answers are under ten elements deep. The DOM parser recurses per
// level, so a deeper answer could exhaust the stack: it is refused after a
// pass of the stream reader, which does not recurse.
constexpr int MaxAnswerDepth = 64;

enum class Depth { Fine, TooDeep, Malformed };

Depth answerDepth(const QByteArray &body, QString *message, int *line, int *column)
{
    QXmlStreamReader xml(body);
    xml.setNamespaceProcessing(false); // prefixes are compared as written
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > MaxAnswerDepth)
            return Depth::TooDeep;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    if (!xml.hasError())
        return Depth::Fine;
    *message = xml.errorString();
    *line = int(xml.lineNumber());
    *column = int(xml.columnNumber());
    return Depth::Malformed;
}

// A MobileSync server URL to store: http or https, a host, a port that can be.
bool usableServerUrl(const QUrl &url)
{
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    return url.isValid() && web && !url.host().isEmpty() && (url.port() == -1 || (url.port() >= 1 && url.port() <= 65535));
}


} // namespace

VelDiscoverEngine::VelDiscoverEngine(VelUtils::Settings *settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_network(new QNetworkAccessManager(this))
    , m_probeNetwork(new QNetworkAccessManager(this))
    , m_srvTimer(new QTimer(this))
{
    VEL_ASSERT(settings);
    // Certificates are asked about only for the request the run would use
    // (see askAboutUntrusted()), never for each candidate that shows one.
    connect(m_network, &QNetworkAccessManager::sslErrors, this, &VelDiscoverEngine::onSslErrors);
    connect(m_network, &QNetworkAccessManager::finished, this, &VelDiscoverEngine::onReply);
    connect(m_probeNetwork, &QNetworkAccessManager::finished, this, &VelDiscoverEngine::onReply);
    m_srvTimer->setSingleShot(true);
    connect(m_srvTimer, &QTimer::timeout, this, &VelDiscoverEngine::onSrvTimeout);
}

VelDiscoverEngine::~VelDiscoverEngine()
{
    abortAll();
}

QString VelDiscoverEngine::addressDomain(const QString &email)
{
    if (email.count(QLatin1Char('@')) != 1)
        return QString();
    QString domain = email.section(QLatin1Char('@'), 1);
    if (domain.endsWith(QLatin1Char('.')))
        domain.chop(1);
    const QString ace = QString::fromLatin1(QUrl::toAce(domain));
    if (ace.isEmpty() || !QHostAddress(ace).isNull())
        return QString();
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9-]+$"));
    for (const QString &part : ace.split(QLatin1Char('.'))) {
        if (!label.match(part).hasMatch())
            return QString();
    }
    return ace.toLower();
}

QList<QUrl> VelDiscoverEngine::candidates(const QString &domain, int port)
{
    // Put together from parts: nothing of the address can reach the
    // authority or the path.
    QList<QUrl> urls;
    for (const QString &host : {domain, QStringLiteral("autodiscover.") + domain}) {
        for (const QString &scheme : {QStringLiteral("https"), QStringLiteral("http")}) {
            QUrl url;
            url.setScheme(scheme);
            url.setHost(host);
            if (port > 0)
                url.setPort(port);
            url.setPath(AutodiscoverPath);
            urls << url;
        }
    }
    return urls;
}

QString VelDiscoverEngine::srvName(const QString &domain)
{
    return QStringLiteral("_autodiscover._tcp.") + domain;
}

QList<QUrl> VelDiscoverEngine::likelyServers(const QString &domain)
{
    // Only names under the address's own domain: a host named by any other
    // record could be anyone's.
    QList<QUrl> urls;
    for (const QString &prefix :
         {QString(), QStringLiteral("mail."), QStringLiteral("eas."), QStringLiteral("exchange.")}) {
        QUrl url;
        url.setScheme(QStringLiteral("https"));
        url.setHost(prefix + domain);
        url.setPath(VelUtils::DefaultUriPath);
        urls << url;
    }
    return urls;
}

QList<VelDiscoverEngine::SrvTarget> VelDiscoverEngine::srvOrder(QList<SrvTarget> records,
                                                                const std::function<int(int)> &random)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const SrvTarget &a, const SrvTarget &b) { return a.priority < b.priority; });
    QList<SrvTarget> ordered;
    while (!records.isEmpty()) {
        // One priority: those of weight 0 first, then picks by running sum.
        QList<SrvTarget> group;
        const int priority = records.first().priority;
        while (!records.isEmpty() && records.first().priority == priority)
            group << records.takeFirst();
        std::stable_partition(group.begin(), group.end(), [](const SrvTarget &t) { return t.weight == 0; });
        while (!group.isEmpty()) {
            int sum = 0;
            for (const SrvTarget &t : qAsConst(group))
                sum += t.weight;
            const int pick = random(sum);
            int running = 0;
            int chosen = group.size() - 1;
            for (int i = 0; i < group.size(); ++i) {
                running += group.at(i).weight;
                if (running >= pick) {
                    chosen = i;
                    break;
                }
            }
            ordered << group.takeAt(chosen);
        }
    }
    return ordered;
}

QString VelDiscoverEngine::methodName(Method method)
{
    switch (method) {
    case Method::Autodiscover:
        return QStringLiteral("autodiscover");
    case Method::Srv:
        return QStringLiteral("srv");
    case Method::Probe:
        return QStringLiteral("probe");
    case Method::None:
        break;
    }
    return QString();
}

QString VelDiscoverEngine::causeName(Cause cause)
{
    switch (cause) {
    case Cause::CredentialsRefused:
        return QStringLiteral("credentials-refused");
    case Cause::UnsupportedSignIn:
        return QStringLiteral("unsupported-sign-in");
    case Cause::CertificateRefused:
        return QStringLiteral("certificate-refused");
    case Cause::NoConnection:
        return QStringLiteral("no-connection");
    case Cause::DomainNotFound:
        return QStringLiteral("domain-not-found");
    case Cause::NotFound:
        return QStringLiteral("not-found");
    case Cause::None:
        break;
    }
    return QString();
}

QByteArray VelDiscoverEngine::requestBody(const QString &email)
{
    // Written by an XML writer: the address is the user's text and is escaped.
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartElement(QStringLiteral("Autodiscover"));
    xml.writeDefaultNamespace(RequestSchema);
    xml.writeStartElement(QStringLiteral("Request"));
    xml.writeTextElement(QStringLiteral("EMailAddress"), email);
    xml.writeTextElement(QStringLiteral("AcceptableResponseSchema"), ResponseSchema);
    xml.writeEndElement();
    xml.writeEndElement();
    return body;
}

bool VelDiscoverEngine::start(const QString &userName)
{
    abortAll();
    m_redirects = 0;
    ++m_run;
    m_sent = 0;
    m_untrusted.clear();
    m_probed = false;
    m_tally = Tally();
    m_foundBy = Method::None;
    m_cause = Cause::None;
    const QString email = m_settings->value(VelUtils::Key::EmailAddress).toString();
    qCDebug(velNet) << Q_FUNC_INFO << "discovering settings for" << email;
    m_state = State::Running;
    m_email = email;
    m_credentials = userName.isEmpty() ? VelUtils::authCredentials(*m_settings)
                                       : VelUtils::authCredentials(*m_settings, userName);
    if (discover(email, m_credentials)) {
        if (VelUtils::Network::instance()->isOnline())
            lookUpSrv(addressDomain(email));
        // Offline, nothing could be sent: the run is over.
        finishIfIdle();
        return true;
    }
    m_state = State::Idle;
    qCWarning(velNet) << Q_FUNC_INFO << "unable to discover settings for" << email;
    return false;
}

bool VelDiscoverEngine::discover(const QString &email, const QByteArray &credentials)
{
    const QString domain = addressDomain(email);
    if (domain.isEmpty())
        return false;
    for (const QUrl &url : candidates(domain))
        send(email, credentials, url);
    return true;
}

void VelDiscoverEngine::send(const QString &email, const QByteArray &credentials, const QUrl &url, Kind kind)
{
    if (!VelUtils::Network::instance()->isOnline()) {
        qCDebug(velNet) << Q_FUNC_INFO << "cannot send autodiscover request in offline state";
        return;
    }
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    if (proxies.isEmpty())
        qCDebug(velNet) << Q_FUNC_INFO << "no proxy information available";
    for (const QNetworkProxy &proxy : proxies)
        qCDebug(velNet) << Q_FUNC_INFO << "proxy:" << proxy.hostName() << ", port" << proxy.port();

    QNetworkRequest request(url);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    VelUtils::CertManager::instance()->applyClientCertificate(
        ssl, m_settings->value(VelUtils::Key::Certificate).toString().toLocal8Bit());
    request.setSslConfiguration(ssl);

    QNetworkReply *reply = nullptr;
    QByteArray method;
    if (url.scheme() == QLatin1String("https")) {
        const QByteArray body = requestBody(email);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        request.setRawHeader(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Basic ") + credentials);
        reply = m_network->post(request, body);
        method = QByteArrayLiteral("POST");
    } else {
        reply = m_network->head(request);
        method = QByteArrayLiteral("HEAD");
    }

    auto *session = new VelDiscoverSession(email, credentials, url, reply, m_timeoutMs, this);
    session->kind = kind;
    session->order = m_sent++;
    m_attempts[url] += 1;
    m_tally.sent = true;
    track(reply, method, session);
}

void VelDiscoverEngine::sendProbe(const QUrl &url)
{
    if (!VelUtils::Network::instance()->isOnline())
        return;
    // No password and no client certificate: the host is only a guess.
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, VelCredentialsCheck::UserAgent);
    QNetworkReply *reply = m_probeNetwork->sendCustomRequest(request, QByteArrayLiteral("OPTIONS"));
    auto *session = new VelDiscoverSession(QString(), QByteArray(), url, reply, m_probeTimeoutMs, this);
    session->kind = Kind::Probe;
    track(reply, QByteArrayLiteral("OPTIONS"), session);
}

void VelDiscoverEngine::track(QNetworkReply *reply, const QByteArray &method, VelDiscoverSession *session)
{
    session->method = method;
    m_sessions.insert(reply, session);
    connect(session, &VelDiscoverSession::timeout, this, &VelDiscoverEngine::onTimeout, Qt::QueuedConnection);
    // An answer may not grow without bound: past the limit the rest is not read.
    connect(reply, &QNetworkReply::downloadProgress, session, [session, reply](qint64 received, qint64 total) {
        if (received > MaxBodyBytes || total > MaxBodyBytes) {
            session->tooLarge = true;
            reply->abort();
        }
    });
    qCDebug(velNet) << Q_FUNC_INFO << method << session->url << "reply:" << reply;
    Q_EMIT requestSent(method, session->url);
}

void VelDiscoverEngine::onReply(QNetworkReply *reply)
{
    // A certificate question may be open: it ends nothing (see CertManager).
    const QPointer<QNetworkReply> guard(reply);
    VelUtils::CertManager::instance()->whenNotAsking(this, [this, guard] {
        if (guard)
            handleReply(guard);
    });
}

void VelDiscoverEngine::onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    if (!m_certificateQuestions)
        return;
    VelUtils::CertManager *certificates = VelUtils::CertManager::instance();
    if (certificates->accepts(errors)) {
        reply->ignoreSslErrors(errors);
        return;
    }
    // The request fails; whether to ask is decided when the run has no
    // better answer.
    const VelDiscoverSession *session = m_sessions.value(reply);
    if (!session || session->aborted || m_state != State::Running)
        return;
    qCDebug(velNet) << Q_FUNC_INFO << "untrusted certificate at" << session->url.host() << ": asked later if needed";
    m_untrusted.append({session->order, session->email, session->credentials, session->url, session->kind, errors});
}

bool VelDiscoverEngine::askAboutUntrusted()
{
    if (m_askingCertificate)
        return true;
    if (m_untrusted.isEmpty())
        return false;
    const auto best = std::min_element(m_untrusted.cbegin(), m_untrusted.cend(),
                                       [](const Untrusted &a, const Untrusted &b) { return a.order < b.order; });
    m_asking = *best;
    m_untrusted.clear(); // one question per run's end; a retry that fails again adds itself anew
    m_askingCertificate = true;
    // From the event loop, not from inside a reply's handling.
    QMetaObject::invokeMethod(this, &VelDiscoverEngine::answerUntrusted, Qt::QueuedConnection);
    return true;
}

void VelDiscoverEngine::answerUntrusted()
{
    if (!m_askingCertificate)
        return;
    const int run = m_run;
    const bool accepted = m_state == State::Running && VelUtils::CertManager::instance()->confirm(m_asking.errors);
    if (m_state != State::Running || run != m_run)
        return; // ended (or another began) while the user read the question
    m_askingCertificate = false;
    if (accepted)
        send(m_asking.email, m_asking.credentials, m_asking.url, m_asking.kind);
    finishIfIdle();
}

void VelDiscoverEngine::handleReply(QNetworkReply *reply)
{
    qCDebug(velNet) << Q_FUNC_INFO << "rep = " << reply;
    if (!reply)
        return;
    reply->deleteLater();
    VelDiscoverSession *session = m_sessions.take(reply);
    if (!session)
        return;
    session->stopTimer();
    m_attempts.remove(session->url);
    if (session->aborted) {
        session->deleteLater();
        return;
    }

    const QUrl redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    Q_EMIT replyDone(session->method, session->url, status.toInt(), int(reply->error()), redirect);

    if (session->kind == Kind::Probe) {
        if (handleProbe(session, reply))
            return; // finished
        session->deleteLater();
        finishIfIdle();
        return;
    }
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

    session->deleteLater();
    sessionEnded(session);
    finishIfIdle();
}

// Keeps what a candidate's (or SRV target's) reply tells about the domain,
// for cause() and for whether to probe.
void VelDiscoverEngine::note(VelDiscoverSession *session, QNetworkReply *reply)
{
    const int error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Tally &t = m_tally;
    if (session->tooLarge) {
        t.resolved = t.published = true;
        return;
    }
    if (error == QNetworkReply::HostNotFoundError)
        return;
    t.resolved = true;
    if (error == QNetworkReply::ConnectionRefusedError)
        return;
    if (error == QNetworkReply::SslHandshakeFailedError) {
        t.certificateRefused = t.published = true;
        return;
    }
    if (status == 0) { // reset, closed, or no HTTP at all
        t.noConnection = t.published = true;
        return;
    }
    // Plain HTTP only looks for a redirect (followRedirect() counts one).
    if (session->url.scheme() != QLatin1String("https"))
        return;
    const QByteArray challenge = reply->rawHeader(QByteArrayLiteral("WWW-Authenticate"));
    if (VelSignInMethod::isUnsupported(reply->url().host(), status, challenge)) {
        qCWarning(velNet) << Q_FUNC_INFO << reply->url().host() << "demands a sign-in other than Basic";
        t.unsupportedSignIn = t.published = true;
        t.signInHost = reply->url().host();
        return;
    }
    if (status == 401) {
        t.credentialsRefused = t.published = true;
        return;
    }
    // A redirect is judged by where it leads (followRedirect()), as a
    // website's move of every path to "www." leads nowhere.
    if (status >= 300 && status < 400
        && reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
        return;
    // No Autodiscover endpoint there.
    if (status == 404 || status == 405 || status == 410)
        return;
    t.published = true;
}

void VelDiscoverEngine::sessionEnded(VelDiscoverSession *session)
{
    // SRV targets are tried one after another.
    if (session->kind == Kind::Srv && m_state == State::Running)
        nextSrvTarget();
}

bool VelDiscoverEngine::handleProbe(VelDiscoverSession *session, QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::HostNotFoundError)
        m_tally.resolved = true;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool versions = !reply->rawHeader(QByteArrayLiteral("MS-ASProtocolVersions")).trimmed().isEmpty();
    const bool basic = status == 401
        && VelSignInMethod::offersBasic(reply->rawHeader(QByteArrayLiteral("WWW-Authenticate")));
    if (!versions && !basic) {
        qCDebug(velNet) << Q_FUNC_INFO << session->url.host() << "does not answer like an ActiveSync server";
        return false;
    }
    qCDebug(velNet) << Q_FUNC_INFO << "Discovered by probing:" << session->url;
    store(m_settings, QString(), session->url);
    m_foundBy = Method::Probe;
    session->deleteLater();
    finish(0);
    return true;
}

void VelDiscoverEngine::lookUpSrv(const QString &domain)
{
    m_srvLookup = new QDnsLookup(QDnsLookup::SRV, srvName(domain), this);
    connect(m_srvLookup, &QDnsLookup::finished, this, &VelDiscoverEngine::onSrvLookup);
    m_srvTimer->start(m_dnsTimeoutMs);
    m_srvLookup->lookup();
}

void VelDiscoverEngine::onSrvLookup()
{
    QDnsLookup *lookup = m_srvLookup;
    if (!lookup)
        return;
    m_srvLookup = nullptr;
    m_srvTimer->stop();
    lookup->deleteLater();

    QList<SrvTarget> records;
    for (const QDnsServiceRecord &record : lookup->serviceRecords()) {
        QString host = record.target().toLower();
        if (host.endsWith(QLatin1Char('.')))
            host.chop(1);
        // "." says there is no such service; anything else must be a host name.
        if (host.isEmpty() || addressDomain(QStringLiteral("x@") + host).isEmpty() || record.port() == 0)
            continue;
        records << SrvTarget {host, record.port(), record.priority(), record.weight()};
    }
    const QList<SrvTarget> ordered =
        srvOrder(records, [](int n) { return int(QRandomGenerator::global()->bounded(quint32(n) + 1)); });
    QStringList shown;
    for (const SrvTarget &target : ordered) {
        QUrl url;
        url.setScheme(QStringLiteral("https"));
        url.setHost(target.host);
        if (target.port != 443)
            url.setPort(target.port);
        url.setPath(AutodiscoverPath);
        m_srvTargets << url;
        shown << QStringLiteral("%1:%2").arg(target.host).arg(target.port);
    }
    if (!lookup->serviceRecords().isEmpty())
        m_tally.resolved = m_tally.published = true;
    const QString error = lookup->error() == QDnsLookup::NoError ? QString() : lookup->errorString();
    qCDebug(velNet) << Q_FUNC_INFO << lookup->name() << "targets:" << shown << error;
    Q_EMIT srvLookupDone(lookup->name(), shown, error);
    if (m_state != State::Running)
        return;
    nextSrvTarget();
    finishIfIdle();
}

void VelDiscoverEngine::onSrvTimeout()
{
    QDnsLookup *lookup = m_srvLookup;
    if (!lookup)
        return;
    // The resolver's own wait goes on in its thread; its answer is not wanted.
    m_srvLookup = nullptr;
    lookup->disconnect(this);
    lookup->deleteLater();
    const QString error = QStringLiteral("no answer within %1 ms").arg(m_dnsTimeoutMs);
    qCWarning(velNet) << Q_FUNC_INFO << lookup->name() << error;
    Q_EMIT srvLookupDone(lookup->name(), QStringList(), error);
    finishIfIdle();
}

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
        if (!countRedirect()) {
            m_srvTargets.clear();
            return;
        }
        send(m_email, m_credentials, target, Kind::Srv);
        return;
    }
}

bool VelDiscoverEngine::isInDomain(const QString &host, const QString &email) const
{
    const QString domain = addressDomain(email);
    const QString name = host.toLower();
    return name == domain || name.endsWith(QLatin1Char('.') + domain);
}

void VelDiscoverEngine::ask(const QString &email, const QByteArray &credentials, const QUrl &target, Kind kind)
{
    m_tally.published = true;
    if (!isSignalConnected(QMetaMethod::fromSignal(&VelDiscoverEngine::redirectConfirmationNeeded))) {
        qCWarning(velNet) << Q_FUNC_INFO << "sending to" << target.host() << "declined: no one to ask";
        if (kind == Kind::Srv)
            nextSrvTarget();
        return;
    }
    const int question = ++m_lastQuestion;
    m_questions.insert(question, {email, credentials, target, kind});
    qCDebug(velNet) << Q_FUNC_INFO << "asking before sending to" << target.host();
    Q_EMIT redirectConfirmationNeeded(question, target.host());
}

void VelDiscoverEngine::followRedirect(VelDiscoverSession *session, const QUrl &target)
{
    if (!target.isValid()) {
        qCWarning(velNet) << Q_FUNC_INFO << "redirection: invalid url";
        return;
    }
    if (m_attempts.contains(target) || target == session->url) {
        qCDebug(velNet) << Q_FUNC_INFO << target << "is already in progress, skipping this one";
        m_tally.published = true; // a loop: something is there, but it goes round
        return;
    }
    const bool https = target.scheme() == QLatin1String("https");
    if (!https && target.scheme() != QLatin1String("http")) {
        qCWarning(velNet) << Q_FUNC_INFO << "redirection: not an http or https url" << target;
        return;
    }
    // Anyone on the path can forge an answer over plain HTTP: it may only lead
    // to an Autodiscover endpoint over https, and to another domain only when
    // the user agrees, before the password goes there.
    if (https && session->url.scheme() == QLatin1String("http")) {
        if (!target.path().endsWith(AutodiscoverPath, Qt::CaseInsensitive)) {
            qCWarning(velNet) << Q_FUNC_INFO << "refusing redirection learned over http to" << target
                              << ": not an autodiscover endpoint";
            return;
        }
        if (!isInDomain(target.host(), session->email)) {
            ask(session->email, session->credentials, target, session->kind);
            return;
        }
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
    const PendingRedirect pending = m_questions.take(question);
    if (!sendThere) {
        qCWarning(velNet) << Q_FUNC_INFO << "sending to" << pending.target.host() << "declined";
        if (pending.kind == Kind::Srv)
            nextSrvTarget();
    } else if (countRedirect()) {
        send(pending.email, pending.credentials, pending.target, pending.kind);
    }
    finishIfIdle();
}

void VelDiscoverEngine::finishIfIdle()
{
    if (m_state != State::Running || !m_sessions.isEmpty() || !m_questions.isEmpty() || m_srvLookup)
        return;
    if (askAboutUntrusted())
        return;
    // Nothing published at all: the domain's likely ActiveSync hosts, once.
    if (!m_probed && !m_tally.published && m_tally.sent) {
        m_probed = true;
        qCDebug(velNet) << Q_FUNC_INFO << "nothing published: probing the likely hosts";
        for (const QUrl &url : likelyServers(addressDomain(m_email)))
            sendProbe(url);
        if (!m_sessions.isEmpty())
            return;
    }
    finish(-1);
}

VelDiscoverEngine::Cause VelDiscoverEngine::judgeCause() const
{
    const Tally &t = m_tally;
    if (!t.sent)
        return Cause::NoConnection;
    if (t.credentialsRefused)
        return Cause::CredentialsRefused;
    if (t.unsupportedSignIn)
        return Cause::UnsupportedSignIn;
    if (t.certificateRefused)
        return Cause::CertificateRefused;
    if (t.noConnection)
        return Cause::NoConnection;
    if (!t.resolved)
        return Cause::DomainNotFound;
    return Cause::NotFound;
}

bool VelDiscoverEngine::countRedirect()
{
    if (++m_redirects > MaxRedirects) {
        qCWarning(velNet) << Q_FUNC_INFO << "more than" << MaxRedirects << "redirects in this run, dropping";
        m_tally.published = true; // a loop
        return false;
    }
    return true;
}

// True when the answer named the server and the run is over.
bool VelDiscoverEngine::handleAnswer(VelDiscoverSession *session, QNetworkReply *reply)
{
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
        m_tally.published = true; // something answered, but no server
    if (answer.kind == Answer::Kind::Redirect) {
        if (countRedirect() && !discover(answer.redirect, session->credentials))
            qCWarning(velNet) << Q_FUNC_INFO << "Unable to discover" << answer.redirect;
        return false;
    }
    if (answer.kind != Answer::Kind::Server)
        return false;
    const QString email = answer.email.isEmpty() ? session->email : answer.email;
    qCDebug(velNet) << Q_FUNC_INFO << "Discovered! email" << email << ", url" << answer.server;
    store(m_settings, email, answer.server);
    m_foundBy = session->kind == Kind::Srv ? Method::Srv : Method::Autodiscover;
    session->deleteLater();
    finish(0);
    return true;
}

VelDiscoverEngine::Answer VelDiscoverEngine::readAnswer(const QByteArray &body)
{
    Answer answer;
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    const Depth depth = answerDepth(body, &message, &line, &column);
    if (depth == Depth::TooDeep) {
        qCWarning(velNet) << Q_FUNC_INFO << "Not an autodiscover response: nested deeper than" << MaxAnswerDepth;
        return answer;
    }
    if (depth == Depth::Malformed || !document.setContent(body, false, &message, &line, &column)) {
        qCWarning(velNet) << Q_FUNC_INFO << "Autodiscover response parsing error at line" << line << ", column"
                          << column << ":" << message;
        return answer;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("Autodiscover")) {
        qCWarning(velNet) << Q_FUNC_INFO << "Not an autodiscover response";
        return answer;
    }
    const QDomElement response = child(root, QStringLiteral("Response"));
    const QDomElement action = child(response, QStringLiteral("Action"));
    const QString redirect = child(action, QStringLiteral("Redirect")).text().trimmed();
    if (!redirect.isEmpty()) {
        qCDebug(velNet) << Q_FUNC_INFO << "Autodiscover redirect to" << redirect;
        answer.kind = Answer::Kind::Redirect;
        answer.redirect = redirect;
        return answer;
    }

    QList<QDomElement> servers;
    collect(child(action, QStringLiteral("Settings")), QStringLiteral("Server"), &servers);
    QUrl server;
    for (const QDomElement &candidate : qAsConst(servers)) {
        if (child(candidate, QStringLiteral("Type")).text().trimmed() == QLatin1String("MobileSync")) {
            server = QUrl(child(candidate, QStringLiteral("Url")).text().trimmed(), QUrl::TolerantMode);
            break;
        }
    }
    if (!usableServerUrl(server)) {
        qCWarning(velNet) << Q_FUNC_INFO << "Can't find server url";
        return answer;
    }
    answer.kind = Answer::Kind::Server;
    answer.server = server;
    answer.email = child(child(response, QStringLiteral("User")), QStringLiteral("EMailAddress")).text().trimmed();
    return answer;
}

void VelDiscoverEngine::store(VelUtils::Settings *settings, const QString &email, const QUrl &server)
{
    const bool secure = server.scheme() != QLatin1String("http");
    const int port = server.port(secure ? 443 : 80);
    if (!email.isEmpty())
        (*settings)[VelUtils::Key::EmailAddress] = email;
    (*settings)[VelUtils::Key::SecureConnection] = secure;
    (*settings)[VelUtils::Key::ExchangeServer] = server.host();
    (*settings)[VelUtils::Key::Port] = port;
    (*settings)[VelUtils::Key::UriPath] = server.path();
}

void VelDiscoverEngine::onTimeout(QNetworkReply *reply)
{
    // The reply is only a key here; it may be gone.
    VelUtils::CertManager::instance()->whenNotAsking(this, [this, reply] { handleTimeout(reply); });
}

void VelDiscoverEngine::handleTimeout(QNetworkReply *reply)
{
    qCDebug(velNet) << Q_FUNC_INFO << "reply:" << reply;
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
    const int count = m_attempts.value(session->url, 0);
    m_attempts.insert(session->url, count);
    if (count > 1) {
        qCDebug(velNet) << Q_FUNC_INFO << "no more retries for url" << session->url;
        m_tally.resolved = m_tally.noConnection = m_tally.published = true; // a stall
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
    m_untrusted.clear();
    m_askingCertificate = false;
    m_srvTimer->stop();
    if (m_srvLookup) {
        m_srvLookup->disconnect(this);
        m_srvLookup->deleteLater();
        m_srvLookup = nullptr;
    }
    const QList<VelDiscoverSession *> sessions = m_sessions.values();
    m_sessions.clear();
    for (VelDiscoverSession *session : sessions) {
        session->stopTimer();
        session->aborted = true;
        // The reply may be the one a certificate question is about.
        VelUtils::CertManager::instance()->whenNotAsking(session, [session] {
            session->abort();
            session->deleteLater();
        });
    }
}

void VelDiscoverEngine::finish(int result)
{
    if (m_state != State::Running)
        return; // a run ends once
    abortAll();
    qCDebug(velNet) << Q_FUNC_INFO << "result = " << result;
    if (result == 0) {
        qCInfo(velNet) << "server found by" << methodName(m_foundBy);
    } else {
        m_cause = judgeCause();
        qCWarning(velNet) << "no server found:" << causeName(m_cause);
    }
    Q_EMIT finished(result);
}
