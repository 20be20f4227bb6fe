// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CHECKTRUST_H
#define CHECKTRUST_H

#include <veltrust.h>

#include <QJsonArray>
#include <QSet>
#include <QString>

namespace VelCheckCommand {

// Decides about untrusted server certificates without a screen: refused and
// reported, unless the user named exactly that certificate. Client
// certificates come from the certificate manager, as in the pages.
class CheckTrust : public VelTrust
{
public:
    // `accepted`: the SHA-256 fingerprint named on the command line, colons allowed.
    explicit CheckTrust(const QString &accepted);

    bool trusts(const QUrl &url, const QList<QSslError> &errors) override;
    bool confirm(const QList<QSslError> &) override { return false; } // no one to ask
    // The fingerprint was named ahead, not answered in a question.
    bool trustsForToken(const QUrl &url, const QList<QSslError> &errors) override { return trusts(url, errors); }
    void whenNotAsking(QObject *, std::function<void()> work) override { work(); }
    void applyClientCertificate(QSslConfiguration &configuration, const QByteArray &identifier) override;
    // What --allow-plain let through, for the rest of the run.
    bool allowsPlainHttp(const QString &host) override { return m_plainHttpHosts.contains(host.toLower()); }
    void allowPlainHttp(const QString &host) override { m_plainHttpHosts.insert(host.toLower()); }

    // Every certificate met, once per meeting, for the report.
    QJsonArray seen() const { return m_seen; }
    bool refused(const QString &host) const { return m_refusedHosts.contains(host); }

private:
    QString m_accepted;
    QJsonArray m_seen;
    QSet<QString> m_refusedHosts; // whose certificate was refused
    QSet<QString> m_plainHttpHosts;
};

} // namespace VelCheckCommand

#endif
