// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velcredentialscheck.h"

#include "veltrust.h"

#include "velsigninmethod.h"
#include "vellogging.h"

#include <authcredentials.h>

#include <QNetworkAccessManager>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

const QByteArray VelCredentialsCheck::UserAgent = QByteArrayLiteral("Vel-Handset");

namespace {

const qint64 MaxServerTextBytes = 4096;

} // namespace

VelCredentialsCheck::VelCredentialsCheck(VelUtils::Settings *settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_network(new QNetworkAccessManager(this))
    , m_timer(new QTimer(this))
    , m_trust(VelTrust::none())
{
    VEL_ASSERT(settings);
    m_timer->setSingleShot(true);
    m_timer->setInterval(DefaultTimeoutMs);
    connect(m_timer, &QTimer::timeout, this, &VelCredentialsCheck::onTimeout);
    connect(m_network, &QNetworkAccessManager::sslErrors, this, &VelCredentialsCheck::onSslErrors);
}

QString VelCredentialsCheck::pageText(const QByteArray &body)
{
    QString text = QString::fromUtf8(body);
    static const QRegularExpression hidden(QStringLiteral("<(script|style|head)\\b.*?</\\1>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    text.remove(hidden);
    text.replace(tag, QStringLiteral(" "));
    text = text.simplified();
    // Only what prints: a page may carry anything.
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));
    return text.left(300);
}

bool VelCredentialsCheck::isAwaitingAnswer() const
{
    return m_timer->isActive();
}

void VelCredentialsCheck::onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    if (m_signIn.kind() == VelSignIn::Kind::OAuthBearer) {
        // A token opens the mailbox to whoever holds it: only where the
        // certificate is trusted ahead, never on the user's exception.
        if (m_trust->trustsForToken(reply->url(), errors)) {
            reply->ignoreSslErrors(errors);
            return;
        }
        m_tokenNotSent = QStringLiteral("the certificate of %1 is trusted only by an exception, not by the system")
                             .arg(reply->url().host());
        return;
    }
    // A question runs an event loop of its own, in which the reply may go.
    const QPointer<QNetworkReply> guard(reply);
    if ((m_trust->trusts(reply->url(), errors) || m_trust->confirm(errors)) && guard)
        reply->ignoreSslErrors(errors);
}

int VelCredentialsCheck::errorCode(Outcome outcome, int networkError)
{
    switch (outcome) {
    case Outcome::Confirmed:
        return QNetworkReply::NoError;
    case Outcome::CredentialsRefused:
        return QNetworkReply::AuthenticationRequiredError;
    case Outcome::OAuthRequired:
    case Outcome::UnsupportedSignIn:
        return QNetworkReply::ContentAccessDenied;
    case Outcome::NotActiveSync:
    case Outcome::HostNotFound:
        return QNetworkReply::HostNotFoundError;
    case Outcome::NoResponse:
        return QNetworkReply::TimeoutError;
    case Outcome::Offline:
        return QNetworkReply::OperationCanceledError;
    case Outcome::PlainHttpRefused:
    case Outcome::TokenNotSent:
        return QNetworkReply::ProtocolUnknownError;
    case Outcome::TokenRefused:
        return QNetworkReply::AuthenticationRequiredError;
    case Outcome::Forbidden:
        return QNetworkReply::ContentOperationNotPermittedError;
    case Outcome::Redirected:
        return QNetworkReply::UnknownContentError;
    case Outcome::TlsFailed:
    case Outcome::HttpError:
    case Outcome::NetworkError:
        break;
    }
    return networkError;
}

