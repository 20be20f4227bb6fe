// SPDX-License-Identifier: LGPL-2.1-or-later
#include "autodiscoverprotocol.h"

#include "vellogging.h"
#include "velsigninmethod.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace AutodiscoverProtocol {

const QString Path = QStringLiteral("/autodiscover/autodiscover.xml");

namespace {

const QString RequestSchema =
    QStringLiteral("http://schemas.microsoft.com/exchange/autodiscover/mobilesync/requestschema/2006");
const QString ResponseSchema =
    QStringLiteral("http://schemas.microsoft.com/exchange/autodiscover/mobilesync/responseschema/2006");

// A MobileSync server URL to store: http or https, a host, a port that can be.
bool usableServerUrl(const QUrl &url)
{
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    return url.isValid() && web && !url.host().isEmpty() && (url.port() == -1 || (url.port() >= 1 && url.port() <= 65535));
}

// One element open while the answer is read: its local name (servers differ
// in how they spell the namespace below the root), and whether it is read
// at all: only the first child of a name counts, as a DOM reader's
// first-child lookup would take it.
struct Open
{
    QString name;
    bool counts = false;
    bool server = false; // a Server below the Settings read
    QStringList childNames; // of the children seen so far
};

// A <Server> below <Settings>, in the order they start.
struct ServerEntry
{
    QString type;
    QString url;
};

// Reads the parts of an answer as its elements open and close: the first
// Response, its first Action and User, the Action's first Redirect and
// Settings, and every Server at any depth below that Settings with its
// first Type and Url. An element's text is all the text inside it.
class AnswerReader
{
public:
    bool read(const QByteArray &body);

    QString redirect;
    QString email;
    QList<ServerEntry> servers;

private:
    void start(const QString &name);
    void end();
    QString *target(const Open &element);

    QList<Open> m_open;
    QList<int> m_servers; // indexes into servers of the open Server elements
    QString *m_text = nullptr; // where the text being read goes
    int m_textDepth = 0;
};

bool AnswerReader::read(const QByteArray &body)
{
    QXmlStreamReader xml(body);
    xml.setNamespaceProcessing(false); // prefixes are compared as written
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (m_open.isEmpty() && xml.qualifiedName() != QLatin1String("Autodiscover")) {
                qCWarning(velNet) << Q_FUNC_INFO << "Not an autodiscover response";
                return false;
            }
            if (m_open.size() >= MaxAnswerDepth) {
                qCWarning(velNet) << Q_FUNC_INFO << "Not an autodiscover response: nested deeper than" << MaxAnswerDepth;
                return false;
            }
            start(xml.qualifiedName().toString().section(QLatin1Char(':'), -1));
            break;
        case QXmlStreamReader::EndElement:
            end();
            break;
        case QXmlStreamReader::Characters:
            if (m_text)
                *m_text += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        qCWarning(velNet) << Q_FUNC_INFO << "Autodiscover response parsing error at line" << xml.lineNumber()
                          << ", column" << xml.columnNumber() << ":" << xml.errorString();
        return false;
    }
    return true;
}

void AnswerReader::start(const QString &name)
{
    Open element {name, m_open.isEmpty(), false, {}};
    if (!m_open.isEmpty()) {
        Open &parent = m_open.last();
        element.counts = parent.counts && !parent.childNames.contains(name);
        parent.childNames << name;
    }
    // Servers are read at any depth below the Settings that counts.
    const bool inSettings = m_open.size() >= 4 && m_open.at(3).counts && m_open.at(1).name == QLatin1String("Response")
        && m_open.at(2).name == QLatin1String("Action") && m_open.at(3).name == QLatin1String("Settings");
    if (name == QLatin1String("Server") && inSettings) {
        element.counts = element.server = true;
        m_servers << servers.size();
        servers.append(ServerEntry());
    }
    m_open << element;
    if (!m_text && element.counts) {
        m_text = target(element);
        m_textDepth = m_open.size();
    }
}

