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
    bool refusedAny = false;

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
                refusedAny = true;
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

} // namespace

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
        if (qstrcmp(argv[i], "--check") == 0)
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
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print one JSON document."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOptions({check, user, domain, server, noTls, certificate, accept, json, help});

    const QStringList arguments = app.arguments();
    const bool helpAsked = arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"));
    if (!parser.parse(arguments) && !helpAsked) {
        usageError(parser.errorText());
        return Usage;
    }
    if (helpAsked) {
        out() << parser.helpText().replace(QLatin1String("[options]"), QStringLiteral("--check EMAIL [options]"))
              << "\nExit status: 0 server and credentials confirmed, 1 credentials refused, 2 server not found "
                 "or not an ActiveSync server, 3 network or certificate failure, 64 usage error.\n";
        out().flush();
        return Confirmed;
    }
    const QString email = parser.value(check);
    if (email.isEmpty() || !parser.positionalArguments().isEmpty()) {
        usageError(email.isEmpty() ? QStringLiteral("--check needs an e-mail address")
                                   : QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
        return Usage;
    }
    if (parser.isSet(noTls) && !parser.isSet(server)) {
        usageError(QStringLiteral("--no-tls goes with --server"));
        return Usage;
    }
    QString host;
    int port = 0;
    if (parser.isSet(server)) {
        const QString value = parser.value(server);
        const int colon = value.lastIndexOf(QLatin1Char(':'));
        bool numeric = true;
        host = colon > 0 ? value.left(colon) : value;
        port = colon > 0 ? value.mid(colon + 1).toInt(&numeric) : (parser.isSet(noTls) ? 80 : 443);
        if (host.isEmpty() || !numeric || port < 1 || port > 65535) {
            usageError(QStringLiteral("'%1' is not HOST or HOST:PORT").arg(value));
            return Usage;
        }
    }
    bool read = false;
    const QString password = readPassword(email, &read);
    if (!read || password.isEmpty()) {
        usageError(QStringLiteral("no password on standard input"));
        return Usage;
    }

    const bool asJson = parser.isSet(json);
    VelUtils::Settings settings;
    settings[VelUtils::Key::EmailAddress] = email;
    settings[VelUtils::Key::Username] = parser.isSet(user) ? parser.value(user) : email;
    settings[VelUtils::Key::Domain] = parser.value(domain);
    settings[VelUtils::Key::Password] = password;
    settings[VelUtils::Key::Certificate] = parser.value(certificate);

    CertificateJudge judge(parser.value(accept));
    QJsonArray events;
    QElapsedTimer clock;
    clock.start();
    QHash<QUrl, qint64> sentAt;
    auto note = [&](const QJsonObject &event) {
        events.append(event);
        if (asJson)
            return;
        QString line = QStringLiteral("%1 ms  %2 %3").arg(event.value(QStringLiteral("time_ms")).toInt(), 6)
                           .arg(event.value(QStringLiteral("method")).toString(), event.value(QStringLiteral("url")).toString());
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
    };

    // Discovery, unless the server was given.
    int discovery = 0;
    if (host.isEmpty()) {
        if (!VelUtils::Network::instance()->isOnline()) {
            const QString verdict = QStringLiteral("this machine is offline: no network interface is up");
            if (asJson)
                out() << QJsonDocument(QJsonObject {{QStringLiteral("email"), email},
                                                    {QStringLiteral("verdict"), verdict},
                                                    {QStringLiteral("exit_status"), NetworkFailure}})
                             .toJson();
            else
                out() << "Verdict: " << verdict << '\n';
            return NetworkFailure;
        }
        VelDiscoverEngine engine(&settings);
        judge.watch(engine.network());
        QObject::connect(&engine, &VelDiscoverEngine::redirectConfirmationNeeded, &engine,
                         [&](int question, const QString &redirectHost) {
            // No one to ask: a hand-over to another domain is reported, not followed.
            note(QJsonObject {{QStringLiteral("time_ms"), int(clock.elapsed())},
                              {QStringLiteral("method"), QStringLiteral("REDIRECT")},
                              {QStringLiteral("url"), redirectHost},
                              {QStringLiteral("outcome"), QStringLiteral("not followed: another domain, check the "
                                                                         "server with --server")},
                              {QStringLiteral("took_ms"), 0}});
            engine.answerRedirect(question, false);
        });
        QObject::connect(&engine, &VelDiscoverEngine::requestSent, &engine, [&](const QByteArray &method, const QUrl &url) {
            sentAt.insert(url, clock.elapsed());
            note(QJsonObject {{QStringLiteral("time_ms"), int(clock.elapsed())},
                              {QStringLiteral("method"), QString::fromLatin1(method)},
                              {QStringLiteral("url"), url.toString()}});
        });
        QObject::connect(&engine, &VelDiscoverEngine::replyDone, &engine,
                         [&](const QUrl &url, int status, int error, const QUrl &redirect) {
                             note(QJsonObject {{QStringLiteral("time_ms"), int(clock.elapsed())},
                                               {QStringLiteral("method"), url.scheme() == QLatin1String("https")
                                                        ? QStringLiteral("POST") : QStringLiteral("HEAD")},
                                               {QStringLiteral("url"), url.toString()},
                                               {QStringLiteral("outcome"), errorName(error)},
                                               {QStringLiteral("http_status"), status},
                                               {QStringLiteral("redirect"), redirect.toString()},
                                               {QStringLiteral("took_ms"), int(clock.elapsed() - sentAt.value(url))}});
                         });
        QEventLoop loop;
        QObject::connect(&engine, &VelDiscoverEngine::finished, &loop, [&](int result) {
            discovery = result;
            loop.quit();
        });
        if (!engine.start()) {
            usageError(QStringLiteral("'%1' has no domain to discover").arg(email));
            return Usage;
        }
        if (engine.isRunning())
            loop.exec();
    } else {
        settings[VelUtils::Key::ExchangeServer] = host;
        settings[VelUtils::Key::Port] = port;
        settings[VelUtils::Key::SecureConnection] = !parser.isSet(noTls);
        settings[VelUtils::Key::UriPath] = VelUtils::DefaultUriPath;
    }

    QJsonObject found;
    if (discovery == 0) {
        found[QStringLiteral("email")] = settings.value(VelUtils::Key::EmailAddress).toString();
        found[QStringLiteral("server")] = settings.value(VelUtils::Key::ExchangeServer).toString();
        found[QStringLiteral("port")] = settings.value(VelUtils::Key::Port).toInt();
        found[QStringLiteral("tls")] = settings.value(VelUtils::Key::SecureConnection).toBool();
        found[QStringLiteral("path")] = settings.value(VelUtils::Key::UriPath).toString();
        found[QStringLiteral("discovered")] = host.isEmpty();
    }

    // The OPTIONS check.
    QJsonObject options;
    int status = NetworkFailure;
    QString verdict;
    if (discovery != 0) {
        bool allTimedOut = !events.isEmpty();
        for (const QJsonValue &event : qAsConst(events)) {
            const QString outcome = event.toObject().value(QStringLiteral("outcome")).toString();
            if (!outcome.isEmpty() && outcome != QLatin1String("OperationCanceledError"))
                allTimedOut = false;
        }
        if (judge.refusedAny) {
            status = NetworkFailure;
            verdict = QStringLiteral("a server's certificate is not trusted: check its SHA-256 fingerprint above "
                                     "and, if it is your server's, pass --accept-fingerprint");
        } else if (allTimedOut) {
            status = NetworkFailure;
            verdict = QStringLiteral("no candidate answered within %1 s").arg(2 * VelDiscoverEngine::DefaultTimeoutMs / 1000);
        } else {
            status = ServerNotFound;
            verdict = QStringLiteral("Autodiscover found no ActiveSync server for this address: give the server "
                                     "with --server");
        }
    } else {
        VelCredentialsCheck probe(&settings);
        judge.watch(probe.network());
        QObject::connect(&probe, &VelCredentialsCheck::requestSent, &probe, [&](const QUrl &url) {
            sentAt.insert(url, clock.elapsed());
            note(QJsonObject {{QStringLiteral("time_ms"), int(clock.elapsed())},
                              {QStringLiteral("method"), QStringLiteral("OPTIONS")},
                              {QStringLiteral("url"), url.toString()}});
        });
        QEventLoop loop;
        int error = 0;
        QObject::connect(&probe, &VelCredentialsCheck::finished, &loop, [&](int code) {
            error = code;
            note(QJsonObject {{QStringLiteral("time_ms"), int(clock.elapsed())},
                              {QStringLiteral("method"), QStringLiteral("OPTIONS")},
                              {QStringLiteral("url"), probe.url().toString()},
                              {QStringLiteral("outcome"), errorName(code)},
                              {QStringLiteral("http_status"), probe.httpStatus()},
                              {QStringLiteral("took_ms"), int(clock.elapsed() - sentAt.value(probe.url()))}});
            loop.quit();
        });
        probe.start();
        loop.exec();
        options[QStringLiteral("url")] = probe.url().toString();
        options[QStringLiteral("http_status")] = probe.httpStatus();
        options[QStringLiteral("outcome")] = errorName(error);
        options[QStringLiteral("ms_asprotocolversions")] = QString::fromLatin1(probe.protocolVersions());
        options[QStringLiteral("ms_asprotocolcommands")] = QString::fromLatin1(probe.protocolCommands());
        const QString where = probe.url().host();
        if (error == QNetworkReply::NoError) {
            status = Confirmed;
            verdict = QStringLiteral("the server speaks ActiveSync (versions %1) and accepted the user name and password")
                          .arg(QString::fromLatin1(probe.protocolVersions()));
        } else if (error == QNetworkReply::AuthenticationRequiredError) {
            status = CredentialsRefused;
            verdict = QStringLiteral("the server refused the user name or password");
        } else if (error == QNetworkReply::TimeoutError) {
            status = NetworkFailure;
            verdict = QStringLiteral("%1 did not answer within %2 s").arg(where).arg(2 * VelCredentialsCheck::DefaultTimeoutMs / 1000);
        } else if (judge.refusedAny || error == QNetworkReply::SslHandshakeFailedError) {
            status = NetworkFailure;
            verdict = QStringLiteral("the TLS connection to %1 failed: its certificate is not trusted (check the "
                                     "fingerprint above, then --accept-fingerprint) or TLS could not be agreed").arg(where);
        } else if (error == QNetworkReply::HostNotFoundError && probe.httpStatus() > 0) {
            status = ServerNotFound;
            verdict = QStringLiteral("%1 answered but is not an ActiveSync server (no MS-ASProtocolVersions header)").arg(where);
        } else if (error == QNetworkReply::HostNotFoundError) {
            status = ServerNotFound;
            verdict = QStringLiteral("the host name %1 was not found").arg(where);
        } else if (probe.httpStatus() >= 400) {
            status = ServerNotFound;
            verdict = QStringLiteral("%1 answered HTTP %2: check the server address").arg(where).arg(probe.httpStatus());
        } else {
            status = NetworkFailure;
            verdict = QStringLiteral("could not reach %1: %2").arg(where, errorName(error));
        }
    }

    if (asJson) {
        QJsonObject document {{QStringLiteral("email"), email},
                              {QStringLiteral("events"), events},
                              {QStringLiteral("certificates"), judge.seen},
                              {QStringLiteral("verdict"), verdict},
                              {QStringLiteral("exit_status"), status}};
        document[QStringLiteral("settings")] = discovery == 0 ? QJsonValue(found) : QJsonValue();
        document[QStringLiteral("options")] = options.isEmpty() ? QJsonValue() : QJsonValue(options);
        out() << QJsonDocument(document).toJson(QJsonDocument::Indented);
        out().flush();
        return status;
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
    if (discovery == 0) {
        out() << "Settings: address " << found.value(QStringLiteral("email")).toString() << ", server "
              << found.value(QStringLiteral("server")).toString() << ", port " << found.value(QStringLiteral("port")).toInt()
              << ", TLS " << (found.value(QStringLiteral("tls")).toBool() ? "yes" : "no") << ", path "
              << found.value(QStringLiteral("path")).toString() << '\n';
    }
    if (!options.isEmpty()) {
        out() << "OPTIONS: " << options.value(QStringLiteral("outcome")).toString() << ", HTTP "
              << options.value(QStringLiteral("http_status")).toInt() << ", MS-ASProtocolVersions \""
              << options.value(QStringLiteral("ms_asprotocolversions")).toString() << "\", MS-ASProtocolCommands \""
              << options.value(QStringLiteral("ms_asprotocolcommands")).toString() << "\"\n";
    }
    out() << "Verdict: " << verdict << '\n';
    out().flush();
    return status;
}

} // namespace VelCheckCommand
