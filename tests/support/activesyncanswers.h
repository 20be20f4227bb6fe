// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACTIVESYNCANSWERS_H
#define ACTIVESYNCANSWERS_H

#include <activesyncwbxml.h>
#include <scriptedhttpserver.h>

#include <QStringList>
#include <QUrlQuery>

// What the scripted ActiveSync servers of the tests answer to FolderSync
// and Provision, shaped as Exchange, Horde and SOGo answer (status
// elements, policy documents, the headers of a refusal).
namespace ActiveSyncAnswers {

using Answer = ScriptedHttpServer::Answer;

// The plain builder that wbxml() also goes through. Called with a status alone it gives a bare
// refusal without headers or body. Whatever else Answer holds keeps its default.
inline Answer http(int status, const QList<QPair<QByteArray, QByteArray>> &headers = {}, const QByteArray &body = {})
{
    Answer answer;
    answer.status = status;
    answer.headers = headers;
    answer.body = body;
    return answer;
}

// Answers with HTTP 200 whatever the tree says, because ActiveSync reports its own failures in
// Status elements inside the body. folderSync(9) is thus a successful HTTP exchange that carries
// Status 9. A refusal at the HTTP level is made with http().
inline Answer wbxml(const WbxmlNode &root)
{
    return http(200, {{"Content-Type", "application/vnd.ms-sync.wbxml"}, {"MS-Server-ActiveSync", "15.1"}},
                ActiveSyncWbxml::encode(root));
}

// A FolderSync answer: with status 1 the folders of a fresh mailbox
// (name:type, below the root).
inline Answer folderSync(int status = 1,
                         const QStringList &folders = {QStringLiteral("Inbox:2"), QStringLiteral("Drafts:3"),
                                                       QStringLiteral("Deleted Items:4"), QStringLiteral("Sent Items:5"),
                                                       QStringLiteral("Outbox:6"), QStringLiteral("Tasks:7"),
                                                       QStringLiteral("Calendar:8"), QStringLiteral("Contacts:9"),
                                                       QStringLiteral("Notes:10")})
{
    // With a status other than 1 the answer ends after the Status element, and `folders` is
    // ignored: there is no SyncKey and no Changes for the client to take up.
    WbxmlNode root(QStringLiteral("FolderHierarchy:FolderSync"));
    root.add(QStringLiteral("FolderHierarchy:Status"), QString::number(status));
    if (status != 1)
        return wbxml(root);
    root.add(QStringLiteral("FolderHierarchy:SyncKey"), QStringLiteral("{9a6b3d1e-1}"));
    // Bound by reference, so that what is added below lands in the tree that is encoded from
    // `root`.
    WbxmlNode &changes = root.add(QStringLiteral("FolderHierarchy:Changes"));
    changes.add(QStringLiteral("FolderHierarchy:Count"), QString::number(folders.size()));
    // Server ids follow the order of the list, from 1. With the default folders Inbox gets 1,
    // Drafts 2 and Notes 9, so reordering the list changes the ids a client sees.
    int id = 1;
    for (const QString &folder : folders) {
        WbxmlNode &add = changes.add(QStringLiteral("FolderHierarchy:Add"));
        add.add(QStringLiteral("FolderHierarchy:ServerId"), QString::number(id++));
        add.add(QStringLiteral("FolderHierarchy:ParentId"), QStringLiteral("0"));
        // "Deleted Items:4" is cut at its first colon into the name "Deleted Items" and the type
        // "4". A name must not hold a colon itself: "A:B:2" would become the name "A" with the
        // type "B:2".
        add.add(QStringLiteral("FolderHierarchy:DisplayName"), folder.section(QLatin1Char(':'), 0, 0));
        add.add(QStringLiteral("FolderHierarchy:Type"), folder.section(QLatin1Char(':'), 1));
    }
    return wbxml(root);
}

// Horde's answer to a FolderSync it will not serve yet: the status in
// AirSync's code page, with HTTP 449 when it demands a policy.
inline Answer hordeFolderSync(int status)
{
    WbxmlNode root(QStringLiteral("FolderHierarchy:FolderSync"));
    root.add(QStringLiteral("AirSync:Status"), QString::number(status));
    Answer answer = wbxml(root);
    if (status == 142)
        answer.status = 449;
    return answer;
}

// Horde's default policy: a document that asks nothing of the device.
inline QStringList permissivePolicy()
{
    // The entries have the NAME=value form that provision() cuts apart, without the "Provision:"
    // prefix it adds. Limits such as MinDevicePasswordLength=1 are sent although
    // DevicePasswordEnabled is 0, so a reader that took a non-zero limit alone for a demand would
    // misjudge this policy.
    return {QStringLiteral("DevicePasswordEnabled=0"), QStringLiteral("AlphanumericDevicePasswordRequired=0"),
            QStringLiteral("PasswordRecoveryEnabled=0"), QStringLiteral("RequireDeviceEncryption=0"),
            QStringLiteral("AttachmentsEnabled=1"), QStringLiteral("MinDevicePasswordLength=1"),
            QStringLiteral("MaxInactivityTimeDeviceLock=0"), QStringLiteral("MaxDevicePasswordFailedAttempts=5"),
            QStringLiteral("AllowSimpleDevicePassword=1"), QStringLiteral("AllowStorageCard=1"),
            QStringLiteral("AllowCamera=1"), QStringLiteral("AllowBluetooth=2"), QStringLiteral("AllowBrowser=1"),
            QStringLiteral("MaxEmailAgeFilter=0")};
}

// An organisation's policy as Exchange sends it for a locked-down mailbox.
inline QStringList demandingPolicy()
{
    // Demands come in both polarities: RequireDeviceEncryption=1 asks for something, AllowCamera=0
    // forbids something. AllowStorageCard=1 is a permission in the midst of them and asks nothing
    // of the device.
    return {QStringLiteral("DevicePasswordEnabled=1"), QStringLiteral("AlphanumericDevicePasswordRequired=1"),
            QStringLiteral("MinDevicePasswordLength=8"), QStringLiteral("MinDevicePasswordComplexCharacters=3"),
            QStringLiteral("MaxInactivityTimeDeviceLock=300"), QStringLiteral("MaxDevicePasswordFailedAttempts=10"),
            QStringLiteral("DevicePasswordExpiration=90"), QStringLiteral("RequireDeviceEncryption=1"),
            QStringLiteral("AllowCamera=0"), QStringLiteral("AllowStorageCard=1"),
            QStringLiteral("MaxEmailAgeFilter=3")};
}

// The first answer to Provision: the policy with a temporary key, or
// (policyStatus 2) no policy for this device, as SOGo answers.
inline Answer provision(const QStringList &settings, const QString &key = QStringLiteral("1307199584"),
                        int policyStatus = 1, int status = 1)
{
    // Two Status elements can appear: `status` directly below the root for the whole command, and
    // `policyStatus` inside Policy for that one policy. When `status` is not 1 the first stands
    // alone and the other arguments have no effect.
    WbxmlNode root(QStringLiteral("Provision:Provision"));
    root.add(QStringLiteral("Provision:Status"), QString::number(status));
    if (status != 1)
        return wbxml(root);
    WbxmlNode &policy = root.add(QStringLiteral("Provision:Policies")).add(QStringLiteral("Provision:Policy"));
    policy.add(QStringLiteral("Provision:PolicyType"), QStringLiteral("MS-EAS-Provisioning-WBXML"));
    policy.add(QStringLiteral("Provision:Status"), QString::number(policyStatus));
    // Without a policy the Policy element still names its type and status, but carries neither key
    // nor document, so `key` and `settings` are dropped.
    if (policyStatus != 1)
        return wbxml(root);
    policy.add(QStringLiteral("Provision:PolicyKey"), key);
    WbxmlNode &doc = policy.add(QStringLiteral("Provision:Data")).add(QStringLiteral("Provision:EASProvisionDoc"));
    // "AllowCamera=0" becomes an element Provision:AllowCamera with the text "0". The cut is at
    // the first equals sign, so a value may contain further ones, and an entry without one gives
    // an element with empty text.
    for (const QString &setting : settings)
        doc.add(QStringLiteral("Provision:") + setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    return wbxml(root);
}

// The answer to the acknowledgement: the final key.
inline Answer acknowledged(const QString &key = QStringLiteral("3942919513"), int policyStatus = 1)
{
    // Unlike provision() this sends no Data, and the outer Status is fixed at 1; a refused
    // acknowledgement is expressed through `policyStatus`, which then leaves out the key. The
    // default key differs from the temporary one of provision(), so a client that goes on using
    // the old key can be told apart.
    WbxmlNode root(QStringLiteral("Provision:Provision"));
    root.add(QStringLiteral("Provision:Status"), QStringLiteral("1"));
    WbxmlNode &policy = root.add(QStringLiteral("Provision:Policies")).add(QStringLiteral("Provision:Policy"));
    policy.add(QStringLiteral("Provision:PolicyType"), QStringLiteral("MS-EAS-Provisioning-WBXML"));
    policy.add(QStringLiteral("Provision:Status"), QString::number(policyStatus));
    if (policyStatus == 1)
        policy.add(QStringLiteral("Provision:PolicyKey"), key);
    return wbxml(root);
}

// A Provision answer with status 1 that orders a wipe in place of offering policies. The wipe
// element has no text: its presence is the order, and its name decides between the whole device
// and the account alone.
inline Answer remoteWipe(bool accountOnly = false)
{
    WbxmlNode root(QStringLiteral("Provision:Provision"));
    root.add(QStringLiteral("Provision:Status"), QStringLiteral("1"));
    root.add(accountOnly ? QStringLiteral("Provision:AccountOnlyRemoteWipe") : QStringLiteral("Provision:RemoteWipe"));
    return wbxml(root);
}

// A request's "Cmd" and its other query items.
inline QString command(const ScriptedHttpServer::Request &request)
{
    // The request path is parsed as a relative address to get at its query. A request without
    // "Cmd" gives an empty string.
    return QUrlQuery(QUrl(QString::fromLatin1(request.path)).query()).queryItemValue(QStringLiteral("Cmd"));
}
// Decodes percent escapes fully, so "%40" comes back as "@", while command() leaves QUrlQuery's
// default decoding. A missing item and an empty one both give an empty string.
inline QString queryItem(const ScriptedHttpServer::Request &request, const QString &name)
{
    return QUrlQuery(QUrl(QString::fromLatin1(request.path)).query()).queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace ActiveSyncAnswers

// For tables of scripted answers.
Q_DECLARE_METATYPE(ScriptedHttpServer::Answer)

#endif
