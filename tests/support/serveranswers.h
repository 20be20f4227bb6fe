// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SERVERANSWERS_H
#define SERVERANSWERS_H

#include <scriptedhttpserver.h>

#include <QByteArray>
#include <QString>

// What the tests' scripted servers answer: Autodiscover bodies and
// ActiveSync OPTIONS answers.
namespace ServerAnswers {

// An Autodiscover answer naming the MobileSync server `serverUrl`, as a
// real server writes it (declaration, namespaces, the user's address).
// `prefix`: the elements below the root spelt with that namespace prefix.
inline QByteArray autodiscover(const QString &serverUrl, const QString &email = QString(),
                               const QString &prefix = QString())
{
    const QString p = prefix.isEmpty() ? QString() : prefix + QLatin1Char(':');
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
               "<Autodiscover xmlns=\"http://schemas.microsoft.com/exchange/autodiscover/responseschema/2006\"%3>\r\n"
               "  <%1Response>\r\n    <%1Culture>en:us</%1Culture>\r\n"
               "    <%1User><%1DisplayName>John</%1DisplayName><%1EMailAddress>%2</%1EMailAddress></%1User>\r\n"
               "    <%1Action><%1Settings>\r\n"
               "      <%1Server><%1Type>MobileSync</%1Type><%1Url>\r\n        %4\r\n      </%1Url></%1Server>\r\n"
               "    </%1Settings></%1Action>\r\n  </%1Response>\r\n</Autodiscover>\r\n")
        .arg(p, email,
             prefix.isEmpty() ? QString()
                              : QStringLiteral(" xmlns:%1=\"http://schemas.microsoft.com/exchange/autodiscover/"
                                               "mobilesync/responseschema/2006\"")
                                    .arg(prefix),
             serverUrl)
        .toUtf8();
}

// The shortest answer naming `serverUrl`.
inline QByteArray autodiscoverBare(const QByteArray &serverUrl)
{
    return "<Autodiscover><Response><Action><Settings><Server><Type>MobileSync</Type><Url>" + serverUrl
           + "</Url></Server></Settings></Action></Response></Autodiscover>";
}

// An answer sending the run on to the address `email`.
inline QByteArray autodiscoverRedirect(const QString &email)
{
    return QStringLiteral("<Autodiscover><Response><Action><Redirect> %1 </Redirect></Action></Response></Autodiscover>")
        .arg(email)
        .toUtf8();
}

inline ScriptedHttpServer::Answer ok(const QByteArray &body, int delayMs = 0)
{
    ScriptedHttpServer::Answer answer;
    answer.body = body;
    answer.delayMs = delayMs;
    return answer;
}

// An ActiveSync server's answer to OPTIONS: `status`, and with `header` the
// protocol versions and commands.
// The commands Exchange lists in "MS-ASProtocolCommands".
inline const QByteArray Commands =
    "Sync,SendMail,SmartForward,SmartReply,GetAttachment,GetHierarchy,CreateCollection,DeleteCollection,"
    "MoveCollection,FolderSync,FolderCreate,FolderDelete,FolderUpdate,MoveItems,GetItemEstimate,MeetingResponse,"
    "Search,Settings,Ping,ItemOperations,Provision,ResolveRecipients,ValidateCert";

inline ScriptedHttpServer::Answer activeSync(int status = 200, bool header = true,
                                             const QByteArray &versions = "2.5,12.0,12.1,14.0,14.1")
{
    ScriptedHttpServer::Answer answer;
    answer.status = status;
    if (header)
        answer.headers = {{"MS-ASProtocolVersions", versions}, {"MS-ASProtocolCommands", Commands}};
    return answer;
}

// A JSON document, as OAuth endpoints answer.
inline ScriptedHttpServer::Answer json(const QByteArray &body, int status = 200)
{
    ScriptedHttpServer::Answer answer;
    answer.status = status;
    answer.body = body;
    answer.headers = {{"Content-Type", "application/json"}};
    return answer;
}

// An OAuth authority at `origin`/api/oidc: its discovery document (device
// grant and token endpoints on its own host) and its device authorization
// answer, the code valid `expiresIn` seconds, polled every 5.
inline QByteArray oauthDiscovery(const QByteArray &origin = "https://login.example.test")
{
    return R"({"issuer":")" + origin + R"(","device_authorization_endpoint":")" + origin
        + R"(/api/oidc/device_authorization","token_endpoint":")" + origin + R"(/api/oidc/token"})";
}

inline QByteArray deviceAuthorization(int expiresIn)
{
    return QByteArray("{\"device_code\":\"device+code/1\",\"user_code\":\"ABCD-EFGH\","
                      "\"verification_uri\":\"https://login.example.test/device\",\"expires_in\":")
        + QByteArray::number(expiresIn) + ",\"interval\":5}";
}

// An ID token carrying `claims` (a JSON object), unsigned: the claims are
// all the sign-in reads of it.
inline QByteArray idToken(const QByteArray &claims)
{
    return "eyJhbGciOiJub25lIn0." + claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + ".";
}

// The connection closed without an answer.
inline ScriptedHttpServer::Answer hangUp()
{
    ScriptedHttpServer::Answer answer;
    answer.hangUp = true;
    return answer;
}

} // namespace ServerAnswers

#endif
