// SPDX-License-Identifier: LGPL-2.1-or-later
// `velplugin --check` as a user runs it: exit statuses, report, JSON, and
// never the password.
#include <activesyncanswers.h>
#include <dnsresponder.h>
#include <nginxserver.h>
#include <oauthserver.h>
#include <scriptedhttpserver.h>
#include <serveranswers.h>

#include <QtNetwork>
#include <testdata.h>

#include <QtTest>

#include <memory>

namespace {

const QByteArray Password = "Chk-s3cret-pw";

using TestData::tls;

struct Run
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

std::unique_ptr<QProcess> startCheck(const QStringList &arguments, const QByteArray &input = Password + '\n',
                                     const QString &providers = QString())
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!providers.isEmpty())
        env.insert(QStringLiteral("AG_PROVIDERS"), providers);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    process->setProcessEnvironment(env);
    // "--check" first, unless the arguments give it themselves ("--check=ADDRESS").
    const bool given = !arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--check="));
    process->start(QStringLiteral(VELPLUGIN_BINARY),
                   given ? arguments : QStringList{QStringLiteral("--check")} + arguments);
    process->write(input);
    process->closeWriteChannel();
    return process;
}

// Waits for the check to end and reads what it wrote; `err` gets standard
// error read before. A check that has not ended has no status yet: one that
// takes longer than any check may (a slow machine under the sanitizers is
// slow, not wrong) is stopped and counts as failed (-3).
Run finish(QProcess &process, const QByteArray &err = QByteArray())
{
    Run run;
    // The servers of this test live in this process: keep serving meanwhile.
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 300000)
        QTest::qWait(20);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        run.status = -3;
        run.out = process.readAllStandardOutput();
        run.err = err + process.readAllStandardError() + "\n(the check did not end within 300 s)";
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput();
    run.err = err + process.readAllStandardError();
    return run;
}

Run check(const QStringList &arguments, const QByteArray &input = Password + '\n')
{
    return finish(*startCheck(arguments, input));
}

using ServerAnswers::activeSync;

// Autodiscover over https, naming `serverUrl`; by default on
// autodiscover.example.test.
std::unique_ptr<ScriptedHttpServer> autodiscoverNaming(const QByteArray &serverUrl,
                                                       const QHostAddress &address = QHostAddress(QStringLiteral("127.0.0.3")),
                                                       quint16 port = 443)
{
    auto server = std::make_unique<ScriptedHttpServer>(address, port, tls(QStringLiteral("hosts.pem")),
                                                       tls(QStringLiteral("hosts.key")));
    server->answer("POST", ServerAnswers::ok(ServerAnswers::autodiscoverBare(serverUrl)));
    return server;
}

QString hostsFingerprint()
{
    return QString::fromLatin1(
        QSslCertificate::fromPath(tls(QStringLiteral("hosts.pem"))).first().digest(QCryptographicHash::Sha256).toHex());
}

} // namespace

class TestCheckCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void givenServer_data();
    void givenServer();
    void proof_data();
    void proof();
    void discoveredThenTrusted();
    void whyNothingWasFound_data();
    void whyNothingWasFound();
    void foundByProbing_data();
    void foundByProbing();
    void foundBySrv();
    void againstNginx();
    void plainHttpNeedsConsent();
    void signsInWithOAuth_data();
    void signsInWithOAuth();
    void usage_data();
    void usage();
};

void TestCheckCommand::initTestCase()
{
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a private network namespace with its own hosts file (root)");
}

void TestCheckCommand::givenServer_data()
{
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("confirmed") << 200 << true << 0 << QStringLiteral("accepted the user name and password");
    QTest::newRow("wrong password") << 401 << false << 1 << QStringLiteral("refused the user name or password");
    QTest::newRow("not ActiveSync") << 200 << false << 2 << QStringLiteral("is not an ActiveSync server");
    QTest::newRow("not found") << 404 << false << 2 << QStringLiteral("answered HTTP 404");
}

