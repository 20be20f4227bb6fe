// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef AUTODISCOVERPROTOCOL_H
#define AUTODISCOVERPROTOCOL_H

#include <velsettings.h>

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

// The Autodiscover protocol for mobile devices without its run: what is
// asked where, what an answer says, which redirects may be followed and what
// a reply tells about the domain. Pure functions: no network, no state.
namespace AutodiscoverProtocol {

extern const QString Path; // "/autodiscover/autodiscover.xml"
constexpr qint64 MaxBodyBytes = 1024 * 1024;

// The domain of an address: what follows its only "@", which must be a DNS
// host name (after IDNA conversion, labels of letters, digits and hyphens
// joined by dots; a trailing dot dropped; no IP literal, port, path or
// query), in its ASCII form. Empty when the address has none: it is refused.
QString addressDomain(const QString &email);
// Whether `host` is the domain of `email` or a name under it.
bool isInDomain(const QString &host, const QString &email);

// The four candidate URLs for `domain`, in sending order.
QList<QUrl> candidates(const QString &domain, int port = 0);
// The SRV name asked beside the candidates.
QString srvName(const QString &domain);
// The https endpoint an SRV record's target and port name; empty for a
// record that says there is no such service (".") or names no host name.
QUrl srvTarget(const QString &target, int port);
// "host:port" of an endpoint, as the progress shows SRV targets.
QString hostAndPort(const QUrl &url);
// The likely ActiveSync endpoints asked when nothing is published: only
// names under the address's own domain.
QList<QUrl> likelyServers(const QString &domain);

// The request body for `email`.
QByteArray requestBody(const QString &email);

// What goes to a candidate (or where one led): over https a POST of the
// request body with the Basic `credentials` (none when empty); over plain
// HTTP, which only looks for a redirect, a HEAD without them.
struct CandidateRequest
{
    QNetworkRequest request;
    QByteArray method;
    QByteArray body;
};
CandidateRequest candidateRequest(const QUrl &url, const QString &email, const QByteArray &credentials);

// What an answer's body says: the MobileSync server (and the address to use,
// empty when the answer names none), an address to discover instead, or
// nothing usable (logged as a warning).
struct Answer
{
    enum class Kind { Unusable, Server, Redirect };
    Kind kind = Kind::Unusable;
    QUrl server;
    QString email;
    QString redirect;
};
// Read in one pass of a stream reader; answers nested deeper than any real
// one are refused.
Answer readAnswer(const QByteArray &body);
constexpr int MaxAnswerDepth = 64;

// Autodiscover v2, asked without credentials: the JSON endpoint on `host`
// for `email` (its query percent-encoded whole), and the ActiveSync URL an
// answer names ({"Protocol":"ActiveSync","Url":"https://…"}); empty when it
// names none, or nothing that could be stored.
QUrl v2Url(const QString &host, const QString &email);
// Only an https server is taken from a v2 answer: nobody signed it, and it
// may not lead the password off TLS.
QUrl readV2Answer(const QByteArray &body);
// Whether a v2 request for `email` follows a redirect to `target`: another
// v2 endpoint over https in the address's domain (only the address goes
// there, but it goes nowhere else).
bool followsV2Redirect(const QUrl &target, const QString &email);

// Writes a server found into `settings`: the address (when not empty), TLS,
// host, port (443 or 80 when the URL names none) and path.
void storeServer(VelUtils::Settings *settings, const QString &email, const QUrl &server);

// What to do with an HTTP redirect from `from` to `target` for `email`.
// Anyone on the path can forge an answer over plain HTTP: what it names
// may only be an Autodiscover endpoint over https, and one in another
// domain only when the user agrees.
enum class Redirect { Follow, Ask, Refuse };
Redirect judgeRedirect(const QUrl &from, const QUrl &target, const QString &email);

// What one reply to a candidate or SRV target tells about the domain.
struct Reply
{
    int networkError = 0;
    int httpStatus = 0;
    bool https = true;
    bool tooLarge = false;      // the body passed MaxBodyBytes
    bool redirected = false;    // a redirection target was named
    QByteArray wwwAuthenticate;
    QString host;               // who answered
};
enum class Finding {
    HostUnknown,        // the name does not resolve
    Unreachable,        // resolves, nothing listens
    CertificateRefused,
    NoConnection,       // reset, closed, or no HTTP at all
    UnsupportedSignIn,  // a sign-in other than Basic demanded
    CredentialsRefused, // 401
    NothingThere,       // plain HTTP without a redirect, a redirect (judged where it leads), 404, 405, 410
    Published,          // something answered
};
Finding judgeReply(const Reply &reply);

// Whether a likely host's answer to an OPTIONS without credentials is an
// ActiveSync server's: protocol versions named, or a Basic or Bearer challenge.
bool answersLikeActiveSync(int httpStatus, const QByteArray &protocolVersions, const QByteArray &wwwAuthenticate);

} // namespace AutodiscoverProtocol

#endif
