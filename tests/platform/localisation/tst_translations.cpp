// SPDX-License-Identifier: LGPL-2.1-or-later
#include <translationpackages.h>

#include <QGuiApplication>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

// Every text id the code shows must have a text in the catalogue: qtTrId()
// falls back to showing the bare id.
class TestTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyIdHasText_data();
    void everyIdHasText();
    void pluralForms_data();
    void pluralForms();
    void cataloguesComplete_data();
    void cataloguesComplete();
    void languagePlurals_data();
    void languagePlurals();
    // Declared last because QtTest runs the slots in declaration order. This test loads the
    // packages a second time and puts back only the default locale, so a slot after it would run
    // with the catalogue and layout direction the loader left.
    void arabicReadsRightToLeft();
};

// QtTest runs this before the other slots, so the English catalogue is in place when they call
// qtTrId().
void TestTranslations::initTestCase()
{
    const QStringList loaded = qtn_vel::init_translation_packages();
    // pluralForms() compares English wording, so the run stops here if that catalogue was not
    // loaded. The failure message lists the catalogues that were.
    QVERIFY2(loaded.contains(QStringLiteral("velplugin_en.qm")), qPrintable(loaded.join(QLatin1Char(','))));
}

void TestTranslations::everyIdHasText_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("where");

    // An unset variable gives an empty string. The check then returns before a row is made, rather
    // than scanning from the file system's root.
    const QString root = qEnvironmentVariable("VEL_SOURCE_DIR");
    QVERIFY2(!root.isEmpty(), "VEL_SOURCE_DIR names the source tree");
    // Every string literal that is a text id, in a qtTrId() call or in a table
    // of ids.
    const QRegularExpression call(QStringLiteral("\"(qtn_[a-z]+(?:::|_)[A-Za-z0-9_]+)\""));
    // Ids met so far, over all folders. An id used in several places gets one row, and its "where"
    // names the first file it was found in.
    QSet<QString> seen;
    for (const QString &folder : {QStringLiteral("process"), QStringLiteral("config"), QStringLiteral("net"),
                                 QStringLiteral("pages"), QStringLiteral("widgets"), QStringLiteral("platform")}) {
        // Subdirectories are searched too, but just below the folders in the list. A new top-level
        // folder with text ids has to be added there to be covered.
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            // The pattern wants the closing quote right after the id: "qtn_comm::cancel" is
            // captured without its quotes, while a longer sentence that begins with an id is
            // passed over.
            auto matches = call.globalMatch(text);
            while (matches.hasNext()) {
                const QString id = matches.next().captured(1);
                if (seen.contains(id))
                    continue;
                seen.insert(id);
                const QString where = QDir(root).relativeFilePath(file.fileName());
                QTest::newRow(qPrintable(id)) << id << where;
            }
        }
    }
    // A scan that finds nothing must fail here, since it leaves no rows to test.
    QVERIFY2(!seen.isEmpty(), "no qtTrId calls found: wrong source folder?");
}

void TestTranslations::everyIdHasText()
{
    QFETCH(QString, id);
    QFETCH(QString, where);
    const QByteArray key = id.toUtf8();
    const QString text = qtTrId(key.constData());
    // A missing id comes back as itself, so equality means there is no text. An empty text is
    // refused as well.
    QVERIFY2(text != id && !text.isEmpty(), qPrintable(QStringLiteral("%1 (used in %2) has no text").arg(id, where)));
}

void TestTranslations::pluralForms_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1 << QStringLiteral("There is 1 contact on");
    QTest::newRow("many") << 5 << QStringLiteral("There are 5 contacts on");
}

void TestTranslations::pluralForms()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    // The count both picks the plural form and replaces %n, so 5 gives "There are 5 contacts on".
    // Just the start is compared, which leaves the rest of the sentence free to change.
    const QString text = qtTrId("qtn_asnc::sync_contacts_desc", count);
    QVERIFY2(text.startsWith(expected), qPrintable(text));
}

namespace {

// The list stays empty when the catalogue's translation is blank; cataloguesComplete() reports
// such an id as not translated.
struct Entry {
    QString source;
    QStringList translations; // one, or the plural forms
};

// A catalogue's entries by id, read from its source file.
QHash<QString, Entry> readCatalogue(const QString &path)
{
    QHash<QString, Entry> entries;
    QFile file(path);
    // A file that can't be opened gives no entries rather than an error, so callers must treat an
    // empty result as a failure.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    // Kept between rounds of the loop: the id is an attribute of the message element, while its
    // source and translation come later as child elements.
    QString id;
    while (!xml.atEnd()) {
        // False also means that an element has just closed, not that the file has ended. The loop
        // therefore goes on until atEnd(), which a parse error sets too; the entries read up to
        // then are returned.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
        } else if (xml.name() == QLatin1String("source")) {
            entries[id].source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!text.trimmed().isEmpty())
                entries[id].translations << text;
        } else if (xml.name() == QLatin1String("numerusform")) {
            entries[id].translations << xml.readElementText();
        }
    }
    return entries;
}