void TestCheckCommand::givenServer()
{
    QFETCH(int, httpStatus);
    QFETCH(bool, header);
    QFETCH(int, exitStatus);
    QFETCH(QString, verdict);

    ScriptedHttpServer server(QHostAddress(QStringLiteral("127.0.0.4")), 8080);
    server.answer("OPTIONS", activeSync(httpStatus, header));
    server.answer("POST", ActiveSyncAnswers::folderSync());
    const Run run = check({QStringLiteral("john@example.test"), QStringLiteral("--server"),
                           QStringLiteral("mail.example.test:8080"), QStringLiteral("--no-tls"),
                           QStringLiteral("--domain"), QStringLiteral("CORP")});
    QVERIFY2(run.status == exitStatus, run.out + run.err);
    QVERIFY2(run.out.contains(verdict.toUtf8()), run.out.constData());
    QVERIFY2(run.out.contains("OPTIONS http://mail.example.test:8080/Microsoft-Server-ActiveSync"), run.out.constData());
    QVERIFY(!(run.out + run.err).contains(Password));
    QVERIFY(!(run.out + run.err).contains(QByteArray("CORP\\john@example.test:" + Password).toBase64()));
    QCOMPARE(server.requests.first().headers.value("authorization"),
             "Basic " + QByteArray("CORP\\john@example.test:" + Password).toBase64());
}

void TestCheckCommand::proof_data()
{
    using namespace ActiveSyncAnswers;
    using Answers = QList<ScriptedHttpServer::Answer>;
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("proven") << Answers {folderSync()} << QStringList() << 0
                            << QStringList {QStringLiteral("Proof: Proven, version 14.1, device "),
                                            QStringLiteral("1 round trips, 9 folders (inbox \"Inbox\", calendar "
                                                           "\"Calendar\", contacts \"Contacts\")"),
                                            QStringLiteral("FolderSync listed 9 folders at version 14.1")};
    QTest::newRow("device blocked") << Answers {folderSync(129)} << QStringList() << 5
                                    << QStringList {QStringLiteral("refused the account at its first commands: "
                                                                   "DeviceBlocked (status 129)")};
    QTest::newRow("password expired")
        << Answers {http(457, {{"X-MS-Credential-Service-Url", "https://pw.example.test/"}})} << QStringList() << 5
        << QStringList {QStringLiteral("PasswordExpired (HTTP 457)"),
                        QStringLiteral("change the password at https://pw.example.test/")};
    QTest::newRow("demanding policy")
        << Answers {http(449), provision(demandingPolicy())} << QStringList() << 6
        << QStringList {QStringLiteral("  policy demands RequireDeviceEncryption=1"), QStringLiteral("--accept-policy")};
    QTest::newRow("demanding policy accepted")
        << Answers {http(449), provision(demandingPolicy()), acknowledged(), folderSync()}
        << QStringList {QStringLiteral("--accept-policy")} << 0
        << QStringList {QStringLiteral("4 round trips"), QStringLiteral("  policy demands DevicePasswordEnabled=1")};
}

// After OPTIONS, the account's first commands, as set-up sends them.
void TestCheckCommand::proof()
{
    QFETCH(QList<ScriptedHttpServer::Answer>, answers);
    QFETCH(QStringList, extra);
    QFETCH(int, exitStatus);
    QFETCH(QStringList, lines);

    ScriptedHttpServer server(QHostAddress(QStringLiteral("127.0.0.4")), 8080);
    int next = 0;
    server.responder = [&answers, &next](const ScriptedHttpServer::Request &request) {
        if (request.method == "OPTIONS")
            return activeSync();
        return next < answers.size() ? answers.at(next++) : ActiveSyncAnswers::http(500);
    };
    const QStringList arguments = QStringList {QStringLiteral("john@example.test"), QStringLiteral("--server"),
                                               QStringLiteral("mail.example.test:8080"), QStringLiteral("--no-tls")}
        + extra;
    const Run run = check(arguments);
    QVERIFY2(run.status == exitStatus, run.out + run.err);
    for (const QString &line : lines)
        QVERIFY2(run.out.contains(line.toUtf8()), run.out.constData());
    QVERIFY(!(run.out + run.err).contains(Password));
    // The same device for every check of one address from this machine.
    const Run again = check(arguments);
    QStringList devices;
    for (const ScriptedHttpServer::Request &request : server.requests) {
        if (request.method == "POST")
            devices << ActiveSyncAnswers::queryItem(request, QStringLiteral("DeviceId"));
    }
    devices.removeDuplicates();
    QCOMPARE(devices.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z0-9]{32}$")).match(devices.first()).hasMatch(),
             qPrintable(devices.first()));
}

