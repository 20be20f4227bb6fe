// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef TESTDATA_H
#define TESTDATA_H

#include <QFile>
#include <QSslCertificate>
#include <QString>

// The checked-in files under tests/data.
namespace TestData {

inline QString path(const QString &name)
{
    return QStringLiteral(TEST_DATA "/") + name;
}

// Certificates and keys of the TLS tests.
inline QString tls(const QString &name)
{
    return path(QStringLiteral("tls/") + name);
}

inline QSslCertificate certificate(const QString &name)
{
    QFile file(tls(name));
    file.open(QIODevice::ReadOnly);
    return QSslCertificate(file.readAll(), QSsl::Pem);
}

} // namespace TestData

#endif
