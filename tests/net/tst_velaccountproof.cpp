// SPDX-License-Identifier: LGPL-2.1-or-later
// The account's proof (Provision and FolderSync) against a scripted server
// on loopback that answers as real ActiveSync servers do, refusals included.
#include <activesyncanswers.h>
#include <activesyncwbxml.h>
#include <scriptedhttpserver.h>
#include <testdata.h>
#include <testtrust.h>
#include <velaccountproof.h>

#include <QtNetwork>
#include <QtTest>

using namespace ActiveSyncAnswers;
using Outcome = VelAccountProof::Outcome;
using Answers = QList<ScriptedHttpServer::Answer>;

namespace {

// The default offer holds versions the proof passes over as well as ones it speaks: from this list
// it starts with 16.1, while a server offering just 2.0, 2.5 and 12.0 ends in NoCommonVersion.
const QByteArray AllVersions = "2.0,2.1,2.5,12.0,12.1,14.0,14.1,16.0,16.1";

// Answers the requests in turn; "{server}" in a header stands for the
// server's own address. Past the script: 500.
struct Script
{
    // The responder copies the answers but keeps the addresses of the server and of this Script,
    // whose counter it advances. So the Script must stay where it was built for as long as
    // requests may come in.
    explicit Script(ScriptedHttpServer &server, const Answers &answers)
    {
        server.responder = [&server, answers, this](const ScriptedHttpServer::Request &) {
            // A proof that sends one request too many gets a definite failure at once instead of
            // hanging, and the comparison of the commands then shows the extra request.
            if (next >= answers.size())
                return http(500);
            // A copy, because the placeholder is filled in below and the scripted list itself is
            // const inside the lambda.
            Answer answer = answers.at(next++);
            // The address is known only once the server listens, so rows written ahead of it use
            // the placeholder. The trailing slash is stripped because rows supply their own:
            // "{server}/a" must not end up with two slashes before the "a".
            for (auto &header : answer.headers)
                header.second.replace("{server}", server.url(QString()).toString(QUrl::StripTrailingSlash).toUtf8());
            return answer;
        };
    }
    int next = 0;
};

// Builds an account that can succeed as it stands. Tests change single fields of the returned copy
// to provoke one particular failure.
VelAccountProof::Server serverAt(const ScriptedHttpServer &server, const QByteArray &versions = AllVersions)
{
    VelAccountProof::Server account;
    account.url = server.url(QStringLiteral("/Microsoft-Server-ActiveSync"));
    account.authorization = "Basic am9objpzZWNyZXQ=";
    // The "+" is deliberate: it is the character that a query string would turn into a space if it
    // were not percent-encoded, and requestsAsTheProtocolSays() looks for it as %2B.
    account.user = QStringLiteral("john+test@example.com");
    account.emailAddress = QStringLiteral("john+test@example.com");
    account.versions = versions;
    // Of these commands the proof needs FolderSync from the start and Provision only when a policy
    // is demanded; versionOffered() swaps in shorter lists to show both cases.
    account.commands = "Sync,SendMail,SmartForward,SmartReply,GetAttachment,GetHierarchy,CreateCollection,"
                       "DeleteCollection,MoveCollection,FolderSync,FolderCreate,FolderDelete,FolderUpdate,MoveItems,"
                       "GetItemEstimate,MeetingResponse,Search,Settings,Ping,ItemOperations,Provision,ResolveRecipients,"
                       "ValidateCert";
    account.deviceId = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUV");
    account.deviceType = QStringLiteral("VelHandset");
    return account;
}

// Lists the requests in order of arrival, repeats included, so that comparing it checks both the
// sequence and the number of requests.
QStringList commandsOf(const ScriptedHttpServer &server)
{
    QStringList commands;
    for (const ScriptedHttpServer::Request &request : server.requests)
        commands << command(request);
    return commands;
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which QTest then runs
// once per row. The class holds no state: every test builds its own server and proof, so rows
// can't influence each other.
class TestVelAccountProof : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proof_data();
    void proof();
    void requestsAsTheProtocolSays();
    void versionOffered_data();
    void versionOffered();
    void movedAway_data();
    void movedAway();
    void hugeAnswer();
    void noAnswer();
    void certificateTrust_data();
    void certificateTrust();
};

// Each row streams its values in the order of the columns: the script, the user's answer, then the
// expected outcome, commands and status. QTest checks the types against the columns at run time,
// so a new column means a new value in every row.
void TestVelAccountProof::proof_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("accept"); // the user's answer to a policy: -1 nobody asked
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("commands");
    // The ActiveSync status expected at the end, not the HTTP code: a bare 449 or 503 leaves 0. A
    // status that was overcome stays, so "110 once" is proven and still reports 110. An answer
    // lacking a status gives -1.
    QTest::addColumn<int>("status");