void TestCheckCommand::discoveredThenTrusted()
{
    // Autodiscover on autodiscover.example.test, ActiveSync on mail.example.test,
    // both with a certificate this machine does not trust.
    const auto autodiscover = autodiscoverNaming("https://mail.example.test/Microsoft-Server-ActiveSync");
    ScriptedHttpServer mail(QHostAddress(QStringLiteral("127.0.0.4")), 443, tls(QStringLiteral("hosts.pem")),
                            tls(QStringLiteral("hosts.key")));
    mail.answer("OPTIONS", activeSync());
    mail.answer("POST", ActiveSyncAnswers::folderSync());

    const Run refused = check({QStringLiteral("john@example.test")});
    QVERIFY2(refused.status == 3, refused.out + refused.err);
    QVERIFY2(refused.out.contains(hostsFingerprint().toLatin1()), refused.out.constData());
    QVERIFY(refused.out.contains("NOT trusted"));
    QVERIFY(refused.out.contains("certificate is not trusted"));
    QVERIFY(mail.requests.isEmpty());

    const Run trusted = check({QStringLiteral("john@example.test"), QStringLiteral("--accept-fingerprint"),
                               hostsFingerprint(), QStringLiteral("--json")});
    QVERIFY2(trusted.status == 0, trusted.out + trusted.err);
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(trusted.out, &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(document.value(QStringLiteral("exit_status")).toInt(), 0);
    const QJsonObject settings = document.value(QStringLiteral("settings")).toObject();
    QCOMPARE(settings.value(QStringLiteral("server")).toString(), QStringLiteral("mail.example.test"));
    QCOMPARE(settings.value(QStringLiteral("port")).toInt(), 443);
    QCOMPARE(settings.value(QStringLiteral("tls")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("path")).toString(), QStringLiteral("/Microsoft-Server-ActiveSync"));
    const QJsonObject options = document.value(QStringLiteral("options")).toObject();
    QCOMPARE(options.value(QStringLiteral("http_status")).toInt(), 200);
    QCOMPARE(options.value(QStringLiteral("ms_asprotocolversions")).toString(), QStringLiteral("2.5,12.0,12.1,14.0,14.1"));
    QVERIFY(document.value(QStringLiteral("events")).toArray().size() >= 5); // four candidates and the OPTIONS
    QVERIFY(!document.value(QStringLiteral("certificates")).toArray().isEmpty());
    QVERIFY(!(trusted.out + trusted.err).contains(Password));
}

void TestCheckCommand::whyNothingWasFound_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("autodiscover"); // how autodiscover.example.test answers
    QTest::addColumn<bool>("trusted"); // its certificate's fingerprint is given
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("verdict");

    const QString john = QStringLiteral("john@example.test");
    QTest::newRow("Autodiscover refuses the password") << john << QStringLiteral("basic") << true << 1
                                                       << QStringLiteral("credentials-refused")
                                                       << QStringLiteral("refused the user name or password");
    QTest::newRow("a bearer token only") << john << QStringLiteral("bearer") << true << 4
                                         << QStringLiteral("unsupported-sign-in")
                                         << QStringLiteral("sign-in other than user name and password");
    QTest::newRow("NTLM only") << john << QStringLiteral("ntlm") << true << 4 << QStringLiteral("unsupported-sign-in")
                               << QStringLiteral("sign-in other than user name and password");
    QTest::newRow("certificate not trusted") << john << QStringLiteral("basic") << false << 3
                                             << QStringLiteral("certificate-refused")
                                             << QStringLiteral("certificate is not trusted");
    QTest::newRow("connection closed without an answer") << john << QStringLiteral("hang up") << true << 3
                                                         << QStringLiteral("no-connection")
                                                         << QStringLiteral("was reset or had no answer");
    QTest::newRow("no such domain") << QStringLiteral("jane@nowhere.test") << QString() << true << 2
                                    << QStringLiteral("domain-not-found")
                                    << QStringLiteral("the domain nowhere.test does not exist");
    // No server for other.test at all: every candidate is refused, and so is every likely host.
    QTest::newRow("nothing published") << QStringLiteral("jane@other.test") << QString() << true << 2
                                       << QStringLiteral("not-found") << QStringLiteral("found no ActiveSync server");
}

