// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velcheckcommand.h"

#include "checklog.h"
#include "checkoauth.h"
#include "checkoptions.h"
#include "checkproof.h"
#include "checkreport.h"
#include "checktrust.h"

#include <autodiscoverprotocol.h>
#include <deviceidentity.h>
#include <velcredentialscheck.h>
#include <veldiscoverengine.h>
#include <velnetwork.h>
#include <velsigninmethod.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonObject>
#include <QLoggingCategory>

namespace VelCheckCommand {

namespace {

// What one discovery run ended with, read by run() afterwards. The server itself is not kept here,
// since the engine writes it into the settings record; this holds the result code, the method that
// found the server and the cause of a failure.
struct Discovery
{
    // Anything but 0 counts as a failure in run(). Starting at -1 means that a run which ends
    // without reporting a result is not mistaken for a server found.
    int result = -1;
    VelDiscoverEngine::Method foundBy = VelDiscoverEngine::Method::None;
    VelDiscoverEngine::Cause cause = VelDiscoverEngine::Cause::None;
};

// Finds the server into `settings`, as the automatic set-up does; result 0 when it did.
Discovery discover(const CheckOptions &options, VelUtils::Settings &settings, CheckTrust &trust, CheckLog &log)
{
    // The engine works on the caller's record through this pointer, so the record has to outlive
    // it. It does: the engine is local and gone when discover() returns.
    VelDiscoverEngine engine(&settings);
    // A server that wants a token is found without the password too.
    engine.setAutodiscoverV2(!options.clientId.isEmpty(), options.hostedServer);
    // A likely host is taken only with a certificate trusted already, or the
    // one named on the command line.
    engine.setTrust(&trust);
    engine.setNetworkState(VelUtils::Network::instance());
    // No one to ask: a hand-over to another domain is reported, not followed.
    QObject::connect(&engine, &VelDiscoverEngine::redirectConfirmationNeeded, &engine,
                     [&](int question, const QString &host) {
                         // The question is answered inside the signal, with a no, so the engine is
                         // not left waiting for an answer that nobody would give.
                         log.notFollowed(host);
                         engine.answerRedirect(question, false);
                     });
    QObject::connect(&engine, &VelDiscoverEngine::requestSent, &engine,
                     [&](const QByteArray &method, const QUrl &url) { log.sent(QString::fromLatin1(method), url); });
    QObject::connect(&engine, &VelDiscoverEngine::replyDone, &engine,
                     [&](const QByteArray &method, const QUrl &url, int status, int error, const QUrl &redirect) {
                         // Mind the order: the signal brings the HTTP status before the error,
                         // while ended() is given the error first, as in checkServer(). Both are
                         // plain ints here, so the compiler would not notice them swapped.
                         log.ended(QString::fromLatin1(method), url, error, status, redirect);
                     });
    QObject::connect(&engine, &VelDiscoverEngine::srvLookupDone, &engine, [&](const QString &name,
                                                                             const QStringList &targets,
                                                                             const QString &error) {
        log.srvLookedUp(name, targets, error);
    });
    Discovery discovery;
    QEventLoop loop;
    // Connected before start(), because the engine may finish inside that call. The result is
    // stored before the loop is told to quit, so it is in place when exec() returns.
    QObject::connect(&engine, &VelDiscoverEngine::finished, &loop, [&](int finished) {
        discovery.result = finished;
        loop.quit();
    });
    engine.start(); // the address was checked before
    // quit() on a loop that is not running yet has no lasting effect. If start() has already
    // finished the work, entering the loop now would wait for a signal that has come and gone.
    if (engine.isRunning())
        loop.exec();
    // Read once the engine has stopped, on both ways here: finished inside start(), or waited for
    // in the loop.
    discovery.foundBy = engine.foundBy();
    discovery.cause = engine.cause();
    return discovery;
}

// Turns the engine's cause into an exit status and a sentence telling the user what to try next.
// `domain` and `log` serve one case each: the domain is named when it does not exist, and the log
// tells a plain timeout from other connection failures.
Verdict discoveryFailed(VelDiscoverEngine::Cause cause, const QString &domain, const CheckLog &log)
{
    using Cause = VelDiscoverEngine::Cause;
    switch (cause) {
    case Cause::CredentialsRefused:
        return {CredentialsRefused, QStringLiteral("the Autodiscover server refused the user name or password (HTTP "
                                                   "401): check both, and the user name's form (the address, or "
                                                   "--domain with the user name)")};
    case Cause::UnsupportedSignIn:
        return {UnsupportedSignIn, QStringLiteral("the server demands a sign-in other than user name and password "
                                                  "(for Microsoft 365, its modern sign-in), which this account type "
                                                  "cannot use yet")};
    // The sentence says "above" because the report prints the certificates met ahead of the
    // verdict; the two have to stay in that order.
    case Cause::CertificateRefused:
        return {NetworkFailure, QStringLiteral("a server's certificate is not trusted: check its SHA-256 fingerprint "
                                               "above and, if it is your server's, pass --accept-fingerprint")};
    case Cause::NoConnection:
        // One cause covers silence and broken connections alike, so the log decides. When every
        // attempt timed out the waiting time is named: a timeout of 15000 ms, for example, would
        // give 2 * 15000 / 1000 = 30 s.
        if (log.allTimedOut())
            return {NetworkFailure, QStringLiteral("no candidate answered within %1 s")
                                        .arg(2 * VelDiscoverEngine::DefaultTimeoutMs / 1000)};
        return {NetworkFailure, QStringLiteral("the connection to an Autodiscover server was reset or had no answer: "
                                               "check the network, or give the server with --server")};
    case Cause::DomainNotFound:
        return {ServerNotFound, QStringLiteral("the domain %1 does not exist: none of its names resolves; check the "
                                               "address")
                                    .arg(domain)};
    // Both leave the switch for the general sentence below. They are listed instead of using a
    // default, so that a compiler checking switches over enums can point out a cause added later
    // without a sentence.
    case Cause::NotFound:
    case Cause::None:
        break;
    }
    return {ServerNotFound, QStringLiteral("Autodiscover found no ActiveSync server for this address, nor did asking "
                                           "its likely hosts: give the server with --server")};
}

// What the OPTIONS check's answer means for the user.
Verdict verdictOf(const VelCredentialsCheck &probe, const CheckTrust &trust)
{
    // The host of the URL the probe reports, used in the sentences and, at the end, to ask `trust`
    // about its certificate.
    const QString where = probe.url().host();
    using Outcome = VelCredentialsCheck::Outcome;
    switch (probe.outcome()) {
    case Outcome::Confirmed:
        return {Confirmed, QStringLiteral("the server speaks ActiveSync (versions %1) and accepted the user name and "
                                          "password")
                               .arg(QString::fromLatin1(probe.protocolVersions()))};
    case Outcome::CredentialsRefused:
        return {CredentialsRefused, QStringLiteral("the server refused the user name or password")};
    // This outcome and the next share the status UnsupportedSignIn, which is what makes run() go
    // on to checkWithToken(). Giving either another status would cut it off from the token
    // sign-in.
    case Outcome::OAuthRequired:
        return {UnsupportedSignIn, QStringLiteral("%1 signs in with OAuth 2.0 tokens only (it offers: %2)")
                                       .arg(where, QString::fromLatin1(probe.authenticate()))};
    // A server may refuse without saying what it accepts; the words "no challenge" then stand in
    // the brackets, which would be empty otherwise.
    case Outcome::UnsupportedSignIn:
        return {UnsupportedSignIn,
                QStringLiteral("%1 demands a sign-in other than user name and password (it offers: %2), which this "
                               "account type cannot use yet")
                    .arg(where, QString::fromLatin1(probe.authenticate().isEmpty() ? QByteArray("no challenge")
                                                                                    : probe.authenticate()))};
    case Outcome::TokenRefused:
        return {CredentialsRefused, QStringLiteral("%1 refused the OAuth token it was just given").arg(where)};
    // The server's own words are added only when there are some. Host and text are filled in by
    // one arg() call, which works in a single pass, so a sequence such as %1 in the server's text
    // stays as it came.
    case Outcome::Forbidden:
        return {CredentialsRefused,
                QStringLiteral("%1 let the user sign in but refuses this device ActiveSync (HTTP 403): it may not be "
                               "enabled for the mailbox, or the device is blocked%2")
                    .arg(where, probe.serverText().isEmpty() ? QString()
                                                             : QStringLiteral("; the server says: ") + probe.serverText())};
    case Outcome::TokenNotSent:
        return {NetworkFailure, QStringLiteral("the OAuth token was not sent: %1").arg(probe.tokenNotSentReason())};
    case Outcome::NotActiveSync:
        return {ServerNotFound,
                QStringLiteral("%1 answered but is not an ActiveSync server (no MS-ASProtocolVersions header)").arg(where)};
    case Outcome::HostNotFound:
        return {ServerNotFound, QStringLiteral("the host name %1 was not found").arg(where)};
    case Outcome::Redirected:
        return {ServerNotFound, QStringLiteral("%1 redirects to %2: the password is not sent there; check the server "
                                               "address")
                                    .arg(where, probe.redirect().toString())};
    case Outcome::HttpError:
        return {ServerNotFound,
                QStringLiteral("%1 answered HTTP %2: check the server address").arg(where).arg(probe.httpStatus())};
    case Outcome::NoResponse:
        return {NetworkFailure, QStringLiteral("%1 did not answer within %2 s")
                                    .arg(where)
                                    .arg(2 * VelCredentialsCheck::DefaultTimeoutMs / 1000)};
    case Outcome::TlsFailed:
        return {NetworkFailure, QStringLiteral("the TLS connection to %1 failed: its certificate is not trusted (check "
                                               "the fingerprint above, then --accept-fingerprint) or TLS could not be "
                                               "agreed")
                                    .arg(where)};
    case Outcome::PlainHttpRefused:
        return {NetworkFailure, QStringLiteral("the server found, %1, takes the password over plain HTTP, where anyone "
                                               "on the way can read it: not sent (pass --allow-plain to send it anyway)")
                                    .arg(where)};
    // These two have no sentence of their own yet: a refused certificate is looked for first,
    // below, and only without one is the network error named.
    case Outcome::NetworkError:
    case Outcome::Offline:
        break;
    }
    // A connection dropped over its certificate can end up here as a general network error. Asking
    // `trust` lets the user read about the certificate, which can be acted on, in place of the
    // bare error name.
    if (trust.refused(where))
        return {NetworkFailure, QStringLiteral("the TLS connection to %1 failed: its certificate is not trusted (check "
                                               "the fingerprint above, then --accept-fingerprint)")
                                    .arg(where)};
    return {NetworkFailure, QStringLiteral("could not reach %1: %2").arg(where, errorName(probe.networkError()))};
}

// The OPTIONS check of the record's server, with the password or, given
// one, the OAuth access token `bearer`; `options` gets what it answered,
// `challenge` its WWW-Authenticate.
Verdict checkServer(VelUtils::Settings &settings, bool allowPlain, CheckTrust &trust, CheckLog &log,
                    QJsonObject *options, VelAccountProof::Server *proven, const QByteArray &bearer = QByteArray(),
                    QByteArray *challenge = nullptr)
{
    VelCredentialsCheck probe(&settings);
    // Called for the password check too, with an empty token. Empty means "use the password"
    // throughout this function: `signed_in_with` and `proven->bearer` are worked out from the same
    // test.
    probe.setBearerToken(bearer, settings.value(VelUtils::Key::ExchangeServer).toString());
    // Unasked, the check refuses to send the password over plain HTTP.
    if (allowPlain) {
        // Connected before start(), like the handlers below, and only when plain HTTP was allowed.
        // Without this connection nobody answers yes, and the check ends as PlainHttpRefused.
        QObject::connect(&probe, &VelCredentialsCheck::plainHttpConfirmationNeeded, &probe,
                         [&probe] { probe.confirmPlainHttp(true); });
    }
    probe.setTrust(&trust);
    QObject::connect(&probe, &VelCredentialsCheck::requestSent, &probe,
                     [&](const QUrl &url) { log.sent(QStringLiteral("OPTIONS"), url); });
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&probe, &VelCredentialsCheck::finished, &loop, [&] {
        // In this case no request went out, so the log gets a "not sent" entry with the reason
        // instead of an ended request with a status.
        if (probe.outcome() == VelCredentialsCheck::Outcome::PlainHttpRefused)
            log.notSent(QStringLiteral("OPTIONS"), probe.url(), QStringLiteral("not sent: plain HTTP"));
        else
            log.ended(QStringLiteral("OPTIONS"), probe.url(), probe.networkError(), probe.httpStatus());
        ended = true;
        loop.quit();
    });
    probe.start(); // may end inside
    // `ended` plays the part that isRunning() has in discover(): when the check finished inside
    // start(), the loop must not be entered, as nothing would end it.
    if (!ended)
        loop.exec();

