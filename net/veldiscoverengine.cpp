#include "veldiscoverengine.h"

#include "velcertmanager.h"
#include "veldiscoversession.h"
#include "vellogging.h"
#include "velnetwork.h"

#include <authcredentials.h>

#include <QDomDocument>
#include <QHostAddress>
#include <QRegularExpression>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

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
{
    VEL_ASSERT(settings);
    connect(m_network, &QNetworkAccessManager::sslErrors, VelUtils::CertManager::instance(),
            &VelUtils::CertManager::onSslErrors);
    connect(m_network, &QNetworkAccessManager::finished, this, &VelDiscoverEngine::onReply);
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

bool VelDiscoverEngine::start()
{
    abortAll();
    m_redirects = 0;
    const QString email = m_settings->value(VelUtils::Key::EmailAddress).toString();
    qCDebug(velNet) << Q_FUNC_INFO << "discovering settings for" << email;
    m_state = State::Running;
    if (discover(email, VelUtils::authCredentials(*m_settings))) {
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

void VelDiscoverEngine::send(const QString &email, const QByteArray &credentials, const QUrl &url)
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
    m_sessions.insert(reply, session);
    connect(session, &VelDiscoverSession::timeout, this, &VelDiscoverEngine::onTimeout, Qt::QueuedConnection);
    // An answer may not grow without bound: past the limit the rest is not read.
    connect(reply, &QNetworkReply::downloadProgress, session, [session, reply](qint64 received, qint64 total) {
        if (received > MaxBodyBytes || total > MaxBodyBytes) {
            session->tooLarge = true;
            reply->abort();
        }
    });
    m_attempts[url] += 1;
    qCDebug(velNet) << Q_FUNC_INFO << method << url << "reply:" << reply;
    Q_EMIT requestSent(method, url);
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
    Q_EMIT replyDone(session->url, status.toInt(), int(reply->error()), redirect);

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
    finishIfIdle();
}

void VelDiscoverEngine::followRedirect(VelDiscoverSession *session, const QUrl &target)
{
    if (!target.isValid()) {
        qCWarning(velNet) << Q_FUNC_INFO << "redirection: invalid url";
        return;
    }
    if (m_attempts.contains(target) || target == session->url) {
        qCDebug(velNet) << Q_FUNC_INFO << target << "is already in progress, skipping this one";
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
        const QString domain = addressDomain(session->email);
        const QString host = target.host().toLower();
        if (host != domain && !host.endsWith(QLatin1Char('.') + domain)) {
            if (!isSignalConnected(QMetaMethod::fromSignal(&VelDiscoverEngine::redirectConfirmationNeeded))) {
                qCWarning(velNet) << Q_FUNC_INFO << "redirection to" << target.host() << "declined: no one to ask";
                return;
            }
            const int question = ++m_lastQuestion;
            m_questions.insert(question, {session->email, session->credentials, target});
            qCDebug(velNet) << Q_FUNC_INFO << "asking before sending to" << target.host();
            Q_EMIT redirectConfirmationNeeded(question, target.host());
            return;
        }
    }
    if (!countRedirect())
        return;
    send(session->email, session->credentials, target);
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
        qCWarning(velNet) << Q_FUNC_INFO << "redirection to" << pending.target.host() << "declined";
    } else if (countRedirect()) {
        send(pending.email, pending.credentials, pending.target);
    }
    finishIfIdle();
}

void VelDiscoverEngine::finishIfIdle()
{
    if (m_state == State::Running && m_sessions.isEmpty() && m_questions.isEmpty())
        finish(-1);
}

bool VelDiscoverEngine::countRedirect()
{
    if (++m_redirects > MaxRedirects) {
        qCWarning(velNet) << Q_FUNC_INFO << "more than" << MaxRedirects << "redirects in this run, dropping";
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
    const int count = m_attempts.value(session->url, 0);
    m_attempts.insert(session->url, count);
    if (count > 1) {
        qCDebug(velNet) << Q_FUNC_INFO << "no more retries for url" << session->url;
    } else {
        qCDebug(velNet) << Q_FUNC_INFO << "retrying url" << session->url;
        send(session->email, session->credentials, session->url);
    }
    session->deleteLater();
    finishIfIdle();
}

void VelDiscoverEngine::abortAll()
{
    // Aborting may finish a reply at once and re-enter onReply(): empty the
    // map first, so that it finds nothing to do.
    m_state = State::Idle;
    m_questions.clear();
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
    Q_EMIT finished(result);
}