// Each cause with its exit status and verdict, in the report and the JSON.
void TestCheckCommand::whyNothingWasFound()
{
    QFETCH(QString, email);
    QFETCH(QString, autodiscover);
    QFETCH(bool, trusted);
    QFETCH(int, exitStatus);
    QFETCH(QString, cause);
    QFETCH(QString, verdict);

    DnsResponder dns;
    ScriptedHttpServer server(QHostAddress(QStringLiteral("127.0.0.3")), 443, tls(QStringLiteral("hosts.pem")),
                              tls(QStringLiteral("hosts.key")));
    const QMap<QString, QByteArray> challenges {
        {QStringLiteral("basic"), "Basic realm=\"autodiscover\""},
        {QStringLiteral("bearer"), "Bearer authorization_uri=\"https://login.example.test/\""},
        {QStringLiteral("ntlm"), "NTLM\nNegotiate"}};
    ScriptedHttpServer::Answer answer = ScriptedHttpServer::unauthorized(challenges.value(autodiscover));
    answer.hangUp = autodiscover == QLatin1String("hang up");
    if (!autodiscover.isEmpty())
        server.answer("POST", answer);

    QStringList arguments {email, QStringLiteral("--json")};
    if (trusted)
        arguments << QStringLiteral("--accept-fingerprint") << hostsFingerprint();
    const Run run = check(arguments);
    QVERIFY2(run.status == exitStatus, run.out + run.err);
    const QJsonObject document = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(document.value(QStringLiteral("exit_status")).toInt(), exitStatus);
    QCOMPARE(document.value(QStringLiteral("cause")).toString(), cause);
    QVERIFY2(document.value(QStringLiteral("verdict")).toString().contains(verdict), run.out.constData());
    QVERIFY(document.value(QStringLiteral("settings")).isNull());
    QVERIFY(!(run.out + run.err).contains(Password));

    // The same in words.
    const Run text = check(arguments.mid(0, 1) + arguments.mid(2));
    QCOMPARE(text.status, exitStatus);
    QVERIFY2(text.out.contains("Verdict: ") && text.out.contains(verdict.toUtf8()), text.out.constData());
}

// A server that wants an OAuth token: the device code on standard error,
// the user's approval at the OAuth server, the check with the token; and
// without a client id, exit 4 naming what is missing.
void TestCheckCommand::signsInWithOAuth_data()
{
    QTest::addColumn<QStringList>("client"); // the OAuth options
    QTest::addColumn<bool>("configured");    // the provider file names the client
    QTest::addColumn<bool>("discover");      // no --server: Autodiscover finds it
    QTest::addColumn<bool>("approve");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("verdict");

    const QStringList client {QStringLiteral("--client-id"), QString::fromLatin1(OAuthServer::ClientId),
                              QStringLiteral("--scope"), QString::fromLatin1(OAuthServer::Scope)};
    // The challenge names the authorization endpoint (below the issuer, in
    // the address's domain, as an on-premises authority does): the issuer
    // is found above it.
    QTest::newRow("approved") << client << false << false << true << 0 << QStringLiteral("accepted");
    // Only a client id on the command line: the provider file's scopes and
    // authority are kept (an empty scope would be refused).
    QTest::newRow("--client-id alone, the provider file's scopes")
        << QStringList {QStringLiteral("--client-id"), QString::fromLatin1(OAuthServer::ClientId)} << true << false
        << true << 0 << QStringLiteral("accepted");
    // Autodiscover v2 names the server; no password is sent anywhere.
    QTest::newRow("found by Autodiscover v2, approved")
        << client << false << true << true << 0 << QStringLiteral("accepted");
    // As an integrator configures the handset: nothing on the command line.
    QTest::newRow("the provider file's client, approved")
        << QStringList() << true << true << true << 0 << QStringLiteral("accepted");
    QTest::newRow("no client id") << QStringList() << false << false << false << 4
                                  << QStringLiteral("no OAuth client id is configured");
    // The command line's client before the provider file's.
    QTest::newRow("a client the server does not know")
        << QStringList {QStringLiteral("--client-id"), QStringLiteral("not-registered"), QStringLiteral("--scope"),
                        QString::fromLatin1(OAuthServer::Scope)}
        << true << false << false << 4
        << QStringLiteral("does not accept the client id not-registered");
    QTest::newRow("an authority outside the address's domain")
        << (client + QStringList {QStringLiteral("--authority"), QStringLiteral("https://elsewhere.test/")}) << false
        << false << false << 3 << QStringLiteral("elsewhere.test");
}

