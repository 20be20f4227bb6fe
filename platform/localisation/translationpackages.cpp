// SPDX-License-Identifier: LGPL-2.1-or-later
#include "translationpackages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

namespace {

// Catalogues are built into the executable under this resource folder, one
// "<package>_<language>.qm" per package and language.
const QString CatalogueFolder = QStringLiteral(":/translations");

QStringList cataloguesFor(const QDir &dir, const QString &language)
{
    return dir.entryList({QStringLiteral("*_%1.qm").arg(language)}, QDir::Files, QDir::Name);
}

} // namespace

QStringList qtn_vel::init_translation_packages()
{
    QStringList loaded;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return loaded;

    // A folder of catalogues of one's own (a translator's work, the
    // pseudo-translation) comes before the built-in ones.
    const QString own = qEnvironmentVariable("VEL_TRANSLATIONS");
    const QDir dir(!own.isEmpty() && QDir(own).exists() ? own : CatalogueFolder);
    const QString language = QLocale().name().section(QLatin1Char('_'), 0, 0);
    QStringList files = cataloguesFor(dir, language);
    const bool ownLanguage = !files.isEmpty();
    if (!ownLanguage)
        files = cataloguesFor(dir, QStringLiteral("en"));

    for (const QString &file : qAsConst(files)) {
        auto *translator = new QTranslator(app);
        if (translator->load(dir.filePath(file)) && QCoreApplication::installTranslator(translator))
            loaded.append(file);
        else
            delete translator; // never installed, nobody else holds it
    }
    // The pages read the way their texts do: right to left in Arabic, left
    // to right where the English texts stand in. After the catalogues: each
    // one installed has Qt guess the direction again, from texts of its own
    // that id-based catalogues do not carry.
    if (qobject_cast<QGuiApplication *>(app))
        QGuiApplication::setLayoutDirection(ownLanguage ? QLocale(language).textDirection() : Qt::LeftToRight);
    return loaded;
}
