// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELTRUST_H
#define VELTRUST_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QSslError>
#include <QUrl>

#include <functional>

class QObject;
class QSslConfiguration;

// What the engines that talk to servers ask about certificates. The pages'
// answer is the certificate manager, which asks the user; a run without a
// screen brings its own.
class VelTrust
{
public:
    virtual ~VelTrust() = default;

    // Whether every certificate of `errors`, met at `url`, is trusted
    // already: the request goes on without asking anyone.
    virtual bool trusts(const QUrl &url, const QList<QSslError> &errors) = 0;
    // Whether they are trusted enough for a bearer token, which opens the
    // mailbox to whoever holds it: only by a trust set up ahead (a
    // fingerprint named on the command line), never by an answer the user
    // gave in a question. None by default.
    virtual bool trustsForToken(const QUrl &url, const QList<QSslError> &errors)
    {
        Q_UNUSED(url)
        Q_UNUSED(errors)
        return false;
    }
    // Asks about the certificates of `errors` not trusted yet; true when all
    // are accepted. The question may run an event loop of its own: see
    // whenNotAsking().
    virtual bool confirm(const QList<QSslError> &errors) = 0;
    // Runs `work` at once when no question is open, else once the last one
    // was answered and its caller returned; dropped when `context` is gone.
    virtual void whenNotAsking(QObject *context, std::function<void()> work) = 0;
    // Puts the client certificate `identifier` and its key into `configuration`.
    virtual void applyClientCertificate(QSslConfiguration &configuration, const QByteArray &identifier) = 0;
    // Whether the user let the password go to `host` over plain HTTP, for
    // the rest of the process; allowPlainHttp() records that consent. None
    // by default.
    virtual bool allowsPlainHttp(const QString &host)
    {
        Q_UNUSED(host)
        return false;
    }
    virtual void allowPlainHttp(const QString &host) { Q_UNUSED(host) }

    // Trusts nothing that is not trusted already and asks no one: the
    // engines' trust until their owner hands them one.
    static VelTrust *none();
};

#endif