    (*options)[QStringLiteral("url")] = probe.url().toString();
    (*options)[QStringLiteral("http_status")] = probe.httpStatus();
    (*options)[QStringLiteral("outcome")] = errorName(probe.networkError());
    (*options)[QStringLiteral("ms_asprotocolversions")] = QString::fromLatin1(probe.protocolVersions());
    (*options)[QStringLiteral("ms_asprotocolcommands")] = QString::fromLatin1(probe.protocolCommands());
    (*options)[QStringLiteral("signed_in_with")] = bearer.isEmpty() ? QStringLiteral("password")
                                                                    : QStringLiteral("oauth2");
    // The password check asks for the challenge, which leads to the token sign-in. The check with
    // a token passes null, since no further sign-in follows it.
    if (challenge)
        *challenge = probe.authenticate();
    // What the account's proof goes on with.
    const QString email = settings.value(VelUtils::Key::EmailAddress).toString();
    // Filled in whatever the outcome, and overwritten by a second check with a token; run() hands
    // it to proveAccount() only after a Confirmed verdict.
    proven->url = probe.url();
    proven->authorization = probe.authorization();
    proven->bearer = !bearer.isEmpty();
    // The condition reads (bearer or no user name) ? email : user name, so `bearer` has to be set
    // first. With the password and the user name "ann", the proof uses "ann"; with a token, or
    // with no user name, it uses the address.
    proven->user = proven->bearer || probe.userName().isEmpty() ? email : probe.userName();
    proven->emailAddress = email;
    proven->versions = probe.protocolVersions();
    proven->commands = probe.protocolCommands();
    proven->deviceId = checkDeviceId(email);
    proven->deviceType = DeviceIdentity::DeviceType;

