// SPDX-License-Identifier: LGPL-2.1-or-later
#include "activesyncrequests.h"

#include "velcredentialscheck.h"

#include <QLocale>
#include <QStringList>
#include <QSysInfo>

namespace ActiveSyncRequests {

namespace {

// Builds the address and the WBXML trees of the ActiveSync requests, and reads status numbers from
// answers. The trees are plain WbxmlNode values whose tag names carry their code page's name
// before the colon, as the encoder looks them up. A policy exchange uses provision() first, then
// acknowledgement() with the temporary key from the answer; both get their policy element from
// addPolicy().
const QString PolicyType = QStringLiteral("MS-EAS-Provisioning-WBXML");

// Returns the inner Policy element, not Policies, so that acknowledgement() can append the key and
// status after the type.
WbxmlNode &addPolicy(WbxmlNode &provision)
{
    WbxmlNode &policy = provision.add(QStringLiteral("Provision:Policies")).add(QStringLiteral("Provision:Policy"));
    policy.add(QStringLiteral("Provision:PolicyType"), PolicyType);
    return policy;
}

} // namespace

QUrl commandUrl(const QUrl &endpoint, const QString &command, const QString &user, const QString &deviceId,
                const QString &deviceType)
{
    const auto item = [](const char *name, const QString &value) {
        return QLatin1String(name) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    QUrl url = endpoint;
    // Replaces a query the endpoint already has; the text is encoded by now, hence StrictMode.
    url.setQuery(QStringList {item("Cmd", command), item("User", user), item("DeviceId", deviceId),
                              item("DeviceType", deviceType)}
                     .join(QLatin1Char('&')),
                 QUrl::StrictMode);
    return url;
}

WbxmlNode folderSync()
{
    WbxmlNode root(QStringLiteral("FolderHierarchy:FolderSync"));
    root.add(QStringLiteral("FolderHierarchy:SyncKey"), QStringLiteral("0"));
    return root;
}

WbxmlNode provision(const QString &deviceType, bool deviceInformation)
{
    WbxmlNode root(QStringLiteral("Provision:Provision"));
    if (deviceInformation) {
        WbxmlNode &set = root.add(QStringLiteral("Settings:DeviceInformation")).add(QStringLiteral("Settings:Set"));
        set.add(QStringLiteral("Settings:Model"), deviceType);
        set.add(QStringLiteral("Settings:FriendlyName"), deviceType);
        set.add(QStringLiteral("Settings:OS"), QSysInfo::prettyProductName());
        set.add(QStringLiteral("Settings:OSLanguage"), QLocale().bcp47Name());
        set.add(QStringLiteral("Settings:UserAgent"), QString::fromLatin1(VelCredentialsCheck::UserAgent));
    }
    addPolicy(root);
    return root;
}

WbxmlNode acknowledgement(const QString &temporaryKey, bool partly)
{
    WbxmlNode root(QStringLiteral("Provision:Provision"));
    WbxmlNode &policy = addPolicy(root);
    policy.add(QStringLiteral("Provision:PolicyKey"), temporaryKey);
    policy.add(QStringLiteral("Provision:Status"), partly ? QStringLiteral("2") : QStringLiteral("1"));
    return root;
}

int status(const WbxmlNode &node, const QString &name)
{
    bool ok = false;
    const int value = node.childText(name).trimmed().toInt(&ok);
    // Text that is no number, or one too large for an int, gives -1 as well; " 2 " gives 2.
    return ok ? value : -1;
}

} // namespace ActiveSyncRequests