QSet<QString> placeholders(const QString &text)
{
    QSet<QString> found;
    // One digit or n after the percent sign. The result is a set, so order and repeats don't
    // count: "%2 of %1, %2" gives %1 and %2.
    auto matches = QRegularExpression(QStringLiteral("%[0-9n]")).globalMatch(text);
    while (matches.hasNext())
        found << matches.next().captured();
    return found;
}

} // namespace

void TestTranslations::cataloguesComplete_data()
{
    QTest::addColumn<QString>("language");
    // How many plural forms the language has (Qt's rules).
    QTest::addColumn<int>("pluralForms");
    QTest::newRow("German") << QStringLiteral("de") << 2;
    QTest::newRow("Arabic") << QStringLiteral("ar") << 6;
}

// Every English text has a translation with the same placeholders, and
// every plural text all of the language's forms.
void TestTranslations::cataloguesComplete()
{
    QFETCH(QString, language);
    QFETCH(int, pluralForms);
    const QString root = qEnvironmentVariable("VEL_SOURCE_DIR") + QStringLiteral("/translations/velplugin_");
    const QHash<QString, Entry> english = readCatalogue(root + QStringLiteral("en.ts"));
    const QHash<QString, Entry> other = readCatalogue(root + language + QStringLiteral(".ts"));
    // With no English entries the loop below would compare nothing.
    QVERIFY(!english.isEmpty());
    // Collected rather than checked one by one, so a single run reports all the entries that need
    // work.
    QStringList faults;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        // value() gives an empty Entry for an unknown id, so a missing message and a blank one
        // take the same branch.
        const Entry translated = other.value(it.key());
        if (translated.translations.isEmpty()) {
            faults << it.key() + QStringLiteral(": not translated");
            continue;
        }
        // The English text was changed in one catalogue but not in the other, so the translation
        // may belong to the older wording.
        if (translated.source != it->source)
            faults << it.key() + QStringLiteral(": source differs from the English catalogue's");
        const bool plural = it->translations.size() > 1;
        if (plural && translated.translations.size() != pluralForms)
            faults << it.key() + QStringLiteral(": %1 plural forms").arg(translated.translations.size());
        QSet<QString> wanted = placeholders(it->source);
        for (const QString &text : translated.translations) {
            QSet<QString> have = placeholders(text);
            // A form for exactly one or two may spell the number out.
            if (plural && !have.contains(QStringLiteral("%n")))
                have << QStringLiteral("%n");
            // Compared as sets, both ways. For the source "%1 of %2" the translation "%2: %1"
            // passes, while one that drops %2 or adds %3 is a fault.
            if (have != wanted)
                faults << it.key() + QStringLiteral(": placeholders in \"%1\"").arg(text);
        }
    }
    // The reverse direction: the first loop walks the English ids and can't see one that exists
    // just in the other catalogue.
    for (auto it = other.cbegin(); it != other.cend(); ++it) {
        if (!english.contains(it.key()))
            faults << it.key() + QStringLiteral(": not in the English catalogue");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestTranslations::languagePlurals_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("de 1") << QStringLiteral("de") << 1 << QStringLiteral("%n Stunde");
    QTest::newRow("de 5") << QStringLiteral("de") << 5 << QStringLiteral("%n Stunden");
    // The Arabic forms for one and two say the number in words. They have no %n, so the
    // replacement in the test leaves them unchanged.
    QTest::newRow("ar 1") << QStringLiteral("ar") << 1 << QStringLiteral("ساعة واحدة");
    QTest::newRow("ar 2") << QStringLiteral("ar") << 2 << QStringLiteral("ساعتان");
    QTest::newRow("ar 3") << QStringLiteral("ar") << 3 << QStringLiteral("%n ساعات");
    // Arabic uses one form for 3 to 10 and another for 11 to 99, so the rows for 3 and 11 must
    // give different words.
    QTest::newRow("ar 11") << QStringLiteral("ar") << 11 << QStringLiteral("%n ساعة");
}

// The built-in catalogue chooses the form by the language's own rules.
void TestTranslations::languagePlurals()
{
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/velplugin_%1.qm").arg(language)));
    // Qt asks the translator installed last first, so this catalogue wins over the one
    // initTestCase() loaded.
    QCoreApplication::installTranslator(&translator);
    const QString text = qtTrId("qtn_sync::sch_hours", count);
    // Removed before the comparison, because a failed QCOMPARE returns at once and the next row
    // must start without this translator.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(text, QString(expected).replace(QStringLiteral("%n"), QString::number(count)));
}

// In Arabic the loader picks the Arabic catalogue and lays pages out right
// to left.
void TestTranslations::arabicReadsRightToLeft()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
    const QStringList loaded = qtn_vel::init_translation_packages();
    // Restored before the checks, since a failing one would return and leave Arabic as the default
    // locale.
    QLocale::setDefault(before);
    QVERIFY2(loaded.contains(QStringLiteral("velplugin_ar.qm")), qPrintable(loaded.join(QLatin1Char(','))));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    // Shows that the catalogue is really used for lookups, ahead of the English one loaded
    // earlier, and not merely listed.
    QCOMPARE(qtTrId("qtn_comm::cancel"), QStringLiteral("إلغاء"));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