    const QStringList fs {QStringLiteral("FolderSync")};
    // The full exchange: a FolderSync that is turned away, a Provision that fetches the policy, a
    // Provision that acknowledges it, and the FolderSync again.
    const QStringList provisioned {QStringLiteral("FolderSync"), QStringLiteral("Provision"), QStringLiteral("Provision"),
                                   QStringLiteral("FolderSync")};
    // The exchange that stops once the policy, or a wipe order, has arrived: no second Provision
    // means that nothing was acknowledged.
    const QStringList asked {QStringLiteral("FolderSync"), QStringLiteral("Provision")};

    QTest::newRow("no policy demanded") << Answers {folderSync()} << -1 << Outcome::Proven << fs << 0;
    QTest::newRow("449, a permissive policy (Horde)")
        << Answers {http(449), provision(permissivePolicy()), acknowledged(), folderSync()} << -1 << Outcome::Proven
        << provisioned << 0;
    QTest::newRow("142 in the body")
        << Answers {folderSync(142), provision(permissivePolicy()), acknowledged(), folderSync()} << -1
        << Outcome::Proven << provisioned << 142;
    // Here the policy's own status is 2 and there is nothing to acknowledge, so the proof goes
    // straight back to FolderSync: three requests, not four. The reported status remains the 142
    // that started it.
    QTest::newRow("no policy for this device (SOGo)")
        << Answers {folderSync(142), provision({}, QString(), 2), folderSync()} << -1 << Outcome::Proven
        << QStringList {QStringLiteral("FolderSync"), QStringLiteral("Provision"), QStringLiteral("FolderSync")}
        << 142;
    QTest::newRow("demanding policy accepted")
        << Answers {http(449), provision(demandingPolicy()), acknowledged(), folderSync()} << 1 << Outcome::Proven
        << provisioned << 0;
    QTest::newRow("demanding policy declined")
        << Answers {http(449), provision(demandingPolicy())} << 0 << Outcome::PolicyDeclined << asked << 0;
    // The same script as the row above, but no slot is connected to policyToAccept. The proof must
    // then finish with an outcome of its own instead of waiting for an answer that can't come.
    QTest::newRow("demanding policy, nobody to ask")
        << Answers {http(449), provision(demandingPolicy())} << -1 << Outcome::PolicyToAccept << asked << 0;
    // The user accepted, but the server turns down the acknowledgement with status 2, so no
    // further FolderSync is sent.
    QTest::newRow("partial acknowledgement refused")
        << Answers {http(449), provision(demandingPolicy()), acknowledged(QString(), 2)} << 1
        << Outcome::PolicyNotMet
        << QStringList {QStringLiteral("FolderSync"), QStringLiteral("Provision"), QStringLiteral("Provision")} << 2;
    // The second 449 must end the proof. Taking it as a fresh demand would fetch and acknowledge
    // the same policy over and over.
    QTest::newRow("still 449 after acknowledging")
        << Answers {http(449), provision(demandingPolicy()), acknowledged(), http(449)} << 1 << Outcome::PolicyNotMet
        << provisioned << 0;
    QTest::newRow("139 to the acknowledgement")
        << Answers {http(449), provision(demandingPolicy()), provision({}, QString(), 1, 139)} << 1
        << Outcome::PolicyNotMet
        << QStringList {QStringLiteral("FolderSync"), QStringLiteral("Provision"), QStringLiteral("Provision")} << 139;
    // The wipe is reported as an outcome and not acknowledged: the commands end with the first
    // Provision. The account-only form gives the same outcome.
    QTest::newRow("remote wipe") << Answers {http(449), remoteWipe()} << -1 << Outcome::RemoteWipe << asked << 0;
    QTest::newRow("account-only wipe") << Answers {http(449), remoteWipe(true)} << -1 << Outcome::RemoteWipe << asked
                                       << 0;
    // Status 140 in the FolderSync answer is enough by itself; no Provision is sent to confirm it.
    QTest::newRow("140") << Answers {folderSync(140)} << -1 << Outcome::RemoteWipe << fs << 140;
    // The status element sits in another code page than FolderSync's own, so looking for it only
    // under FolderHierarchy would miss it and lose the wipe.
    QTest::newRow("140 in AirSync's code page (Horde)")
        << Answers {hordeFolderSync(140)} << -1 << Outcome::RemoteWipe << fs << 140;
    // Provisioning follows as in "142 in the body", but the expected status is 0 here, not 142.
    QTest::newRow("449 with 142 in AirSync's code page (Horde)")
        << Answers {hordeFolderSync(142), provision(permissivePolicy()), acknowledged(), folderSync()} << -1
        << Outcome::Proven << provisioned << 0;
    // One Provision more than usual: the first is refused with 165, the second gets the policy,
    // the third acknowledges it, which with the two FolderSyncs makes five requests.
    QTest::newRow("165: device information demanded")
        << Answers {http(449), provision({}, QString(), 1, 165), provision(permissivePolicy()), acknowledged(),
                    folderSync()}
        << -1 << Outcome::Proven
        << QStringList {QStringLiteral("FolderSync"), QStringLiteral("Provision"), QStringLiteral("Provision"),
                        QStringLiteral("Provision"), QStringLiteral("FolderSync")}
        << 165;
    QTest::newRow("126 user disabled") << Answers {folderSync(126)} << -1 << Outcome::UserDisabled << fs << 126;
    QTest::newRow("129 device blocked") << Answers {folderSync(129)} << -1 << Outcome::DeviceBlocked << fs << 129;
    QTest::newRow("130 access denied") << Answers {folderSync(130)} << -1 << Outcome::AccessDenied << fs << 130;
    QTest::newRow("131 account disabled") << Answers {folderSync(131)} << -1 << Outcome::AccountDisabled << fs << 131;
    QTest::newRow("177 too many devices") << Answers {folderSync(177)} << -1 << Outcome::TooManyDevices << fs << 177;
    // Shares its outcome with a policy the server found unmet, but comes without any Provision
    // having been tried.
    QTest::newRow("145 externally managed") << Answers {folderSync(145)} << -1 << Outcome::PolicyNotMet << fs << 145;
    // 110 and 111 are worth exactly one more try: this row succeeds on the second request, and the
    // next one gives up as Busy after it.
    QTest::newRow("110 once") << Answers {folderSync(110), folderSync()} << -1 << Outcome::Proven << fs + fs << 110;
    QTest::newRow("111 twice") << Answers {folderSync(111), folderSync(111)} << -1 << Outcome::Busy << fs + fs << 111;
    QTest::newRow("another status") << Answers {folderSync(6)} << -1 << Outcome::ServerError << fs << 6;
    QTest::newRow("401") << Answers {http(401, {{"WWW-Authenticate", "Basic realm=\"x\""}})} << -1
                         << Outcome::CredentialsRefused << fs << 0;
    QTest::newRow("403") << Answers {http(403, {}, "<html><body>ActiveSync is not enabled</body></html>")} << -1
                         << Outcome::Forbidden << fs << 0;
    QTest::newRow("456") << Answers {http(456)} << -1 << Outcome::AccountBlocked << fs << 0;
    QTest::newRow("457") << Answers {http(457, {{"X-MS-Credential-Service-Url", "https://pw.example.com/change"}})}
                         << -1 << Outcome::PasswordExpired << fs << 0;
    // Whether a 503 is retried depends on Retry-After: 1 or 0 seconds lead to one more request,
    // while no header or 3600 seconds end as Busy after the first.
    QTest::newRow("503 with Retry-After")
        << Answers {http(503, {{"Retry-After", "1"}, {"X-MS-ASThrottle", "CommandFrequency"}}), folderSync()} << -1
        << Outcome::Proven << fs + fs << 0;
    QTest::newRow("503 twice")
        << Answers {http(503, {{"Retry-After", "0"}}), http(503, {{"Retry-After", "0"}})} << -1 << Outcome::Busy
        << fs + fs << 0;
    QTest::newRow("503 without Retry-After") << Answers {http(503)} << -1 << Outcome::Busy << fs << 0;
    QTest::newRow("503 asking too long") << Answers {http(503, {{"Retry-After", "3600"}})} << -1 << Outcome::Busy
                                         << fs << 0;
    QTest::newRow("500") << Answers {http(500, {}, "Internal error")} << -1 << Outcome::ServerError << fs << 0;
    QTest::newRow("not WBXML") << Answers {http(200, {}, "<html>Welcome</html>")} << -1 << Outcome::BadAnswer << fs
                               << 0;
    QTest::newRow("empty body") << Answers {http(200)} << -1 << Outcome::BadAnswer << fs << 0;
    // The body is well-formed WBXML, yet its root is Provision where FolderSync was asked for. It
    // must count as a bad answer and not as a policy to apply.
    QTest::newRow("the answer to another command")
        << Answers {provision(permissivePolicy())} << -1 << Outcome::BadAnswer << fs << 0;
    // Unlike the row above, the root is the right one and only the status is absent, which gives
    // ServerError and not BadAnswer.
    QTest::newRow("FolderSync without a status")
        << Answers {wbxml(WbxmlNode(QStringLiteral("FolderHierarchy:FolderSync")))} << -1 << Outcome::ServerError
        << fs << -1;
}

