// SPDX-License-Identifier: LGPL-2.1-or-later
#include "signondtools.h"

#include <SignOn/AuthService>
#include <SignOn/Identity>
#include <SignOn/IdentityInfo>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Asks the bus daemon which process owns signond's name, which does not start the service; an
// error reply, as when nobody owns the name, becomes 0.
qint64 SignondTools::signondPid()
{
    const auto reply = QDBusConnection::sessionBus().interface()->servicePid(
        QStringLiteral("com.google.code.AccountsSSO.SingleSignOn"));
    return reply.isValid() ? qint64(reply.value()) : 0;
}

bool SignondTools::secretMatches(quint32 id, const QString &secret)
{
    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::existingIdentity(id));
    if (!identity)
        return false;
    // Both spies are attached before the request goes out, and the wait below ends at whichever
    // signal comes first, so an error does not cost the full 10 s.
    QSignalSpy verified(identity.get(), &SignOn::Identity::secretVerified);
    QSignalSpy error(identity.get(), &SignOn::Identity::error);
    identity->verifySecret(secret);
    if (!QTest::qWaitFor([&] { return !verified.isEmpty() || !error.isEmpty(); }, 10000))
        return false;
    // The signal also comes for a wrong secret, with the verdict as its first argument. A false
    // result can thus mean a mismatch, an error or no answer in time.
    return !verified.isEmpty() && verified.first().first().toBool();
}

QList<SignOn::IdentityInfo> SignondTools::identities()
{
    SignOn::AuthService service;
    QList<SignOn::IdentityInfo> found;
    bool answered = false;
    QObject::connect(&service, &SignOn::AuthService::identities, [&](const QList<SignOn::IdentityInfo> &list) {
        found = list;
        answered = true;
    });
    // An error ends the wait too but leaves the list empty, so the caller cannot tell it from a
    // signond without identities.
    QObject::connect(&service, &SignOn::AuthService::error, [&answered] { answered = true; });
    service.queryIdentities();
    if (!QTest::qWaitFor([&answered] { return answered; }, 10000))
        return {};
    return found;
}

bool SignondTools::identityExists(quint32 id)
{
    std::unique_ptr<SignOn::Identity> identity(SignOn::Identity::existingIdentity(id));
    if (!identity)
        return false;
    QSignalSpy info(identity.get(), &SignOn::Identity::info);
    QSignalSpy error(identity.get(), &SignOn::Identity::error);
    identity->queryInfo();
    return QTest::qWaitFor([&] { return !info.isEmpty() || !error.isEmpty(); }, 10000) && !info.isEmpty();
}

QByteArray SignondTools::databaseBytes()
{
    const QDir dir(qEnvironmentVariable("ACCOUNTS"));
    QStringList files;
    // Takes the files beside the database as well, so content still in a journal is included.
    for (const QString &name : dir.entryList(QDir::Files))
        files << dir.filePath(name);
    QProcess cat;
    cat.start(QStringLiteral("cat"), files);
    // Before the program ends, a read would return only the bytes that had arrived so far.
    cat.waitForFinished();
    return cat.readAllStandardOutput();
}
