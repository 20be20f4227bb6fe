// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velcheckcommand.h"

#include <velcredentialscheck.h>
#include <veldiscoverengine.h>
#include <velcertmanager.h>
#include <velnetwork.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QSet>
#include <QHostAddress>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QTextStream>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslError>

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace VelCheckCommand {

namespace {

const char Program[] = "velplugin";

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

void usageError(const QString &message)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --check --help'.\n", Program, message.toLocal8Bit().constData(), Program);
}

QString readPassword(const QString &email, bool *ok)
{
    std::string line;
    if (isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "Password for %s: ", email.toLocal8Bit().constData());
        std::fflush(stderr);
        termios saved {};
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        *ok = bool(std::getline(std::cin, line));
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    } else {
        *ok = bool(std::getline(std::cin, line));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

QString fingerprint(const QSslCertificate &certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

// Decides about untrusted server certificates without a screen: refused and
// reported, unless the user named exactly that certificate.
class CertificateJudge : public QObject
{
public:
    explicit CertificateJudge(const QString &accepted)
        : m_accepted(accepted.toLower().remove(QLatin1Char(':')))
    {
    }

    void watch(QNetworkAccessManager *network)
    {
        QObject::disconnect(network, &QNetworkAccessManager::sslErrors, VelUtils::CertManager::instance(), nullptr);
        QObject::connect(network, &QNetworkAccessManager::sslErrors, this,
                         [this](QNetworkReply *reply, const QList<QSslError> &errors) { judge(reply, errors); });
    }

    QJsonArray seen;
    QSet<QString> refusedHosts; // whose certificate was refused

private:
    void judge(QNetworkReply *reply, const QList<QSslError> &errors)
    {
        QList<QSslError> ignore;
        QHash<QString, QJsonObject> byCertificate;
        QStringList order;
        for (const QSslError &error : errors) {
            const QSslCertificate certificate = error.certificate();
            const QString digest = fingerprint(certificate);
            if (!byCertificate.contains(digest)) {
                order << digest;
                QJsonObject entry;
                entry[QStringLiteral("url")] = reply->url().toString();
                entry[QStringLiteral("subject")] = certificate.subjectDisplayName();
                entry[QStringLiteral("issuer")] = certificate.issuerDisplayName();
                entry[QStringLiteral("valid_from")] = certificate.effectiveDate().toString(Qt::ISODate);
                entry[QStringLiteral("valid_to")] = certificate.expiryDate().toString(Qt::ISODate);
                entry[QStringLiteral("sha256")] = digest;
                entry[QStringLiteral("accepted")] = !m_accepted.isEmpty() && digest == m_accepted;
                byCertificate.insert(digest, entry);
            }
            QJsonObject &entry = byCertificate[digest];
            QJsonArray list = entry.value(QStringLiteral("errors")).toArray();
            list.append(error.errorString());
            entry[QStringLiteral("errors")] = list;
            if (entry.value(QStringLiteral("accepted")).toBool())
                ignore.append(error);
            else
                refusedHosts.insert(reply->url().host());
        }
        for (const QString &digest : qAsConst(order))
            seen.append(byCertificate.value(digest));
        if (!ignore.isEmpty())
            reply->ignoreSslErrors(ignore);
    }

    QString m_accepted;
};

QString errorName(int error)
{
    if (error == 0)
        return QStringLiteral("ok");
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

// What the command line asked for.
struct Options
{
    QString email;
    QString user;
    QString domain;
    QString host; // empty: discover
    int port = 0;
    bool tls = true;
    QString certificate;
    QString acceptFingerprint;
    bool json = false;
    bool allowPlain = false;
};

// Reads the command line (and the password); -1 to go on, else the exit status.
int parse(const QStringList &arguments, Options *options, QString *password)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Finds the ActiveSync server of EMAIL with Autodiscover (or takes --server) and checks it and the "
        "credentials with the OPTIONS request, as account set-up does. The password is read from standard "
        "input (one line), or asked for on a terminal."));
    const QCommandLineOption check(QStringLiteral("check"), QStringLiteral("The address to check."),
                                   QStringLiteral("EMAIL"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("User name (default: the address)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption domain(QStringLiteral("domain"), QStringLiteral("Login domain."), QStringLiteral("DOMAIN"));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Skip Autodiscover: this server."),
                                    QStringLiteral("HOST[:PORT]"));
    const QCommandLineOption noTls(QStringLiteral("no-tls"), QStringLiteral("With --server: plain HTTP."));
    const QCommandLineOption certificate(QStringLiteral("certificate"),
                                         QStringLiteral("Client certificate to present (its identifier)."),
                                         QStringLiteral("ID"));
    const QCommandLineOption accept(QStringLiteral("accept-fingerprint"),
                                    QStringLiteral("Trust the server certificate with this SHA-256 fingerprint."),
                                    QStringLiteral("SHA256"));
    const QCommandLineOption allowPlain(QStringLiteral("allow-plain"),
                                        QStringLiteral("Send the password over plain HTTP where the server found asks "
                                                       "for it (readable on the network)."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print one JSON document."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOptions({check, user, domain, server, noTls, certificate, accept, allowPlain, json, help});

    const bool helpAsked = arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"));
    if (!parser.parse(arguments) && !helpAsked) {
        usageError(parser.errorText());
        return Usage;
    }
    if (helpAsked) {
        out() << parser.helpText().replace(QLatin1String("[options]"), QStringLiteral("--check EMAIL [options]"))
              << "\nThe server is found by Autodiscover (the four candidate URLs and the domain's "
                 "_autodiscover._tcp SRV records), or, when the domain publishes nothing, by asking its likely "
                 "hosts (DOMAIN, mail., eas., exchange.) without the password.\n"
                 "\nExit status: 0 server and credentials confirmed, 1 credentials refused, 2 server not found "
                 "or not an ActiveSync server, 3 network or certificate failure, 4 the server demands a sign-in "
                 "other than user name and password (as Microsoft 365 does), 64 usage error.\n";
        out().flush();
        return Confirmed;
    }
    options->email = parser.value(check);
    if (options->email.isEmpty() || !parser.positionalArguments().isEmpty()) {
        usageError(options->email.isEmpty()
                       ? QStringLiteral("--check needs an e-mail address")
                       : QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
        return Usage;
    }
    if (parser.isSet(noTls) && !parser.isSet(server)) {
        usageError(QStringLiteral("--no-tls goes with --server"));
        return Usage;
    }
    options->tls = !parser.isSet(noTls);
    if (parser.isSet(server)) {
        QString error;
        if (!parseServer(parser.value(server), options->tls ? 443 : 80, &options->host, &options->port, &error)) {
            usageError(error);
            return Usage;
        }
    }
    if (parser.isSet(accept)) {
        const QString fingerprint = parser.value(accept).remove(QLatin1Char(':'));
        static const QRegularExpression sha256(QStringLiteral("^[0-9A-Fa-f]{64}$"));
        if (!sha256.match(fingerprint).hasMatch()) {
            usageError(QStringLiteral("'%1' is not a SHA-256 fingerprint (64 hexadecimal digits, colons allowed)")
                           .arg(parser.value(accept)));
            return Usage;
        }
    }
    options->user = parser.isSet(user) ? parser.value(user) : options->email;
    options->domain = parser.value(domain);
    options->certificate = parser.value(certificate);
    options->acceptFingerprint = parser.value(accept);
    options->json = parser.isSet(json);
    // Naming a plain-HTTP server is consent enough.
    options->allowPlain = parser.isSet(allowPlain) || (parser.isSet(server) && !options->tls);

    bool read = false;
    *password = readPassword(options->email, &read);
    if (!read || password->isEmpty()) {
        usageError(QStringLiteral("no password on standard input"));
        return Usage;
    }
    return -1;
}

// The requests as they go and end, printed as they happen (or kept for the
// JSON document).
class Log
{
public:
    explicit Log(bool json)
        : m_json(json)
    {
        m_clock.start();
    }

    void sent(const QString &method, const QUrl &url)
    {
        m_sentAt.insert(url, m_clock.elapsed());
        add(QJsonObject {{QStringLiteral("time_ms"), elapsed()},
                         {QStringLiteral("method"), method},
                         {QStringLiteral("url"), url.toString()}});
    }

    void ended(const QString &method, const QUrl &url, int error, int httpStatus, const QUrl &redirect = QUrl())
    {
        add(QJsonObject {{QStringLiteral("time_ms"), elapsed()},
                         {QStringLiteral("method"), method},
                         {QStringLiteral("url"), url.toString()},
                         {QStringLiteral("outcome"), errorName(error)},
                         {QStringLiteral("http_status"), httpStatus},
                         {QStringLiteral("redirect"), redirect.toString()},
                         {QStringLiteral("took_ms"), int(m_clock.elapsed() - m_sentAt.value(url))}});
    }

    void notSent(const QString &method, const QUrl &url, const QString &reason)
    {
        add(QJsonObject {{QStringLiteral("time_ms"), elapsed()},
                         {QStringLiteral("method"), method},
                         {QStringLiteral("url"), url.toString()},
                         {QStringLiteral("outcome"), reason},
                         {QStringLiteral("took_ms"), 0}});
    }

    void srvLookedUp(const QString &name, const QStringList &targets, const QString &error)
    {
        // Looked up from the start of the run.
        add(QJsonObject {{QStringLiteral("time_ms"), elapsed()},
                         {QStringLiteral("method"), QStringLiteral("SRV")},
                         {QStringLiteral("url"), name},
                         {QStringLiteral("outcome"),
                          !error.isEmpty()            ? error
                              : targets.isEmpty()     ? QStringLiteral("no record")
                                                      : targets.join(QLatin1Char(' '))},
                         {QStringLiteral("took_ms"), elapsed()}});
    }

    void notFollowed(const QString &host)
    {
        add(QJsonObject {{QStringLiteral("time_ms"), elapsed()},
                         {QStringLiteral("method"), QStringLiteral("REDIRECT")},
                         {QStringLiteral("url"), host},
                         {QStringLiteral("outcome"),
                          QStringLiteral("not followed: another domain, check the server with --server")},
                         {QStringLiteral("took_ms"), 0}});
    }

    // Every request ended by our own time-out (or had no answer at all).
    bool allTimedOut() const
    {
        bool all = !m_events.isEmpty();
        for (const QJsonValue &event : m_events) {
            const QJsonObject object = event.toObject();
            const QString outcome = object.value(QStringLiteral("outcome")).toString();
            if (object.value(QStringLiteral("method")).toString() == QLatin1String("SRV"))
                continue;
            if (!outcome.isEmpty() && outcome != QLatin1String("OperationCanceledError")
                && outcome != QLatin1String("TimeoutError"))
                all = false;
        }
        return all;
    }

    QJsonArray events() const { return m_events; }

private:
    int elapsed() const { return int(m_clock.elapsed()); }

    void add(const QJsonObject &event)
    {
        m_events.append(event);
        if (m_json)
            return;
        QString line = QStringLiteral("%1 ms  %2 %3")
                           .arg(event.value(QStringLiteral("time_ms")).toInt(), 6)
                           .arg(event.value(QStringLiteral("method")).toString(),
                                event.value(QStringLiteral("url")).toString());
        if (event.contains(QStringLiteral("outcome"))) {
            line += QStringLiteral("  -> %1").arg(event.value(QStringLiteral("outcome")).toString());
            if (event.value(QStringLiteral("http_status")).toInt() > 0)
                line += QStringLiteral(", HTTP %1").arg(event.value(QStringLiteral("http_status")).toInt());
            if (!event.value(QStringLiteral("redirect")).toString().isEmpty())
                line += QStringLiteral(", redirect to %1").arg(event.value(QStringLiteral("redirect")).toString());
            line += QStringLiteral(" (%1 ms)").arg(event.value(QStringLiteral("took_ms")).toInt());
        } else {
            line += QStringLiteral("  sent");
        }
        out() << line << '\n';
        out().flush();
    }

    bool m_json;
    QElapsedTimer m_clock;
    QHash<QUrl, qint64> m_sentAt;
    QJsonArray m_events;
};

struct Verdict
{
    int status = NetworkFailure;
    QString text;
};

struct Discovery
{
    int result = -1;
    VelDiscoverEngine::Method foundBy = VelDiscoverEngine::Method::None;
    VelDiscoverEngine::Cause cause = VelDiscoverEngine::Cause::None;
};

// Finds the server into `settings`, as the automatic set-up does; result 0 when it did.
Discovery discover(VelUtils::Settings &settings, CertificateJudge &judge, Log &log)
{
    VelDiscoverEngine engine(&settings);
    engine.setCertificateQuestions(false); // the judge decides
    judge.watch(engine.network());
    // A likely host is taken only with a certificate trusted already, or the
    // one named on the command line.
    judge.watch(engine.probeNetwork());
    // No one to ask: a hand-over to another domain is reported, not followed.
    QObject::connect(&engine, &VelDiscoverEngine::redirectConfirmationNeeded, &engine,
                     [&](int question, const QString &host) {
                         log.notFollowed(host);
                         engine.answerRedirect(question, false);
                     });
    QObject::connect(&engine, &VelDiscoverEngine::requestSent, &engine,
                     [&](const QByteArray &method, const QUrl &url) { log.sent(QString::fromLatin1(method), url); });
    QObject::connect(&engine, &VelDiscoverEngine::replyDone, &engine,
                     [&](const QByteArray &method, const QUrl &url, int status, int error, const QUrl &redirect) {
                         log.ended(QString::fromLatin1(method), url, error, status, redirect);
                     });
    QObject::connect(&engine, &VelDiscoverEngine::srvLookupDone, &engine, [&](const QString &name,
                                                                             const QStringList &targets,
                                                                             const QString &error) {
        log.srvLookedUp(name, targets, error);
    });
    Discovery discovery;
    QEventLoop loop;
    QObject::connect(&engine, &VelDiscoverEngine::finished, &loop, [&](int finished) {
        discovery.result = finished;
        loop.quit();
    });
    engine.start(); // the address was checked before
    if (engine.isRunning())
        loop.exec();
    discovery.foundBy = engine.foundBy();
    discovery.cause = engine.cause();
    return discovery;
}

Verdict discoveryFailed(VelDiscoverEngine::Cause cause, const QString &domain, const Log &log)
{
    using Cause = VelDiscoverEngine::Cause;
    switch (cause) {
    case Cause::CredentialsRefused:
        return {CredentialsRefused, QStringLiteral("the Autodiscover server refused the user name or password (HTTP "
                                                   "401): check both, and the user name's form (the address, or "
                                                   "--domain with the user name)")};
    case Cause::UnsupportedSignIn:
        return {UnsupportedSignIn, QStringLiteral("the server demands a sign-in other than user name and password "
                                                  "(for Microsoft 365, its modern sign-in), which this account type "
                                                  "cannot use yet")};
    case Cause::CertificateRefused:
        return {NetworkFailure, QStringLiteral("a server's certificate is not trusted: check its SHA-256 fingerprint "
                                               "above and, if it is your server's, pass --accept-fingerprint")};
    case Cause::NoConnection:
        if (log.allTimedOut())
            return {NetworkFailure, QStringLiteral("no candidate answered within %1 s")
                                        .arg(2 * VelDiscoverEngine::DefaultTimeoutMs / 1000)};
        return {NetworkFailure, QStringLiteral("the connection to an Autodiscover server was reset or had no answer: "
                                               "check the network, or give the server with --server")};
    case Cause::DomainNotFound:
        return {ServerNotFound, QStringLiteral("the domain %1 does not exist: none of its names resolves; check the "
                                               "address")
                                    .arg(domain)};
    case Cause::NotFound:
    case Cause::None:
        break;
    }
    return {ServerNotFound, QStringLiteral("Autodiscover found no ActiveSync server for this address, nor did asking "
                                           "its likely hosts: give the server with --server")};
}

// The OPTIONS check of the record's server; `options` gets what it answered.
Verdict checkServer(VelUtils::Settings &settings, bool allowPlain, CertificateJudge &judge, Log &log,
                    QJsonObject *options)
{
    VelCredentialsCheck probe(&settings);
    // Unasked, the check refuses to send the password over plain HTTP.
    if (allowPlain) {
        QObject::connect(&probe, &VelCredentialsCheck::plainHttpConfirmationNeeded, &probe,
                         [&probe] { probe.confirmPlainHttp(true); });
    }
    judge.watch(probe.network());
    QObject::connect(&probe, &VelCredentialsCheck::requestSent, &probe,
                     [&](const QUrl &url) { log.sent(QStringLiteral("OPTIONS"), url); });
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&probe, &VelCredentialsCheck::finished, &loop, [&] {
        if (probe.outcome() == VelCredentialsCheck::Outcome::PlainHttpRefused)
            log.notSent(QStringLiteral("OPTIONS"), probe.url(), QStringLiteral("not sent: plain HTTP"));
        else
            log.ended(QStringLiteral("OPTIONS"), probe.url(), probe.networkError(), probe.httpStatus());
        ended = true;
        loop.quit();
    });
    probe.start(); // may end inside
    if (!ended)
        loop.exec();

    (*options)[QStringLiteral("url")] = probe.url().toString();
    (*options)[QStringLiteral("http_status")] = probe.httpStatus();
    (*options)[QStringLiteral("outcome")] = errorName(probe.networkError());
    (*options)[QStringLiteral("ms_asprotocolversions")] = QString::fromLatin1(probe.protocolVersions());
    (*options)[QStringLiteral("ms_asprotocolcommands")] = QString::fromLatin1(probe.protocolCommands());

    const QString where = probe.url().host();
    using Outcome = VelCredentialsCheck::Outcome;
    switch (probe.outcome()) {
    case Outcome::Confirmed:
        return {Confirmed, QStringLiteral("the server speaks ActiveSync (versions %1) and accepted the user name and "
                                          "password")
                               .arg(QString::fromLatin1(probe.protocolVersions()))};
    case Outcome::CredentialsRefused:
        return {CredentialsRefused, QStringLiteral("the server refused the user name or password")};
    case Outcome::UnsupportedSignIn:
        return {UnsupportedSignIn,
                QStringLiteral("%1 demands a sign-in other than user name and password (it offers: %2), which this "
                               "account type cannot use yet")
                    .arg(where, QString::fromLatin1(probe.authenticate().isEmpty() ? QByteArray("no challenge")
                                                                                    : probe.authenticate()))};
    case Outcome::NotActiveSync:
        return {ServerNotFound,
                QStringLiteral("%1 answered but is not an ActiveSync server (no MS-ASProtocolVersions header)").arg(where)};
    case Outcome::HostNotFound:
        return {ServerNotFound, QStringLiteral("the host name %1 was not found").arg(where)};
    case Outcome::Redirected:
        return {ServerNotFound, QStringLiteral("%1 redirects to %2: the password is not sent there; check the server "
                                               "address")
                                    .arg(where, probe.redirect().toString())};
    case Outcome::HttpError:
        return {ServerNotFound,
                QStringLiteral("%1 answered HTTP %2: check the server address").arg(where).arg(probe.httpStatus())};
    case Outcome::NoResponse:
        return {NetworkFailure, QStringLiteral("%1 did not answer within %2 s")
                                    .arg(where)
                                    .arg(2 * VelCredentialsCheck::DefaultTimeoutMs / 1000)};
    case Outcome::TlsFailed:
        return {NetworkFailure, QStringLiteral("the TLS connection to %1 failed: its certificate is not trusted (check "
                                               "the fingerprint above, then --accept-fingerprint) or TLS could not be "
                                               "agreed")
                                    .arg(where)};
    case Outcome::PlainHttpRefused:
        return {NetworkFailure, QStringLiteral("the server found, %1, takes the password over plain HTTP, where anyone "
                                               "on the way can read it: not sent (pass --allow-plain to send it anyway)")
                                    .arg(where)};
    case Outcome::NetworkError:
    case Outcome::Offline:
        break;
    }
    if (judge.refusedHosts.contains(where))
        return {NetworkFailure, QStringLiteral("the TLS connection to %1 failed: its certificate is not trusted (check "
                                               "the fingerprint above, then --accept-fingerprint)")
                                    .arg(where)};
    return {NetworkFailure, QStringLiteral("could not reach %1: %2").arg(where, errorName(probe.networkError()))};
}

void report(const Options &options, const Verdict &verdict, const QString &cause, const QJsonObject &found,
            const QJsonObject &answer, const CertificateJudge &judge, const Log &log)
{
    if (options.json) {
        QJsonObject document {{QStringLiteral("email"), options.email},
                              {QStringLiteral("events"), log.events()},
                              {QStringLiteral("certificates"), judge.seen},
                              {QStringLiteral("verdict"), verdict.text},
                              {QStringLiteral("exit_status"), verdict.status}};
        document[QStringLiteral("cause")] = cause.isEmpty() ? QJsonValue() : QJsonValue(cause);
        document[QStringLiteral("settings")] = found.isEmpty() ? QJsonValue() : QJsonValue(found);
        document[QStringLiteral("options")] = answer.isEmpty() ? QJsonValue() : QJsonValue(answer);
        out() << QJsonDocument(document).toJson(QJsonDocument::Indented);
        out().flush();
        return;
    }
    for (const QJsonValue &value : qAsConst(judge.seen)) {
        const QJsonObject c = value.toObject();
        out() << "Certificate " << (c.value(QStringLiteral("accepted")).toBool() ? "accepted" : "NOT trusted")
              << " for " << c.value(QStringLiteral("url")).toString() << '\n'
              << "  subject: " << c.value(QStringLiteral("subject")).toString() << '\n'
              << "  issuer:  " << c.value(QStringLiteral("issuer")).toString() << '\n'
              << "  valid:   " << c.value(QStringLiteral("valid_from")).toString() << " to "
              << c.value(QStringLiteral("valid_to")).toString() << '\n'
              << "  SHA-256: " << c.value(QStringLiteral("sha256")).toString() << '\n';
        for (const QJsonValue &e : c.value(QStringLiteral("errors")).toArray())
            out() << "  error:   " << e.toString() << '\n';
    }
    if (!found.isEmpty()) {
        out() << "Settings: address " << found.value(QStringLiteral("email")).toString() << ", server "
              << found.value(QStringLiteral("server")).toString() << ", port "
              << found.value(QStringLiteral("port")).toInt() << ", TLS "
              << (found.value(QStringLiteral("tls")).toBool() ? "yes" : "no") << ", path "
              << found.value(QStringLiteral("path")).toString();
        if (!found.value(QStringLiteral("found_by")).toString().isEmpty())
            out() << ", found by " << found.value(QStringLiteral("found_by")).toString();
        out() << '\n';
    }
    if (!answer.isEmpty()) {
        out() << "OPTIONS: " << answer.value(QStringLiteral("outcome")).toString() << ", HTTP "
              << answer.value(QStringLiteral("http_status")).toInt() << ", MS-ASProtocolVersions \""
              << answer.value(QStringLiteral("ms_asprotocolversions")).toString() << "\", MS-ASProtocolCommands \""
              << answer.value(QStringLiteral("ms_asprotocolcommands")).toString() << "\"\n";
    }
    out() << "Verdict: " << verdict.text << '\n';
    out().flush();
}

} // namespace

// `value` fit to print: what a URL holds between "//" (or the start) and its
// last "@", a user name and a password, never is.
QString withoutUserInfo(const QString &value)
{
    const int at = value.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return value;
    const int slashes = value.indexOf(QLatin1String("//"));
    const int start = slashes >= 0 && slashes < at ? slashes + 2 : 0;
    return value.left(start) + QStringLiteral("***") + value.mid(at);
}

bool parseServer(const QString &rawValue, int defaultPort, QString *host, int *port, QString *error)
{
    // Everything below may print the value: never with a secret in it.
    const QString value = withoutUserInfo(rawValue);
    if (value != rawValue) {
        *error = QStringLiteral("'%1': a server address holds no user name or password (give the user with --user, "
                                "the password on standard input)")
                     .arg(value);
        return false;
    }
    const QString usage = QStringLiteral("'%1' is not HOST, HOST:PORT, [IPv6] or [IPv6]:PORT").arg(value);
    QString name = value;
    QString portText;
    if (value.startsWith(QLatin1Char('['))) {
        const int close = value.indexOf(QLatin1Char(']'));
        if (close < 0) {
            *error = usage;
            return false;
        }
        name = value.mid(1, close - 1);
        const QString rest = value.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':'))) {
            *error = usage;
            return false;
        }
        portText = rest.mid(1);
        static const QRegularExpression ipv6Chars(QStringLiteral("^[0-9A-Fa-f:.]+$"));
        if (!ipv6Chars.match(name).hasMatch() || QHostAddress(name).protocol() != QAbstractSocket::IPv6Protocol) {
            *error = usage;
            return false;
        }
        if (!rest.isEmpty() && portText.isEmpty()) {
            *error = usage;
            return false;
        }
    } else {
        if (value.count(QLatin1Char(':')) > 1) {
            *error = QStringLiteral("'%1': put an IPv6 address in brackets, as [::1] or [::1]:8080").arg(value);
            return false;
        }
        const int colon = value.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            name = value.left(colon);
            portText = value.mid(colon + 1);
            if (portText.isEmpty()) {
                *error = usage;
                return false;
            }
        }
        // Only what a host name or an IPv4 address is made of: the address
        // parser takes less than the whole text.
        static const QRegularExpression hostChars(QStringLiteral("^[A-Za-z0-9.-]+$"));
        if (!hostChars.match(name).hasMatch()) {
            *error = usage;
            return false;
        }
        const bool ipv4 = QHostAddress(name).protocol() == QAbstractSocket::IPv4Protocol;
        if (!ipv4 && VelDiscoverEngine::addressDomain(QStringLiteral("x@") + name).isEmpty()) {
            *error = usage;
            return false;
        }
    }
    *port = defaultPort;
    if (!portText.isEmpty()) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
        const int number = portText.toInt();
        if (!digits.match(portText).hasMatch() || number < 1 || number > 65535) {
            *error = usage;
            return false;
        }
        *port = number;
    }
    *host = name;
    return true;
}