void TestVelAccountProof::proof()
{
    QFETCH(Answers, answers);
    QFETCH(int, accept);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, commands);
    QFETCH(int, status);

    // Port 0 lets the system pick a free port, so that tests running side by side don't collide.
    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    Script script(server, answers);
    VelAccountProof proof;
    // Rows such as "110 once" send a request again; a short delay keeps them far inside the ten
    // seconds allowed below.
    proof.setRetryDelayMs(10);
    QSignalSpy finished(&proof, &VelAccountProof::finished);
    if (accept >= 0) {
        // The answer is given from the event loop, after the signal has returned, as a dialog
        // would give it. The proof is the context of both the connection and the timer, so neither
        // can fire once it is destroyed.
        connect(&proof, &VelAccountProof::policyToAccept, &proof,
                [&proof, accept] { QTimer::singleShot(0, &proof, [&proof, accept] { proof.acceptPolicy(accept == 1); }); });
    }
    proof.start(serverAt(server));
    QVERIFY(finished.wait(10000));
    // Compared by hand and not with QCOMPARE so that a failure prints the name of the outcome
    // along with the proof's own detail text.
    QVERIFY2(proof.outcome() == outcome, qPrintable(QStringLiteral("outcome %1 (%2)")
                                                        .arg(QString::fromLatin1(QMetaEnum::fromType<Outcome>().valueToKey(int(proof.outcome()))),
                                                             proof.detail())));
    QCOMPARE(commandsOf(server), commands);
    // Every request counts as a round trip, refused and repeated ones included.
    QCOMPARE(proof.roundTrips(), commands.size());
    QCOMPARE(proof.status(), status);
    // Checked after the other comparisons: a proof that reported its end twice would make its
    // owner handle the result twice.
    QCOMPARE(finished.count(), 1);

    if (outcome == Outcome::Proven) {
        // The number of folders in the default folderSync() answer, with which every proven row
        // ends.
        QCOMPARE(proof.folders().size(), 9);
        QCOMPARE(proof.defaultFolder(VelAccountProof::Inbox).name, QStringLiteral("Inbox"));
        QCOMPARE(proof.defaultFolder(VelAccountProof::Calendar).name, QStringLiteral("Calendar"));
        QCOMPARE(proof.defaultFolder(VelAccountProof::Contacts).name, QStringLiteral("Contacts"));
        // The final key goes with the FolderSync after an acknowledgement.
        const QByteArray key = server.requests.last().headers.value("x-ms-policykey");
        // Holds for rows without a policy too: the header is then absent, its value reads as
        // empty, and policyKey() must be empty as well.
        QCOMPARE(QString::fromLatin1(key), proof.policyKey());
        // Only the full exchange yields a final key. It comes with the answer to the
        // acknowledgement and replaces the temporary 1307199584 that came with the policy.
        if (commands == QStringList {QStringLiteral("FolderSync"), QStringLiteral("Provision"), QStringLiteral("Provision"),
                                     QStringLiteral("FolderSync")})
            QCOMPARE(proof.policyKey(), QStringLiteral("3942919513"));
    }
    // The tag is a plain char pointer; wrapping one side in a QByteArray makes this compare the
    // text and not the addresses.
    if (QTest::currentDataTag() == QByteArray("demanding policy accepted")) {
        // Nothing of it enforced here: acknowledged as partly met.
        QVERIFY(proof.acknowledgedPartly());
        // Index 2 is the acknowledgement: it follows the first FolderSync and the Provision that
        // fetched the policy.
        const std::optional<WbxmlNode> ack = ActiveSyncWbxml::decode(server.requests.at(2).body);
        QVERIFY(ack);
        QCOMPARE(ack->find(QStringLiteral("Provision:Policy"))->childText(QStringLiteral("Provision:Status")),
                 QStringLiteral("2"));
        // The acknowledgement must carry the temporary key from the policy's answer; the final one
        // doesn't exist yet at this point.
        QCOMPARE(ack->find(QStringLiteral("Provision:Policy"))->childText(QStringLiteral("Provision:PolicyKey")),
                 QStringLiteral("1307199584"));
    }
    // The counterpart to the case above: a permissive policy is acknowledged with status 1, fully
    // met, and without asking the user.
    if (QTest::currentDataTag() == QByteArray("449, a permissive policy (Horde)")) {
        QVERIFY(!proof.acknowledgedPartly());
        const std::optional<WbxmlNode> ack = ActiveSyncWbxml::decode(server.requests.at(2).body);
        QCOMPARE(ack->find(QStringLiteral("Provision:Policy"))->childText(QStringLiteral("Provision:Status")),
                 QStringLiteral("1"));
    }
    if (outcome == Outcome::PasswordExpired)
        QCOMPARE(proof.credentialServiceUrl(), QUrl(QStringLiteral("https://pw.example.com/change")));
    // The detail comes from the body of the 403, with the HTML tags removed.
    if (outcome == Outcome::Forbidden)
        QCOMPARE(proof.detail(), QStringLiteral("ActiveSync is not enabled"));
    if (QTest::currentDataTag() == QByteArray("503 with Retry-After"))
        QCOMPARE(proof.throttle(), QByteArray("CommandFrequency"));
}