    return verdictOf(probe, trust);
}

// Where the server wants an OAuth 2.0 token: signs in with the command
// line's client and checks again with the token.
Verdict checkWithToken(const CheckOptions &options, const Verdict &withPassword, const QByteArray &challenge,
                       VelUtils::Settings &settings, CheckTrust &trust, CheckLog &log, QJsonObject *answer,
                       VelAccountProof::Server *proven)
{
    const QString host = settings.value(VelUtils::Key::ExchangeServer).toString();
    // Both must hold: the host and its challenge call for a bearer token, and the password check
    // ended as UnsupportedSignIn. Otherwise the password's verdict is handed back unchanged.
    if (VelSignInMethod::signInWanted(host, challenge) != VelSignIn::Kind::OAuthBearer
        || withPassword.status != UnsupportedSignIn)
        return withPassword;
    if (options.clientId.isEmpty()) {
        return {UnsupportedSignIn, QStringLiteral("%1 signs in with OAuth 2.0 tokens only, and no OAuth client id is "
                                                  "configured (in the provider file, or give one with --client-id)")
                                       .arg(host)};
    }
    // Shared by the two steps below. Whichever of them fails has to fill it, as it is returned as
    // the final verdict; left alone, it would be a NetworkFailure without a sentence.
    Verdict failed;
    const QUrl authority = authorityFor(options, challenge, &failed);
    QByteArray token;
    // The order matters: signIn() needs the authority and is skipped when there is none, so it
    // cannot overwrite the reason already in `failed`.
    if (authority.isEmpty() || !signIn(options, authority, trust, &token, &failed))
        return failed;
    // `allowPlain` is false whatever the command line said, so this check does not answer yes to a
    // plain HTTP question about the token. `answer` and `proven` are the caller's own, and now
    // describe this second check.
    return checkServer(settings, false, trust, log, answer, proven, token);
}

} // namespace

