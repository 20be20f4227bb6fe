// SPDX-License-Identifier: LGPL-2.1-or-later
#include "checkproof.h"

#include "checklog.h"
#include "checktrust.h"

#include <deviceidentity.h>

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QMetaEnum>
#include <QTimer>

namespace VelCheckCommand {

namespace {

// Proves an account by running a VelAccountProof to its end and reporting it twice, as JSON fields
// and as a Verdict. proveAccount connects the proof to the log and to a local event loop, starts
// it, waits, and then reads the finished object; verdictOf sorts the same object into an exit
// verdict with one sentence. checkDeviceId stands apart: it derives a device id that repeats for
// an address on one machine. The JSON is filled for failures as well as for success.
QString outcomeName(VelAccountProof::Outcome outcome)
{
    // The enumerator's own name, which also goes into the JSON as "outcome": renaming one changes
    // the output. A value without a name gives an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<VelAccountProof::Outcome>().valueToKey(int(outcome)));
}

// What the proof's end means for the command line, in one sentence.
Verdict verdictOf(const VelAccountProof &proof)
{
    using Outcome = VelAccountProof::Outcome;
    const QString host = proof.url().host();
    // The command's status is preferred, as it says more than HTTP: status 126 with HTTP 200 gives
    // " (status 126)", no status with HTTP 403 gives " (HTTP 403)", and a bare 200 or no answer
    // adds nothing.
    const QString codes = proof.status() > 0 ? QStringLiteral(" (status %1)").arg(proof.status())
        : proof.httpStatus() && proof.httpStatus() != 200 ? QStringLiteral(" (HTTP %1)").arg(proof.httpStatus())
                                                           : QString();
    switch (proof.outcome()) {
    case Outcome::Proven:
        return {Confirmed, QStringLiteral("%1 accepted the account: FolderSync listed %2 folders at version %3")
                               .arg(host)
                               .arg(proof.folders().size())
                               .arg(proof.version())};
    case Outcome::PolicyToAccept:
        // "Listed above" relies on the demands being printed before this text; proveAccount hands
        // them over as "policy_demands".
        return {PolicyNotAccepted, QStringLiteral("%1 demands a security policy that asks something of the device "
                                                  "(listed above); accept it with --accept-policy")
                                       .arg(host)};
    case Outcome::CredentialsRefused:
    case Outcome::TokenRefused:
        // The wording takes it that an earlier request has already confirmed the credentials.
        return {CredentialsRefused, QStringLiteral("%1 confirmed the credentials, then refused them at FolderSync%2")
                                        .arg(host, codes)};
    case Outcome::NoResponse:
    case Outcome::NetworkError:
    case Outcome::TlsFailed:
        return {NetworkFailure, QStringLiteral("%1 did not answer the account's first commands: %2")
                                    .arg(host, proof.detail())};
    // Every other outcome counts as a refusal of the account, so a new enumerator ends up as
    // AccountRefused unless it gets a case.
    default:
        break;
    }
    QString text = QStringLiteral("%1 refused the account at its first commands: %2%3")
                       .arg(host, outcomeName(proof.outcome()), codes);
    if (!proof.detail().isEmpty())
        text += QStringLiteral(": ") + proof.detail();
    if (proof.credentialServiceUrl().isValid())
        text += QStringLiteral("; change the password at ") + proof.credentialServiceUrl().toString();
    return {AccountRefused, text};
}

QJsonObject folderJson(const VelAccountProof::Folder &folder)
{
    return {{QStringLiteral("name"), folder.name},
            {QStringLiteral("server_id"), folder.serverId},
            {QStringLiteral("type"), folder.type}};
}

} // namespace

QString checkDeviceId(const QString &email)
{
    QFile machine(QStringLiteral("/etc/machine-id"));
    const QByteArray machineId = machine.open(QIODevice::ReadOnly) ? machine.readAll().trimmed() : QByteArray();
    // A missing, unreadable or empty file leaves nothing to tie the id to the machine, so the
    // digest is not used.
    if (machineId.isEmpty())
        return DeviceIdentity::newDeviceId();
    const QByteArray digest = QCryptographicHash::hash(machineId + '\n' + email.toLower().toUtf8(),
                                                       QCryptographicHash::Sha256);
    // SHA-256 makes 64 hexadecimal digits; the first 32 are kept, which is 128 bits.
    return QString::fromLatin1(digest.toHex().toUpper().left(32));
}

Verdict proveAccount(const VelAccountProof::Server &server, bool acceptPolicy, CheckTrust &trust, CheckLog &log,
                     QJsonObject *result)
{
    VelAccountProof proof;
    proof.setTrust(&trust);
    QEventLoop loop;
    bool ended = false;
    // The connections are made before start(), which may already send and even finish. The lambdas
    // hold references to this function's locals, which is sound because it does not return until
    // the proof has ended.
    QObject::connect(&proof, &VelAccountProof::requestSent, &proof,
                     [&](const QString &command, const QUrl &url) { log.sent(QStringLiteral("POST ") + command, url); });
    QObject::connect(&proof, &VelAccountProof::requestEnded, &proof,
                     [&](const QString &command, const QUrl &url, int error, int status) {
                         log.ended(QStringLiteral("POST ") + command, url, error, status);
                     });
    if (acceptPolicy) {
        QObject::connect(&proof, &VelAccountProof::policyToAccept, &proof, [&proof] {
            // Answered from the event loop and not inside the signal, so the proof has finished
            // emitting before it is called again. With the proof as context, the call is dropped
            // if the proof is gone by then.
            QTimer::singleShot(0, &proof, [&proof] { proof.acceptPolicy(true); });
        });
    }
    QObject::connect(&proof, &VelAccountProof::finished, &loop, [&] {
        // Remembers an end that comes inside start(): quit() has no effect on a loop not yet
        // running, and exec() would then wait for a signal already past.
        ended = true;
        loop.quit();
    });
    proof.start(server); // may end inside
    if (!ended)
        loop.exec();

    (*result)[QStringLiteral("outcome")] = outcomeName(proof.outcome());
    (*result)[QStringLiteral("version")] = proof.version();
    (*result)[QStringLiteral("versions_tried")] = QJsonArray::fromStringList(proof.versionsTried());
    (*result)[QStringLiteral("device_id")] = server.deviceId;
    (*result)[QStringLiteral("device_type")] = server.deviceType;
    (*result)[QStringLiteral("round_trips")] = proof.roundTrips();
    (*result)[QStringLiteral("http_status")] = proof.httpStatus();
    (*result)[QStringLiteral("status")] = proof.status();
    (*result)[QStringLiteral("detail")] = proof.detail();
    (*result)[QStringLiteral("url")] = proof.url().toString();
    QJsonArray demands;
    for (const EasPolicy::Requirement &requirement : proof.policy().demands())
        demands << QStringLiteral("%1=%2").arg(requirement.name, requirement.value);
    (*result)[QStringLiteral("policy_demands")] = demands;
    (*result)[QStringLiteral("policy_acknowledged_partly")] = proof.acknowledgedPartly();
    QJsonArray folders;
    for (const VelAccountProof::Folder &folder : proof.folders())
        folders << folderJson(folder);
    (*result)[QStringLiteral("folders")] = folders;
    // The casts give the three pairs one type, which the braced list needs.
    for (const auto &[key, type] : {std::pair {"inbox", int(VelAccountProof::Inbox)},
                                    std::pair {"calendar", int(VelAccountProof::Calendar)},
                                    std::pair {"contacts", int(VelAccountProof::Contacts)}}) {
        // A folder without a server id means the account has none of this kind. The key is then
        // written as null rather than left out, so readers can count on finding it.
        const VelAccountProof::Folder folder = proof.defaultFolder(type);
        (*result)[QLatin1String(key)] = folder.serverId.isEmpty() ? QJsonValue() : QJsonValue(folder.name);
    }
    return verdictOf(proof);
}

} // namespace VelCheckCommand