VelCredentialsCheck::Outcome VelCredentialsCheck::judge(int networkError, int httpStatus, bool redirected,
                                                      const QByteArray &versions, const QByteArray &wwwAuthenticate,
                                                      const QString &host)
{
    // Not the password's fault: asking for it again would change nothing.
    if (VelSignInMethod::isUnsupported(host, httpStatus, wwwAuthenticate)) {
        return VelSignInMethod::signInWanted(host, wwwAuthenticate) == VelSignIn::Kind::OAuthBearer
            ? Outcome::OAuthRequired
            : Outcome::UnsupportedSignIn;
    }
    switch (networkError) {
    case QNetworkReply::NoError:
        // Only a success that names the protocol versions confirms.
        if (httpStatus >= 300 && httpStatus < 400 && redirected)
            return Outcome::Redirected;
        if (httpStatus >= 200 && httpStatus < 300 && !versions.trimmed().isEmpty())
            return Outcome::Confirmed;
        return Outcome::NotActiveSync;
    case QNetworkReply::AuthenticationRequiredError:
        return Outcome::CredentialsRefused;
    case QNetworkReply::HostNotFoundError:
        return Outcome::HostNotFound;
    case QNetworkReply::TimeoutError:
        return Outcome::NoResponse;
    case QNetworkReply::SslHandshakeFailedError:
        return Outcome::TlsFailed;
    default:
        if (httpStatus >= 400)
            return Outcome::HttpError;
        // The status and headers came, then the connection failed (a body
        // cut off): they are all this check reads.
        if (httpStatus >= 100 && networkError <= QNetworkReply::UnknownNetworkError
            && networkError != QNetworkReply::OperationCanceledError)
            return judge(QNetworkReply::NoError, httpStatus, redirected, versions, wwwAuthenticate, host);
        return Outcome::NetworkError;
    }
}

void VelCredentialsCheck::setTimeoutMs(int ms)
{
    m_timer->setInterval(ms);
}

void VelCredentialsCheck::start()
{
    m_retriesLeft = 1;
    resend();
}

void VelCredentialsCheck::resend()
{
    // A token names its user itself; without a password there is no sign-in
    // to try in two forms.
    m_signIn = m_given.kind() == VelSignIn::Kind::OAuthBearer ? m_given : VelSignIn::forRecord(*m_settings);
    m_userNames = m_signIn.kind() == VelSignIn::Kind::Password ? VelUtils::userNameCandidates(*m_settings)
                                                               : QStringList {QString()};
    m_userName = 0;
    sendRequest();
}

void VelCredentialsCheck::sendRequest()
{
    qCDebug(velNet) << Q_FUNC_INFO;
    disconnect(m_network, &QNetworkAccessManager::finished, this, &VelCredentialsCheck::onSendFinished);
    connect(m_network, &QNetworkAccessManager::finished, this, &VelCredentialsCheck::onSendFinished);

    // Read only: looking a key up must not add it to the record (an empty
    // entry would then be stored, or hide the account's own value).
    const VelUtils::Settings &settings = *m_settings;
    QUrl url;
    url.setScheme(settings.value(VelUtils::Key::SecureConnection).toBool() ? QStringLiteral("https")
                                                                           : QStringLiteral("http"));
    url.setHost(settings.value(VelUtils::Key::ExchangeServer).toString());
    url.setPort(int(settings.value(VelUtils::Key::Port).toUInt()));
    url.setPath(QStringLiteral("/Microsoft-Server-ActiveSync"));
    m_url = url;

    QNetworkRequest request(url);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    m_trust->applyClientCertificate(
        ssl, settings.value(VelUtils::Key::Certificate).toString().toLocal8Bit());
    request.setSslConfiguration(ssl);
    m_authorization = m_signIn.authorization(settings, m_userNames.value(m_userName));
    if (!m_authorization.isEmpty())
        request.setRawHeader(QByteArrayLiteral("Authorization"), m_authorization);
    request.setRawHeader(QByteArrayLiteral("User-Agent"), UserAgent);
    request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("Close"));

    m_httpStatus = 0;
    m_versions.clear();
    m_commands.clear();
    m_redirect.clear();
    m_serverText.clear();
    m_tokenNotSent.clear();
    m_state = State::Sending;
    const bool bearer = m_signIn.kind() == VelSignIn::Kind::OAuthBearer;
    if (bearer && url.host().compare(m_bearerHost, Qt::CaseInsensitive) != 0) {
        m_tokenNotSent = QStringLiteral("the token was issued for %1, not %2").arg(m_bearerHost, url.host());
        qCWarning(velNet) << Q_FUNC_INFO << "not sending the token:" << m_tokenNotSent;
        m_state = State::Idle;
        m_outcome = Outcome::TokenNotSent;
        m_networkError = 0;
        Q_EMIT finished(error());
        return;
    }
    const bool plain = url.scheme() == QLatin1String("http");
    // Anyone on the way could read the password: only with consent. A token
    // (RFC 6750) only over TLS, whatever was allowed for the password.
    if (plain && !m_signIn.isNone()
        && (m_signIn.neverOverPlainHttp() || !m_trust->allowsPlainHttp(url.host()))) {
        if (m_signIn.neverOverPlainHttp()
            || !isSignalConnected(QMetaMethod::fromSignal(&VelCredentialsCheck::plainHttpConfirmationNeeded))) {
            qCWarning(velNet) << Q_FUNC_INFO << "not sending the password over plain HTTP to" << url.host();
            m_state = State::Idle;
            m_outcome = Outcome::PlainHttpRefused;
            m_networkError = 0;
            Q_EMIT finished(error());
            return;
        }
        qCDebug(velNet) << Q_FUNC_INFO << "asking before sending the password over plain HTTP to" << url.host();
        m_pending = request;
        m_state = State::AskingPlainHttp;
        Q_EMIT plainHttpConfirmationNeeded(url.host());
        return;
    }
    send(request);
}