void TestCheckCommand::signsInWithOAuth()
{
    QFETCH(QStringList, client);
    QFETCH(bool, configured);
    QFETCH(bool, discover);
    QFETCH(bool, approve);
    QFETCH(int, exitStatus);
    QFETCH(QString, verdict);

    OAuthServer server;
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    QStringList arguments = QStringList {QStringLiteral("john@example.test"), QStringLiteral("--accept-fingerprint"),
                                         hostsFingerprint(), QStringLiteral("--json")}
        + client;
    if (!discover)
        arguments << QStringLiteral("--server") << QStringLiteral("mail.example.test");
    // The shipped provider file, its client filled in as an integrator would.
    QTemporaryDir providers;
    if (configured) {
        QFile shipped(QStringLiteral(SOURCE_DIR "/data/accounts/providers/vel.provider"));
        QFile file(providers.filePath(QStringLiteral("vel.provider")));
        QVERIFY(shipped.open(QIODevice::ReadOnly) && file.open(QIODevice::WriteOnly));
        QByteArray text = shipped.readAll();
        text.replace("<setting name=\"client_id\"></setting>",
                     "<setting name=\"client_id\">" + QByteArray(OAuthServer::ClientId) + "</setting>");
        text.replace("https://login.microsoftonline.com/organizations/v2.0", OAuthServer::authority().toUtf8());
        text.replace("offline_access https://outlook.office.com/EAS.AccessAsUser.All", OAuthServer::Scope);
        QVERIFY(text.contains(OAuthServer::ClientId));
        QVERIFY(file.write(text) == text.size());
    }
    // No password: a token needs none (and without a client id, the
    // password goes to the ActiveSync server only).
    const bool withClient = !client.isEmpty() || configured;
    auto process = startCheck(arguments, withClient ? QByteArray() : Password + '\n',
                              configured ? providers.path() : QString());
    QByteArray err;
    if (approve) {
        static const QRegularExpression code(QStringLiteral("enter the code (\\S+) "));
        QRegularExpressionMatch match;
        QTRY_VERIFY_WITH_TIMEOUT((err += process->readAllStandardError(),
                                  (match = code.match(QString::fromUtf8(err))).hasMatch()
                                      || process->state() == QProcess::NotRunning),
                                 20000);
        QVERIFY2(match.hasMatch(), err.constData());
        QVERIFY2(err.contains("https://login.example.test/"), err.constData());
        QVERIFY2(server.approve(match.captured(1), &error), qPrintable(error));
    }
    const Run run = finish(*process, err);
    QVERIFY2(run.status == exitStatus, run.out + run.err);
    const QJsonObject document = QJsonDocument::fromJson(run.out).object();
    QVERIFY2(document.value(QStringLiteral("verdict")).toString().contains(verdict),
             qPrintable(document.value(QStringLiteral("verdict")).toString()));
    if (exitStatus == 0) {
        QCOMPARE(document.value(QStringLiteral("options")).toObject().value(QStringLiteral("signed_in_with")).toString(),
                 QStringLiteral("oauth2"));
        if (discover)
            QCOMPARE(document.value(QStringLiteral("settings")).toObject().value(QStringLiteral("found_by")).toString(),
                     QStringLiteral("autodiscover-v2"));
    }
    // Tokens (JSON web tokens here) and the password go nowhere.
    QVERIFY(!(run.out + run.err).contains("eyJ"));
    QVERIFY(!(run.out + run.err).contains(Password));
    QVERIFY(!server.log().contains(Password));
}

