// SPDX-License-Identifier: LGPL-2.1-or-later
#include "checkreport.h"

#include "checklog.h"
#include "checkoptions.h"
#include "checktrust.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace VelCheckCommand {

// Prints the result of a check in one of two forms: one JSON document with --json, otherwise lines
// of text in the order the check went, from certificates to verdict. An empty object marks a stage
// that gave nothing: it becomes null in the document and is skipped in the text. The text form
// uses neither `cause` nor the events of `log`. Nothing is decided here; the exit status is just a
// value in the document, and returning it is left to the caller.
void report(const CheckOptions &options, const Verdict &verdict, const QString &cause, const QJsonObject &found,
            const QJsonObject &answer, const QJsonObject &proof, const CheckTrust &trust, const CheckLog &log)
{
    if (options.json) {
        QJsonObject document {{QStringLiteral("email"), options.email},
                              {QStringLiteral("events"), log.events()},
                              {QStringLiteral("certificates"), trust.seen()},
                              {QStringLiteral("verdict"), verdict.text},
                              {QStringLiteral("exit_status"), verdict.status}};
        // A default QJsonValue is null, so the key stays in the document even when there is
        // nothing to tell. A check that failed at OPTIONS gives "proof": null, and a script finds
        // the same nine keys each time.
        document[QStringLiteral("cause")] = cause.isEmpty() ? QJsonValue() : QJsonValue(cause);
        document[QStringLiteral("settings")] = found.isEmpty() ? QJsonValue() : QJsonValue(found);
        document[QStringLiteral("options")] = answer.isEmpty() ? QJsonValue() : QJsonValue(answer);
        document[QStringLiteral("proof")] = proof.isEmpty() ? QJsonValue() : QJsonValue(proof);
        out() << QJsonDocument(document).toJson(QJsonDocument::Indented);
        out().flush();
        return;
    }
    const QJsonArray certificates = trust.seen();
    for (const QJsonValue &value : certificates) {
        const QJsonObject c = value.toObject();
        out() << "Certificate " << (c.value(QStringLiteral("accepted")).toBool() ? "accepted" : "NOT trusted")
              << " for " << c.value(QStringLiteral("url")).toString() << '\n'
              << "  subject: " << c.value(QStringLiteral("subject")).toString() << '\n'
              << "  issuer:  " << c.value(QStringLiteral("issuer")).toString() << '\n'
              << "  valid:   " << c.value(QStringLiteral("valid_from")).toString() << " to "
              << c.value(QStringLiteral("valid_to")).toString() << '\n'
              << "  SHA-256: " << c.value(QStringLiteral("sha256")).toString() << '\n';
        // One certificate can carry several errors, say self-signed and wrong host name, which
        // then print as two lines below it.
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
    if (!proof.isEmpty()) {
        // Tells a folder that is null in the proof (none, without quotes) from one with a name (in
        // quotes). A key that is absent is undefined rather than null in Qt, so it would print as
        // "" and not as none.
        const auto name = [&proof](const char *key) {
            const QJsonValue value = proof.value(QLatin1String(key));
            return value.isNull() ? QStringLiteral("none") : QLatin1Char('"') + value.toString() + QLatin1Char('"');
        };
        out() << "Proof: " << proof.value(QStringLiteral("outcome")).toString() << ", version "
              << proof.value(QStringLiteral("version")).toString() << ", device "
              << proof.value(QStringLiteral("device_id")).toString() << ", "
              << proof.value(QStringLiteral("round_trips")).toInt() << " round trips";
        // Folder count and names print for the outcome "Proven" alone; with another outcome the
        // line ends after the round trips.
        if (proof.value(QStringLiteral("outcome")).toString() == QLatin1String("Proven")) {
            out() << ", " << proof.value(QStringLiteral("folders")).toArray().size() << " folders (inbox "
                  << name("inbox") << ", calendar " << name("calendar") << ", contacts " << name("contacts") << ")";
        }
        out() << '\n';
        // Outside the test above, because a policy can be what stopped the proof, and then the
        // user needs to see its demands.
        for (const QJsonValue &demand : proof.value(QStringLiteral("policy_demands")).toArray())
            out() << "  policy demands " << demand.toString() << '\n';
    }
    out() << "Verdict: " << verdict.text << '\n';
    out().flush();
}

} // namespace VelCheckCommand