void VelCredentialsCheck::confirmPlainHttp(bool sendThere)
{
    if (m_state != State::AskingPlainHttp)
        return; // cancelled meanwhile
    if (!sendThere) {
        qCDebug(velNet) << Q_FUNC_INFO << "plain HTTP declined";
        m_state = State::Idle;
        return;
    }
    m_state = State::Sending;
    m_trust->allowPlainHttp(m_pending.url().host());
    send(m_pending);
}

void VelCredentialsCheck::send(const QNetworkRequest &request)
{
    qCDebug(velNet) << Q_FUNC_INFO << "Connecting to URL: " << request.url().toString();
    m_reply = m_network->sendCustomRequest(request, QByteArrayLiteral("OPTIONS"));
    m_timer->start();
    Q_EMIT requestSent(request.url());
}

void VelCredentialsCheck::onSendFinished(QNetworkReply *reply)
{
    // A certificate question may be open: it ends nothing (see CertManager).
    const QPointer<QNetworkReply> guard(reply);
    m_trust->whenNotAsking(this, [this, guard] {
        if (!guard)
            return;
        if (guard != m_reply) {
            // Abandoned (a time-out) while the question was open.
            guard->deleteLater();
            return;
        }
        handleReply(guard);
    });
}

void VelCredentialsCheck::handleReply(QNetworkReply *reply)
{
    qCDebug(velNet) << Q_FUNC_INFO << "replyError=" << int(reply->error()) << reply->errorString();
    disconnect(m_network, &QNetworkAccessManager::finished, this, &VelCredentialsCheck::onSendFinished);
    m_timer->stop();
    m_state = State::Idle;
    readAnswer(reply, reply->error());
    reply->deleteLater();
    if (reply == m_reply)
        m_reply = nullptr;
    if (m_outcome == Outcome::CredentialsRefused && m_userName + 1 < m_userNames.size()) {
        ++m_userName; // the other form of the address
        sendRequest();
        return;
    }
    if (m_outcome == Outcome::Confirmed && m_signIn.kind() == VelSignIn::Kind::Password
        && m_settings->value(VelUtils::Key::Username).toString().isEmpty())
        (*m_settings)[VelUtils::Key::Username] = m_userNames.value(m_userName);
    Q_EMIT finished(error());
}