QString helpSummary()
{
    return QStringLiteral("Checking a server without setting up an account:\n"
                          "  %1 --check EMAIL [options]\n"
                          "      finds the server with Autodiscover and checks it and the password (read\n"
                          "      from standard input); see '%1 --check --help'")
        .arg(QLatin1String(Program));
}

bool isRequested(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--check") == 0 || qstrncmp(argv[i], "--check=", 8) == 0)
            return true;
    }
    return false;
}

int run(int &argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The report is the output; the trace lines only on request (QT_LOGGING_RULES).
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("vel.*.debug=false\nvel.*.warning=false\nplatform.*.debug=false"));

    Options options;
    QString password;
    const int parsed = parse(app.arguments(), &options, &password);
    if (parsed >= 0)
        return parsed;

    VelUtils::Settings settings;
    settings[VelUtils::Key::EmailAddress] = options.email;
    settings[VelUtils::Key::Username] = options.user;
    settings[VelUtils::Key::Domain] = options.domain;
    settings[VelUtils::Key::Password] = password;
    settings[VelUtils::Key::Certificate] = options.certificate;

    if (options.host.isEmpty() && VelDiscoverEngine::addressDomain(options.email).isEmpty()) {
        usageError(QStringLiteral("'%1' has no domain to discover").arg(options.email));
        return Usage;
    }

    CertificateJudge judge(options.acceptFingerprint);
    Log log(options.json);
    QJsonObject found;
    QJsonObject answer;
    Verdict verdict;
    Discovery discovery;
    discovery.result = 0;
    if (options.host.isEmpty()) {
        if (!VelUtils::Network::instance()->isOnline()) {
            verdict = {NetworkFailure, QStringLiteral("this machine is offline: no network interface is up")};
            report(options, verdict, QString(), found, answer, judge, log);
            return verdict.status;
        }
        discovery = discover(settings, judge, log);
    } else {
        settings[VelUtils::Key::ExchangeServer] = options.host;
        settings[VelUtils::Key::Port] = options.port;
        settings[VelUtils::Key::SecureConnection] = options.tls;
        settings[VelUtils::Key::UriPath] = VelUtils::DefaultUriPath;
    }

    if (discovery.result != 0) {
        verdict = discoveryFailed(discovery.cause, VelDiscoverEngine::addressDomain(options.email), log);
    } else {
        found[QStringLiteral("email")] = settings.value(VelUtils::Key::EmailAddress).toString();
        found[QStringLiteral("server")] = settings.value(VelUtils::Key::ExchangeServer).toString();
        found[QStringLiteral("port")] = settings.value(VelUtils::Key::Port).toInt();
        found[QStringLiteral("tls")] = settings.value(VelUtils::Key::SecureConnection).toBool();
        found[QStringLiteral("path")] = settings.value(VelUtils::Key::UriPath).toString();
        found[QStringLiteral("discovered")] = options.host.isEmpty();
        found[QStringLiteral("found_by")] = VelDiscoverEngine::methodName(discovery.foundBy);
        verdict = checkServer(settings, options.allowPlain, judge, log, &answer);
    }
    report(options, verdict, VelDiscoverEngine::causeName(discovery.cause), found, answer, judge, log);
    return verdict.status;
}

} // namespace VelCheckCommand