// A server with no Autodiscover at all: found among the likely hosts, then
// the credentials confirmed there.
void TestCheckCommand::foundByProbing_data()
{
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("Basic: confirmed") << QByteArray("Basic realm=\"eas\"") << 0 << QStringLiteral("accepted");
    // A token-only server found there counts as found: what is missing is
    // the client to sign in with, and the verdict says so.
    QTest::newRow("Bearer only, no client configured")
        << QByteArray(R"(Bearer client_id="00000002-0000-0ff1-ce00-000000000000", authorization_uri="https://login.example.test/common/oauth2/authorize")")
        << 4 << QStringLiteral("mail.example.test signs in with OAuth 2.0 tokens only, and no OAuth client id is configured");
}

void TestCheckCommand::foundByProbing()
{
    QFETCH(QByteArray, challenge);
    QFETCH(int, exitStatus);
    QFETCH(QString, verdict);
    const QByteArray token = "Basic " + QByteArray("john@example.test:" + Password).toBase64();
    ScriptedHttpServer mail(QHostAddress(QStringLiteral("127.0.0.4")), 443, tls(QStringLiteral("hosts.pem")),
                            tls(QStringLiteral("hosts.key")));
    mail.responder = [token, challenge](const ScriptedHttpServer::Request &request) {
        if (request.headers.value("authorization") == token && challenge.startsWith("Basic"))
            return request.method == "POST" ? ActiveSyncAnswers::folderSync() : activeSync();
        return ScriptedHttpServer::unauthorized(challenge);
    };
    const Run run = check({QStringLiteral("john@example.test"), QStringLiteral("--accept-fingerprint"), hostsFingerprint(),
                           QStringLiteral("--json")});
    QVERIFY2(run.status == exitStatus, run.out + run.err);
    const QJsonObject document = QJsonDocument::fromJson(run.out).object();
    QVERIFY2(document.value(QStringLiteral("verdict")).toString().contains(verdict), run.out.constData());
    const QJsonObject settings = document.value(QStringLiteral("settings")).toObject();
    QCOMPARE(settings.value(QStringLiteral("found_by")).toString(), QStringLiteral("probe"));
    QCOMPARE(settings.value(QStringLiteral("server")).toString(), QStringLiteral("mail.example.test"));
    QCOMPARE(settings.value(QStringLiteral("path")).toString(), QStringLiteral("/Microsoft-Server-ActiveSync"));
    QStringList probed;
    for (const QJsonValue &event : document.value(QStringLiteral("events")).toArray()) {
        if (event.toObject().value(QStringLiteral("method")).toString() == QLatin1String("OPTIONS"))
            probed << QUrl(event.toObject().value(QStringLiteral("url")).toString()).host();
    }
    QVERIFY2(probed.contains(QStringLiteral("eas.example.test")), qPrintable(probed.join(QLatin1Char(' '))));
    // The probe without credentials, then the check with them (and, when
    // confirmed, the account's FolderSync).
    QCOMPARE(mail.requests.size(), exitStatus == 0 ? 3 : 2);
    QVERIFY(!mail.requests.at(0).headers.contains("authorization"));
    QCOMPARE(mail.requests.at(1).headers.value("authorization"), token);

    const Run text = check({QStringLiteral("john@example.test"), QStringLiteral("--accept-fingerprint"), hostsFingerprint()});
    QVERIFY2(text.status == exitStatus, text.out + text.err);
    QVERIFY2(text.out.contains("found by probe"), text.out.constData());
    QVERIFY(!(run.out + run.err + text.out + text.err).contains(Password));
}

// The domain's SRV record names the Autodiscover host; the report says so.
void TestCheckCommand::foundBySrv()
{
    DnsResponder dns;
    dns.addSrv(QStringLiteral("_autodiscover._tcp.example.test"), {QStringLiteral("mail.example.test"), 8443, 0, 0});
    const auto srvTarget = autodiscoverNaming("https://mail.example.test/Microsoft-Server-ActiveSync",
                                              QHostAddress(QStringLiteral("127.0.0.4")), 8443);
    ScriptedHttpServer mail(QHostAddress(QStringLiteral("127.0.0.4")), 443, tls(QStringLiteral("hosts.pem")),
                            tls(QStringLiteral("hosts.key")));
    mail.answer("OPTIONS", activeSync());
    mail.answer("POST", ActiveSyncAnswers::folderSync());
    const Run run = check({QStringLiteral("john@example.test"), QStringLiteral("--accept-fingerprint"), hostsFingerprint()});
    QVERIFY2(run.status == 0, run.out + run.err);
    QVERIFY2(run.out.contains("SRV _autodiscover._tcp.example.test  -> mail.example.test:8443"), run.out.constData());
    QVERIFY2(run.out.contains("found by srv"), run.out.constData());
}

// Real servers with Basic authentication (htpasswd): an ActiveSync server
// that publishes no Autodiscover is found among the likely hosts; then an
// Autodiscover that demands the password refuses a wrong one.
void TestCheckCommand::againstNginx()
{
    QTemporaryDir dir;
    QProcess passwd;
    passwd.start(QStringLiteral("openssl"), {QStringLiteral("passwd"), QStringLiteral("-apr1"), QString::fromLatin1(Password)});
    QVERIFY(passwd.waitForFinished());
    QFile users(dir.filePath(QStringLiteral("htpasswd")));
    QVERIFY(users.open(QIODevice::WriteOnly));
    users.write("john:" + passwd.readAllStandardOutput());
    users.close();
    const QStringList values {TestData::path(QStringLiteral("tls/hosts.pem")), TestData::path(QStringLiteral("tls/hosts.key")),
                              users.fileName()};
    QString error;
    NginxServer mail;
    QVERIFY2(mail.start(TestData::path(QStringLiteral("nginx-activesync.conf")),
                        values + QStringList {TestData::path(QStringLiteral("activesync/foldersync.wbxml"))},
                        QHostAddress(QStringLiteral("127.0.0.4")), 443, &error),
             qPrintable(error));
    const QStringList arguments {QStringLiteral("john@example.test"), QStringLiteral("--user"), QStringLiteral("john"),
                                 QStringLiteral("--accept-fingerprint"), hostsFingerprint()};

    const Run probed = check(arguments);
    QVERIFY2(probed.status == 0, probed.out + probed.err);
    QVERIFY2(probed.out.contains("found by probe"), probed.out.constData());
    QVERIFY(probed.out.contains("accepted the user name and password"));

    NginxServer autodiscover;
    QVERIFY2(autodiscover.start(TestData::path(QStringLiteral("nginx-autodiscover-auth.conf")), values,
                                QHostAddress(QStringLiteral("127.0.0.3")), 443, &error),
             qPrintable(error));
    QDir(autodiscover.runFolder()).mkpath(QStringLiteral("autodiscover"));
    QFile file(autodiscover.runFolder() + QStringLiteral("/autodiscover/autodiscover.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly)); // the static file whose POST nginx refuses with 405
    file.close();

    const Run wrong = check(arguments, "not-" + Password + '\n');
    QVERIFY2(wrong.status == 1, wrong.out + wrong.err);
    QVERIFY2(wrong.out.contains("the Autodiscover server refused the user name or password"), wrong.out.constData());
    QVERIFY(!wrong.out.contains("OPTIONS")); // no guessing past a published Autodiscover

    const Run right = check(arguments);
    QVERIFY2(right.status == 0, right.out + right.err);
    QVERIFY2(right.out.contains("found by autodiscover"), right.out.constData());
    QVERIFY(!(probed.out + probed.err + wrong.out + wrong.err + right.out + right.err).contains(Password));
}

// Autodiscover names a plain-HTTP server: the password goes there only with --allow-plain.
void TestCheckCommand::plainHttpNeedsConsent()
{
    const auto autodiscover = autodiscoverNaming("http://mail.example.test:8080/Microsoft-Server-ActiveSync");
    ScriptedHttpServer mail(QHostAddress(QStringLiteral("127.0.0.4")), 8080);
    mail.answer("OPTIONS", activeSync());
    mail.answer("POST", ActiveSyncAnswers::folderSync());
    const QString fingerprint = hostsFingerprint();

    const Run refused = check({QStringLiteral("john@example.test"), QStringLiteral("--accept-fingerprint"), fingerprint});
    QVERIFY2(refused.status == 3, refused.out + refused.err);
    QVERIFY2(refused.out.contains("--allow-plain"), refused.out.constData());
    QVERIFY(mail.requests.isEmpty());

    const Run allowed = check({QStringLiteral("john@example.test"), QStringLiteral("--accept-fingerprint"), fingerprint,
                               QStringLiteral("--allow-plain")});
    QVERIFY2(allowed.status == 0, allowed.out + allowed.err);
    QCOMPARE(mail.requests.size(), 2); // OPTIONS, then FolderSync
}

void TestCheckCommand::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("status");

    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << QByteArray() << QByteArray("Exit status: 0") << 0;
    QTest::newRow("help names the sign-in status") << QStringList{QStringLiteral("--help")} << QByteArray()
                                                   << QByteArray("4 the server demands a sign-in") << 0;
    QTest::newRow("no password") << QStringList{QStringLiteral("a@b.test")} << QByteArray() << QByteArray("no password") << 64;
    QTest::newRow("no address") << QStringList{} << Password << QByteArray("Missing value after '--check'") << 64;
    QTest::newRow("no-tls without server") << QStringList{QStringLiteral("a@b.test"), QStringLiteral("--no-tls")}
                                           << Password << QByteArray("--no-tls goes with --server") << 64;
    QTest::newRow("--check=ADDRESS") << QStringList{QStringLiteral("--check=a@b.test")} << QByteArray()
                                     << QByteArray("no password") << 64;
    QTest::newRow("no domain") << QStringList{QStringLiteral("a@b.test@evil.test")} << Password
                               << QByteArray("has no domain to discover") << 64;
    QTest::newRow("fingerprint not hex") << QStringList{QStringLiteral("a@b.test"), QStringLiteral("--accept-fingerprint"),
                                                        QStringLiteral("zz")}
                                         << Password << QByteArray("is not a SHA-256 fingerprint") << 64;
    QTest::newRow("help names the OAuth options") << QStringList{QStringLiteral("--help")} << QByteArray()
                                                  << QByteArray("--client-id <ID>") << 0;
    QTest::newRow("scope without a client id") << QStringList{QStringLiteral("a@b.test"), QStringLiteral("--scope"),
                                                              QStringLiteral("s")}
                                               << Password << QByteArray("go with --client-id") << 64;
    QTest::newRow("authority over plain http")
        << QStringList{QStringLiteral("a@b.test"), QStringLiteral("--client-id"), QStringLiteral("c"),
                       QStringLiteral("--authority"), QStringLiteral("http://login.b.test/")}
        << Password << QByteArray("is not an https address") << 64;
    // --server: a usable value is taken (and the missing password is the
    // next complaint); anything else is a usage error.
    const QByteArray notServer("is not HOST, HOST:PORT, [IPv6] or [IPv6]:PORT");
    const struct
    {
        const char *value;
        const char *message;
    } servers[] = {
        {"h:99999", notServer.constData()},
        {":8080", notServer.constData()},
        {"h:", notServer.constData()},
        {"h:+8080", notServer.constData()},
        {"h: 8080", notServer.constData()},
        {"127.0.0.1/x:8080", notServer.constData()},
        {"evil@127.0.0.1:8080", "holds no user name or password"},
        {"https://user:S3cret-in-url@mail.example.test", "'https://***@mail.example.test': a server address holds no "
                                                         "user name or password"},
        {"user:S3cret-in-url@[::1]:8080", "'***@[::1]:8080'"},
        {"[::1", notServer.constData()},
        {"[mail.test]", notServer.constData()},
        {"[::  ]", notServer.constData()},
        {"::1", "put an IPv6 address in brackets"},
        {"0\t@evil.test", "holds no user name or password"},
        {"mail.example.test", "no password"},
        {"mail.example.test:8443", "no password"},
        {"127.0.0.1:8080", "no password"},
        {"[::1]", "no password"},
        {"[::1]:8080", "no password"},
    };
    for (const auto &server : servers) {
        // A value with user information is named by its place only: its
        // secret is no more for the test log than for the plug-in's output.
        const QByteArray shown = QByteArray(server.value).contains("S3cret")
            ? QByteArray("with a password, row ") + QByteArray::number(int(&server - servers))
            : QByteArray(server.value);
        QTest::addRow("--server %s", shown.constData())
            << QStringList{QStringLiteral("a@b.test"), QStringLiteral("--server"), QString::fromLatin1(server.value)}
            << QByteArray() << QByteArray(server.message) << 64;
    }
}

void TestCheckCommand::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    QFETCH(int, status);
    const Run run = check(arguments, input);
    QCOMPARE(run.status, status);
    QVERIFY2((run.out + run.err).contains(message), (run.out + run.err).constData());
    QVERIFY2(!(run.out + run.err).contains("S3cret-in-url"), (run.out + run.err).constData());
    if (status != 0)
        QVERIFY2(!run.err.contains("Logger"), run.err.constData()); // only its own messages
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_check_command.moc"
