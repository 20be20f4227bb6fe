// SPDX-License-Identifier: LGPL-2.1-or-later
#include "checktrust.h"

#include <velcertmanager.h>

#include <QHash>
#include <QJsonObject>
#include <QSslCertificate>

namespace VelCheckCommand {

// Accepts the errors of a server certificate when its SHA-256 digest equals the one the user
// named, and records what it met. The constructor brings that fingerprint to the form trusts()
// computes, so "AB:0C" is kept as "ab0c". Each trusts() call adds one entry per certificate to
// m_seen, and the host to m_refusedHosts when a certificate was refused, which later helps to
// explain a failed connection.
CheckTrust::CheckTrust(const QString &accepted)
    : m_accepted(accepted.toLower().remove(QLatin1Char(':')))
{
}

bool CheckTrust::trusts(const QUrl &url, const QList<QSslError> &errors)
{
    QList<QSslError> ignore;
    QHash<QString, QJsonObject> byCertificate;
    QStringList order;
    for (const QSslError &error : errors) {
        const QSslCertificate certificate = error.certificate();
        const QString digest = QString::fromLatin1(VelUtils::CertManager::digestOf(certificate).toHex());
        // Several errors can name one certificate: the first makes the entry, later ones add to
        // its list. `order` keeps the sequence, which QHash does not.
        if (!byCertificate.contains(digest)) {
            order << digest;
            QJsonObject entry;
            entry[QStringLiteral("url")] = url.toString();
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
            m_refusedHosts.insert(url.host());
    }
    for (const QString &digest : qAsConst(order))
        m_seen.append(byCertificate.value(digest));
    // All errors must belong to the named certificate: two out of three gives false, and so does
    // an empty list.
    return !errors.isEmpty() && ignore.size() == errors.size();
}

void CheckTrust::applyClientCertificate(QSslConfiguration &configuration, const QByteArray &identifier)
{
    VelUtils::CertManager::instance()->applyClientCertificate(configuration, identifier);
}

} // namespace VelCheckCommand