// Text that main() adds to the plugin's general help. The one arg() call replaces both places
// marked %1 with the program name.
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
        if (qstrcmp(argv[i], "--check") == 0 || qstrncmp(argv[i], "--check=", 8) == 0)
            return true;
    }
    return false;
}

// Runs the whole check in order: options, server (discovered or given), OPTIONS request, token
// sign-in if wanted, account proof, report. `argc` is a reference because QCoreApplication keeps
// one to it, so the caller's variable has to live as long as `app`.
int run(int &argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The report is the output; the trace lines only on request (QT_LOGGING_RULES).
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("vel.*.debug=false\nvel.*.warning=false\nplatform.*.debug=false"));

    CheckOptions options;
    QString password;
    const int parsed = parseOptions(app.arguments(), &options, &password);
    // Zero is an exit status too (help was printed), so only a negative value goes on. Nothing has
    // been checked yet, and no report is printed.
    if (parsed >= 0)
        return parsed;

    // The record that all the steps share: discovery adds the server to what is set here, and
    // checkServer() and checkWithToken() read it from there.
    VelUtils::Settings settings;
    settings[VelUtils::Key::EmailAddress] = options.email;
    settings[VelUtils::Key::Username] = options.user;
    settings[VelUtils::Key::Domain] = options.domain;
    settings[VelUtils::Key::Password] = password;
    settings[VelUtils::Key::Certificate] = options.certificate;

    // Only discovery needs a domain; with a host given, an address without one is accepted.
    // Checked here because discover() starts the engine without testing the address again.
    if (options.host.isEmpty() && AutodiscoverProtocol::addressDomain(options.email).isEmpty()) {
        usageError(QStringLiteral("'%1' has no domain to discover").arg(options.email));
        return Usage;
    }

    CheckTrust trust(options.acceptFingerprint);
    CheckLog log(options.json);
    QJsonObject found;
    QJsonObject answer;
    QJsonObject proof;
    Verdict verdict;
    Discovery discovery;
    // Set by hand for the case of a host given on the command line: no discovery runs then, and
    // the -1 it starts with would send the run into discoveryFailed().
    discovery.result = 0;
    if (options.host.isEmpty()) {
        // Asked only before discovery; with a host given, the probe reports being offline itself.
        // The report is still printed, with its empty parts, so that --json gives a document here
        // too.
        if (!VelUtils::Network::instance()->isOnline()) {
            verdict = {NetworkFailure, QStringLiteral("this machine is offline: no network interface is up")};
            report(options, verdict, QString(), found, answer, proof, trust, log);
            return verdict.status;
        }
        discovery = discover(options, settings, trust, log);
    } else {
        // The same keys that are read back below for `found`, so both ways of getting a server
        // meet in one record and the rest of the run need not tell them apart.
        settings[VelUtils::Key::ExchangeServer] = options.host;
        settings[VelUtils::Key::Port] = options.port;
        settings[VelUtils::Key::SecureConnection] = options.tls;
        settings[VelUtils::Key::UriPath] = VelUtils::DefaultUriPath;
    }

    if (discovery.result != 0) {
        verdict = discoveryFailed(discovery.cause, AutodiscoverProtocol::addressDomain(options.email), log);
    } else {
        // Taken from the record and not from `options`, so the report shows the values that the
        // check below works with.
        found[QStringLiteral("email")] = settings.value(VelUtils::Key::EmailAddress).toString();
        found[QStringLiteral("server")] = settings.value(VelUtils::Key::ExchangeServer).toString();
        found[QStringLiteral("port")] = settings.value(VelUtils::Key::Port).toInt();
        found[QStringLiteral("tls")] = settings.value(VelUtils::Key::SecureConnection).toBool();
        found[QStringLiteral("path")] = settings.value(VelUtils::Key::UriPath).toString();
        found[QStringLiteral("discovered")] = options.host.isEmpty();
        found[QStringLiteral("found_by")] = VelDiscoverTally::methodName(discovery.foundBy);
        QByteArray challenge;
        VelAccountProof::Server proven;
        verdict = checkServer(settings, options.allowPlain, trust, log, &answer, &proven, QByteArray(), &challenge);
        if (verdict.status == UnsupportedSignIn)
            verdict = checkWithToken(options, verdict, challenge, settings, trust, log, &answer, &proven);
        // Tested after the token step, so a sign-in by password and one by token both lead to the
        // proof.
        if (verdict.status == Confirmed) {
            const Verdict proofVerdict = proveAccount(proven, options.acceptPolicy, trust, log, &proof);
            // The proof has the last word. If it is confirmed too, both sentences are joined with
            // "; "; if not, its verdict replaces the earlier one, and the exit status is that of
            // the failed proof although the OPTIONS check passed.
            verdict = proofVerdict.status == Confirmed ? Verdict {Confirmed, verdict.text + QStringLiteral("; ") + proofVerdict.text}
                                                  : proofVerdict;
        }
    }
    report(options, verdict, VelDiscoverTally::causeName(discovery.cause), found, answer, proof, trust, log);
    return verdict.status;
}

} // namespace VelCheckCommand