// What every request carries: the command, user, device id and type in the
// query, the version, WBXML, the sign-in; DeviceInformation in Provision
// from 14.1 on.
void TestVelAccountProof::requestsAsTheProtocolSays()
{
    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    Script script(server, {http(449), provision(permissivePolicy()), acknowledged(), folderSync()});
    VelAccountProof proof;
    QSignalSpy finished(&proof, &VelAccountProof::finished);
    // A short offer with 14.1 at its end: the proof must pick the highest, which is also the
    // version from which DeviceInformation goes along unasked.
    proof.start(serverAt(server, "12.1,14.0,14.1"));
    QVERIFY(finished.wait(10000));
    QCOMPARE(proof.outcome(), Outcome::Proven);
    QCOMPARE(proof.version(), QStringLiteral("14.1"));
    // Covers all four requests, so the two Provisions are held to the same rules as the
    // FolderSyncs.
    for (const ScriptedHttpServer::Request &request : server.requests) {
        QCOMPARE(request.method, QByteArray("POST"));
        // The path is checked in its raw form here, since the encoding itself matters; queryItem()
        // below serves for values without special characters.
        QVERIFY(request.path.startsWith("/Microsoft-Server-ActiveSync?Cmd="));
        // A "+" must not reach PHP's query parser as a space.
        QVERIFY2(request.path.contains("User=john%2Btest%40example.com"), request.path.constData());
        QCOMPARE(queryItem(request, QStringLiteral("DeviceId")), QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUV"));
        QCOMPARE(queryItem(request, QStringLiteral("DeviceType")), QStringLiteral("VelHandset"));
        QCOMPARE(request.headers.value("ms-asprotocolversion"), QByteArray("14.1"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/vnd.ms-sync.wbxml"));
        QCOMPARE(request.headers.value("authorization"), QByteArray("Basic am9objpzZWNyZXQ="));
        QVERIFY(ActiveSyncWbxml::decode(request.body));
    }
    // Index 1 is the first Provision, the one that asks for the policy.
    const std::optional<WbxmlNode> first = ActiveSyncWbxml::decode(server.requests.at(1).body);
    QVERIFY(first->find(QStringLiteral("Settings:DeviceInformation")));
    QCOMPARE(first->find(QStringLiteral("Provision:PolicyType"))->text, QStringLiteral("MS-EAS-Provisioning-WBXML"));
    // No key has been handed out before the first request, so the header must be left out
    // altogether.
    QVERIFY(!server.requests.at(0).headers.contains("x-ms-policykey"));

    // Before 14.1 the device information goes only when demanded (165).
    ScriptedHttpServer older(QHostAddress::LocalHost, 0);
    Script olderScript(older, {http(449), provision({}, QString(), 1, 165), provision(permissivePolicy()),
                               acknowledged(), folderSync()});
    // The same proof object is started a second time, so start() must forget the version, key and
    // outcome of the first run. The spy's wait() looks for a new emission, so the earlier one
    // doesn't satisfy it.
    proof.start(serverAt(older, "12.1,14.0"));
    QVERIFY(finished.wait(10000));
    QCOMPARE(proof.outcome(), Outcome::Proven);
    // Index 1 is the Provision that earns the 165, index 2 the one sent in reply to it: the
    // information must be missing from the first and present in the second.
    QVERIFY(!ActiveSyncWbxml::decode(older.requests.at(1).body)->find(QStringLiteral("Settings:DeviceInformation")));
    QVERIFY(ActiveSyncWbxml::decode(older.requests.at(2).body)->find(QStringLiteral("Settings:DeviceInformation")));
}

void TestVelAccountProof::versionOffered_data()
{
    QTest::addColumn<QByteArray>("offered");
    // Empty keeps the full list from serverAt().
    QTest::addColumn<QByteArray>("commands");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("sent"); // MS-ASProtocolVersion of each request

    QTest::newRow("16.1") << AllVersions << QByteArray() << Answers {folderSync()} << Outcome::Proven
                          << QStringList {QStringLiteral("16.1")};
    QTest::newRow("138, then the next lower") << AllVersions << QByteArray() << Answers {folderSync(138), folderSync()}
                                              << Outcome::Proven
                                              << QStringList {QStringLiteral("16.1"), QStringLiteral("16.0")};
    // Only one step down is tried: after 16.1 and 16.0 the proof gives up, although 14.1 is on
    // offer too.
    QTest::newRow("138 twice") << AllVersions << QByteArray() << Answers {folderSync(138), folderSync(138)}
                               << Outcome::VersionRefused
                               << QStringList {QStringLiteral("16.1"), QStringLiteral("16.0")};
    // 2.5 is on offer but not spoken, so nothing is left below 12.1 and the first refusal is
    // final.
    QTest::newRow("138 with nothing lower") << QByteArray("2.5,12.1") << QByteArray() << Answers {folderSync(138)}
                                            << Outcome::VersionRefused << QStringList {QStringLiteral("12.1")};
    // Ends without any request, as does the next row: what the server offers already rules out
    // success.
    QTest::newRow("none we speak") << QByteArray("2.0,2.5,12.0") << QByteArray() << Answers {} << Outcome::NoCommonVersion
                                   << QStringList();
    QTest::newRow("FolderSync not offered") << AllVersions << QByteArray("Sync,Ping,Provision") << Answers {}
                                            << Outcome::CommandMissing << QStringList();
    // A missing Provision does no harm until a policy is demanded, so the FolderSync is sent first
    // and the 449 decides.
    QTest::newRow("Provision not offered, and demanded")
        << AllVersions << QByteArray("Sync,FolderSync,Ping") << Answers {http(449)} << Outcome::CommandMissing
        << QStringList {QStringLiteral("16.1")};
}

void TestVelAccountProof::versionOffered()
{
    QFETCH(QByteArray, offered);
    QFETCH(QByteArray, commands);
    QFETCH(Answers, answers);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, sent);

    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    Script script(server, answers);
    VelAccountProof proof;
    QSignalSpy finished(&proof, &VelAccountProof::finished);
    VelAccountProof::Server account = serverAt(server, offered);
    if (!commands.isEmpty())
        account.commands = commands;
    proof.start(account);
    // Rows that need no request may finish inside start(). wait() sees only later emissions and
    // would run into its timeout, hence the look at the count first.
    QVERIFY(finished.count() == 1 || finished.wait(10000));
    QCOMPARE(proof.outcome(), outcome);
    QStringList versions;
    for (const ScriptedHttpServer::Request &request : server.requests)
        versions << QString::fromLatin1(request.headers.value("ms-asprotocolversion"));
    QCOMPARE(versions, sent);
    // The proof's own record must agree with what went over the wire.
    QCOMPARE(proof.versionsTried(), sent);
}

void TestVelAccountProof::movedAway_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<Outcome>("outcome");
    // The path the proof holds at the end. A move that is refused leaves it at the last address
    // that was followed.
    QTest::addColumn<QString>("finalPath");
    QTest::addColumn<int>("requests");

    QTest::newRow("moved once") << Answers {http(451, {{"X-MS-Location", "{server}/moved/Microsoft-Server-ActiveSync"}}),
                                            folderSync()}
                                << Outcome::Proven << "/moved/Microsoft-Server-ActiveSync" << 2;
    QTest::newRow("three moves")
        << Answers {http(451, {{"X-MS-Location", "{server}/a"}}), http(451, {{"X-MS-Location", "{server}/b"}}),
                    http(451, {{"X-MS-Location", "{server}/c"}}), folderSync()}
        << Outcome::Proven << "/c" << 4;
    // The first request and three followed moves make four requests; the move to /d is refused, so
    // the path stays at /c.
    QTest::newRow("a fourth move")
        << Answers {http(451, {{"X-MS-Location", "{server}/a"}}), http(451, {{"X-MS-Location", "{server}/b"}}),
                    http(451, {{"X-MS-Location", "{server}/c"}}), http(451, {{"X-MS-Location", "{server}/d"}})}
        << Outcome::MoveLoop << "/c" << 4;
    // The second move leads back to the starting address. It is refused well before the limit of
    // three, after two requests.
    QTest::newRow("in a circle")
        << Answers {http(451, {{"X-MS-Location", "{server}/a"}}),
                    http(451, {{"X-MS-Location", "{server}/Microsoft-Server-ActiveSync"}})}
        << Outcome::MoveLoop << "/a" << 2;
    QTest::newRow("no new address") << Answers {http(451)} << Outcome::MovedNoLocation
                                    << "/Microsoft-Server-ActiveSync" << 1;
    QTest::newRow("another domain")
        << Answers {http(451, {{"X-MS-Location", "https://mail.elsewhere.test/Microsoft-Server-ActiveSync"}})}
        << Outcome::MovedElsewhere << "/Microsoft-Server-ActiveSync" << 1;
    // The header is there but unusable, so this counts as MovedElsewhere and not as
    // MovedNoLocation.
    QTest::newRow("not a URL") << Answers {http(451, {{"X-MS-Location", "::::"}})} << Outcome::MovedElsewhere
                               << "/Microsoft-Server-ActiveSync" << 1;
}

// A 451 names the mailbox's new server: followed at most three times, never
// in a circle, and only where the password may go.
void TestVelAccountProof::movedAway()
{
    QFETCH(Answers, answers);
    QFETCH(Outcome, outcome);
    QFETCH(QString, finalPath);
    QFETCH(int, requests);

    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    Script script(server, answers);
    VelAccountProof proof;
    QSignalSpy finished(&proof, &VelAccountProof::finished);
    proof.start(serverAt(server));
    QVERIFY(finished.wait(10000));
    QCOMPARE(proof.outcome(), outcome);
    QCOMPARE(proof.url().path(), finalPath);
    QCOMPARE(server.requests.size(), requests);
}

void TestVelAccountProof::hugeAnswer()
{
    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    Answer huge = folderSync();
    // The body starts as a good FolderSync answer and is then padded past the limit, so it is the
    // size that has to stop it.
    huge.body += QByteArray(VelAccountProof::MaxAnswerBytes + 1, char(0x05));
    Script script(server, {huge});
    VelAccountProof proof;
    QSignalSpy finished(&proof, &VelAccountProof::finished);
    proof.start(serverAt(server));
    // Allows more time than the other tests because of the amount of data to transfer.
    QVERIFY(finished.wait(20000));
    QCOMPARE(proof.outcome(), Outcome::BadAnswer);
    // BadAnswer also covers bodies that can't be decoded; the text proves that the size limit was
    // the reason.
    QVERIFY2(proof.detail().contains(QStringLiteral("larger than")), qPrintable(proof.detail()));
}

void TestVelAccountProof::noAnswer()
{
    ScriptedHttpServer server(QHostAddress::LocalHost, 0);
    Answer stall;
    stall.stall = true;
    Script script(server, {stall});
    VelAccountProof proof;
    // Far below the ten seconds of the wait, so that the proof's own timeout ends the test.
    proof.setTimeoutMs(200);
    QSignalSpy finished(&proof, &VelAccountProof::finished);
    proof.start(serverAt(server));
    QVERIFY(finished.wait(10000));
    QCOMPARE(proof.outcome(), Outcome::NoResponse);
    QCOMPARE(finished.count(), 1);
}

void TestVelAccountProof::certificateTrust_data()
{
    QTest::addColumn<bool>("bearer");
    QTest::addColumn<bool>("setUpAhead"); // trusted ahead, not only by the user's answer
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("password, the user's exception") << false << false << Outcome::Proven;
    QTest::newRow("token, the user's exception") << true << false << Outcome::TlsFailed;
    QTest::newRow("token, trusted ahead") << true << true << Outcome::Proven;
}

// Nobody is asked about a certificate here: the check before asked. A token
// goes only where the certificate was trusted ahead, never on an exception
// the user made.
void TestVelAccountProof::certificateTrust()
{
    QFETCH(bool, bearer);
    QFETCH(bool, setUpAhead);
    QFETCH(Outcome, outcome);

    // A self-signed certificate raises the TLS errors that bring the trust object into play.
    ScriptedHttpServer server(QHostAddress::LocalHost, 0, TestData::tls(QStringLiteral("selfsigned.pem")),
                              TestData::tls(QStringLiteral("selfsigned.key")));
    server.answer("POST", folderSync());
    // The callback says yes to any error, standing for a user who made an exception; setUpAhead
    // alone tells the two token rows apart. The trust is declared before the proof, which holds a
    // pointer to it and is destroyed first.
    TestTrust trust([](const QList<QSslError> &) { return true; }, setUpAhead);
    VelAccountProof proof;
    proof.setTrust(&trust);
    QSignalSpy finished(&proof, &VelAccountProof::finished);
    VelAccountProof::Server account = serverAt(server);
    account.url.setScheme(QStringLiteral("https"));
    // The flag goes with the header set below: the proof is told that a token is in use, and the
    // rows with and without it differ in how far a user's exception reaches.
    account.bearer = bearer;
    account.authorization = bearer ? QByteArray("Bearer token-1") : account.authorization;
    proof.start(account);
    QVERIFY(finished.wait(10000));
    QCOMPARE(proof.outcome(), outcome);
    // Refused before anything was sent: the token never left.
    if (outcome == Outcome::TlsFailed)
        QVERIFY(server.requests.isEmpty());
}

// Sockets and timers need an event loop but no display, so a core application is enough. The moc
// include below is needed because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestVelAccountProof)
#include "tst_velaccountproof.moc"
