// SPDX-License-Identifier: LGPL-2.1-or-later
#include "providertemplate.h"

#include "vellogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

// Finds a provider's XML file and turns its template into a flat map of settings, with no account
// object involved. path() returns the first match in folder order, so a user's file hides a system
// one of the same name. Its result can go straight to read(): an empty path cannot be opened and
// gives empty settings. read() goes through the XML once, keeping a stack of open groups that
// becomes the prefix of each key.
QString ProviderTemplate::path(const QString &name)
{
    const QString file = name + QStringLiteral(".provider");
    const QString own = qEnvironmentVariable("AG_PROVIDERS");
    QStringList folders;
    // Taken as one folder, not split at colons, and the XDG folders are then not searched at all.
    if (!own.isEmpty()) {
        folders << own;
    } else {
        const QString home = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
        folders << home + QStringLiteral("/accounts/providers");
        const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
        // Without SkipEmptyParts, the gap in "/a::/b" would add "/accounts/providers" at the file
        // system's root.
        for (const QString &dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            folders << dir + QStringLiteral("/accounts/providers");
    }
    for (const QString &folder : qAsConst(folders)) {
        const QFileInfo info(QDir(folder), file);
        if (info.isFile())
            return info.filePath();
    }
    return QString();
}

VelUtils::Settings ProviderTemplate::read(const QString &path)
{
    VelUtils::Settings settings;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return settings;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("provider"))
        return settings;
    QStringList groups; // the groups open inside <template>
    bool inTemplate = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (!inTemplate) {
                // Skipping any other element whole keeps settings nested in it out of the result.
                if (xml.name() == QLatin1String("template"))
                    inTemplate = true;
                else
                    xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("group")) {
                groups << xml.attributes().value(QLatin1String("name")).toString();
            } else if (xml.name() == QLatin1String("setting")) {
                // The attributes must be taken before readElementText(), which moves the reader on
                // to the closing tag.
                const QString name = xml.attributes().value(QLatin1String("name")).toString();
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                // Inside group "a" with a nested group "b", setting "c" becomes "a/b/c"; outside
                // any group it is plain "c".
                const QString key = (groups + QStringList {name}).join(QLatin1Char('/'));
                // Only the exact text "true" gives true, and an "i" text that is no number gives
                // 0.
                if (type == QLatin1String("b"))
                    settings.insert(key, text == QLatin1String("true"));
                else if (type == QLatin1String("i"))
                    settings.insert(key, text.toInt());
                else
                    settings.insert(key, text);
            } else {
                xml.skipCurrentElement();
            }
        } else if (xml.isEndElement() && inTemplate) {
            if (xml.name() == QLatin1String("group") && !groups.isEmpty())
                groups.removeLast();
            else if (xml.name() == QLatin1String("template"))
                inTemplate = false;
        }
    }
    // A syntax error also ends the loop, so what was read before it is dropped rather than
    // returned as half a template.
    if (xml.hasError()) {
        qCWarning(velConfig) << Q_FUNC_INFO << path << "is not a provider file:" << xml.errorString();
        return VelUtils::Settings();
    }
    return settings;
}