// Where the text of `element` (just opened) goes, if it is read.
QString *AnswerReader::target(const Open &element)
{
    const int depth = m_open.size();
    const auto is = [this](int level, const char *name) { return m_open.at(level).name == QLatin1String(name); };
    if (depth >= 2 && m_open.at(depth - 2).server) {
        if (element.name == QLatin1String("Type"))
            return &servers[m_servers.last()].type;
        if (element.name == QLatin1String("Url"))
            return &servers[m_servers.last()].url;
    }
    if (depth == 4 && is(1, "Response") && is(2, "Action") && is(3, "Redirect"))
        return &redirect;
    if (depth == 4 && is(1, "Response") && is(2, "User") && is(3, "EMailAddress"))
        return &email;
    return nullptr;
}

void AnswerReader::end()
{
    if (m_open.isEmpty())
        return;
    if (m_text && m_open.size() == m_textDepth) {
        *m_text = m_text->trimmed();
        m_text = nullptr;
    }
    if (m_open.takeLast().server)
        m_servers.removeLast();
}

} // namespace

QString addressDomain(const QString &email)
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

bool isInDomain(const QString &host, const QString &email)
{
    const QString domain = addressDomain(email);
    const QString name = host.toLower();
    return !domain.isEmpty() && (name == domain || name.endsWith(QLatin1Char('.') + domain));
}

QList<QUrl> candidates(const QString &domain, int port)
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
            url.setPath(Path);
            urls << url;
        }
    }
    return urls;
}

QString srvName(const QString &domain)
{
    return QStringLiteral("_autodiscover._tcp.") + domain;
}

QUrl srvTarget(const QString &target, int port)
{
    QString host = target.toLower();
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    // "." says there is no such service; anything else must be a host name.
    if (host.isEmpty() || addressDomain(QStringLiteral("x@") + host).isEmpty() || port < 1 || port > 65535)
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    if (port != 443)
        url.setPort(port);
    url.setPath(Path);
    return url;
}

QString hostAndPort(const QUrl &url)
{
    return QStringLiteral("%1:%2").arg(url.host()).arg(url.port(url.scheme() == QLatin1String("http") ? 80 : 443));
}

QList<QUrl> likelyServers(const QString &domain)
{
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

QByteArray requestBody(const QString &email)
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

CandidateRequest candidateRequest(const QUrl &url, const QString &email, const QByteArray &credentials)
{
    CandidateRequest candidate {QNetworkRequest(url), QByteArrayLiteral("HEAD"), QByteArray()};
    if (url.scheme() != QLatin1String("https"))
        return candidate;
    candidate.method = QByteArrayLiteral("POST");
    candidate.body = requestBody(email);
    candidate.request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
    candidate.request.setHeader(QNetworkRequest::ContentLengthHeader, candidate.body.size());
    if (!credentials.isEmpty())
        candidate.request.setRawHeader(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Basic ") + credentials);
    return candidate;
}

Answer readAnswer(const QByteArray &body)
{
    Answer answer;
    AnswerReader reader;
    if (!reader.read(body))
        return answer;
    if (!reader.redirect.isEmpty()) {
        qCDebug(velNet) << Q_FUNC_INFO << "Autodiscover redirect to" << reader.redirect;
        answer.kind = Answer::Kind::Redirect;
        answer.redirect = reader.redirect;
        return answer;
    }
    QUrl server;
    for (const ServerEntry &entry : qAsConst(reader.servers)) {
        if (entry.type == QLatin1String("MobileSync")) {
            server = QUrl(entry.url, QUrl::TolerantMode);
            break;
        }
    }
    if (!usableServerUrl(server)) {
        qCWarning(velNet) << Q_FUNC_INFO << "Can't find server url";
        return answer;
    }
    answer.kind = Answer::Kind::Server;
    answer.server = server;
    answer.email = reader.email;
    return answer;
}

QUrl v2Url(const QString &host, const QString &email)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/autodiscover/autodiscover.json"));
    // Every character of the address that is not plainly safe is encoded,
    // "+", "&" and "=" included: the query says one address and nothing else.
    url.setQuery(QStringLiteral("Email=") + QString::fromLatin1(QUrl::toPercentEncoding(email))
                     + QStringLiteral("&Protocol=ActiveSync"),
                 QUrl::StrictMode);
    return url;
}

QUrl readV2Answer(const QByteArray &body)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(velNet) << Q_FUNC_INFO << "not an Autodiscover v2 answer:" << error.errorString();
        return QUrl();
    }
    const QJsonObject answer = document.object();
    if (answer.value(QStringLiteral("Protocol")).toString().compare(QLatin1String("ActiveSync"), Qt::CaseInsensitive)) {
        qCWarning(velNet) << Q_FUNC_INFO << "no ActiveSync server named:" << answer.value(QStringLiteral("ErrorCode"));
        return QUrl();
    }
    const QUrl server(answer.value(QStringLiteral("Url")).toString().trimmed(), QUrl::StrictMode);
    return usableServerUrl(server) && server.scheme() == QLatin1String("https") ? server : QUrl();
}