void VelCredentialsCheck::readAnswer(QNetworkReply *reply, int networkError)
{
    m_networkError = networkError;
    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_versions = reply->rawHeader(QByteArrayLiteral("MS-ASProtocolVersions"));
    m_commands = reply->rawHeader(QByteArrayLiteral("MS-ASProtocolCommands"));
    m_authenticate = reply->rawHeader(QByteArrayLiteral("WWW-Authenticate"));
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    m_redirect = target.isValid() ? reply->url().resolved(target.toUrl()) : QUrl();
    m_outcome = judge(m_networkError, m_httpStatus, target.isValid(), m_versions, m_authenticate, reply->url().host());
    const bool bearer = m_signIn.kind() == VelSignIn::Kind::OAuthBearer;
    if (bearer && !m_tokenNotSent.isEmpty() && m_httpStatus == 0) {
        m_outcome = Outcome::TokenNotSent;
        qCWarning(velNet) << Q_FUNC_INFO << "not sending the token:" << m_tokenNotSent;
        return;
    }
    // The server asked for a token and had one: it refused it.
    if (bearer && m_httpStatus == 401)
        m_outcome = Outcome::TokenRefused;
    // Signed in, and still not let in: the account or the device may not
    // use ActiveSync. (A password to the hosted service is another matter:
    // Basic sign-in is off there.)
    if (!m_signIn.isNone() && m_httpStatus == 403
        && (bearer || !VelSignInMethod::isMicrosoft365Host(reply->url().host()))) {
        m_outcome = Outcome::Forbidden;
        m_serverText = pageText(reply->read(MaxServerTextBytes));
    }
    // Let in without signing in says nothing about the account: it needs a
    // password (or the token a Bearer challenge would have asked for).
    if (m_signIn.isNone() && m_outcome == Outcome::Confirmed)
        m_outcome = Outcome::CredentialsRefused;
}

void VelCredentialsCheck::abandonReply()
{
    // Disconnected first: the abort's finished() must not reach onSendFinished().
    disconnect(m_network, &QNetworkAccessManager::finished, this, &VelCredentialsCheck::onSendFinished);
    if (m_reply) {
        const QPointer<QNetworkReply> reply = m_reply;
        m_reply = nullptr;
        // It may be the one a certificate question is about.
        m_trust->whenNotAsking(this, [reply] {
            if (reply) {
                reply->abort();
                reply->deleteLater();
            }
        });
    }
}

void VelCredentialsCheck::onTimeout()
{
    m_trust->whenNotAsking(this, [this] { handleTimeout(); });
}

void VelCredentialsCheck::handleTimeout()
{
    if (m_state != State::Sending)
        return; // the attempt ended while the time-out waited for a question
    qCDebug(velNet) << Q_FUNC_INFO;
    if (m_reply && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        // It answered; only the body never ended (cut off, or chunks that do
        // not add up). The status and headers are all this check reads.
        qCWarning(velNet) << Q_FUNC_INFO << "the answer's body never ended: judged by its status and headers";
        m_state = State::Idle;
        // The error Qt would have given the status, had the answer ended.
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const int statusError = status == 401 ? QNetworkReply::AuthenticationRequiredError
            : status >= 500             ? QNetworkReply::UnknownServerError
            : status >= 400             ? QNetworkReply::UnknownContentError
                                        : QNetworkReply::NoError;
        readAnswer(m_reply, statusError);
        abandonReply();
        Q_EMIT finished(error());
        return;
    }
    abandonReply();
    if (m_retriesLeft < 1) {
        m_state = State::Idle;
        m_outcome = Outcome::NoResponse;
        m_networkError = QNetworkReply::TimeoutError;
        qCDebug(velNet) << Q_FUNC_INFO << "no more retries";
        Q_EMIT finished(error());
        return;
    }
    --m_retriesLeft;
    qCDebug(velNet) << Q_FUNC_INFO << "retrying...";
    sendRequest();
}

void VelCredentialsCheck::cancel()
{
    m_timer->stop();
    m_state = State::Idle;
    abandonReply();
}

void VelCredentialsCheck::failOffline()
{
    m_state = State::Idle;
    m_outcome = Outcome::Offline;
    m_networkError = 0;
    Q_EMIT finished(error());
}