bool followsV2Redirect(const QUrl &target, const QString &email)
{
    return target.scheme() == QLatin1String("https") && isInDomain(target.host(), email)
        && target.path().compare(QLatin1String("/autodiscover/autodiscover.json"), Qt::CaseInsensitive) == 0;
}

void storeServer(VelUtils::Settings *settings, const QString &email, const QUrl &server)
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

Redirect judgeRedirect(const QUrl &from, const QUrl &target, const QString &email)
{
    if (!target.isValid())
        return Redirect::Refuse;
    const bool https = target.scheme() == QLatin1String("https");
    if (!https && target.scheme() != QLatin1String("http"))
        return Redirect::Refuse;
    if (https && from.scheme() == QLatin1String("http")) {
        if (!target.path().endsWith(Path, Qt::CaseInsensitive))
            return Redirect::Refuse;
        if (!isInDomain(target.host(), email))
            return Redirect::Ask;
    }
    return Redirect::Follow;
}

Finding judgeReply(const Reply &reply)
{
    if (reply.tooLarge)
        return Finding::Published;
    if (reply.networkError == QNetworkReply::HostNotFoundError)
        return Finding::HostUnknown;
    if (reply.networkError == QNetworkReply::ConnectionRefusedError)
        return Finding::Unreachable;
    if (reply.networkError == QNetworkReply::SslHandshakeFailedError)
        return Finding::CertificateRefused;
    if (reply.httpStatus == 0)
        return Finding::NoConnection;
    // Plain HTTP only looks for a redirect, judged by where it leads.
    if (!reply.https)
        return Finding::NothingThere;
    if (VelSignInMethod::isUnsupported(reply.host, reply.httpStatus, reply.wwwAuthenticate))
        return Finding::UnsupportedSignIn;
    if (reply.httpStatus == 401)
        return Finding::CredentialsRefused;
    // A redirect is judged by where it leads, as a website's move of every
    // path to "www." leads nowhere.
    if (reply.httpStatus >= 300 && reply.httpStatus < 400 && reply.redirected)
        return Finding::NothingThere;
    // No Autodiscover endpoint there.
    if (reply.httpStatus == 404 || reply.httpStatus == 405 || reply.httpStatus == 410)
        return Finding::NothingThere;
    return Finding::Published;
}

bool answersLikeActiveSync(int httpStatus, const QByteArray &protocolVersions, const QByteArray &wwwAuthenticate)
{
    // A token-only server (the hosted service's way) answers with a Bearer
    // challenge alone: found all the same; whether it can be signed in to
    // is the credentials check's to say.
    const QList<QByteArray> schemes = VelSignInMethod::schemes(wwwAuthenticate);
    return !protocolVersions.trimmed().isEmpty()
        || (httpStatus == 401 && (schemes.contains("basic") || schemes.contains("bearer")));
}

} // namespace AutodiscoverProtocol
