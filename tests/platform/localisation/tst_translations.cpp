// SPDX-License-Identifier: LGPL-2.1-or-later
#include <translationpackages.h>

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
};

void TestTranslations::initTestCase()
{
    const QStringList loaded = qtn_vel::init_translation_packages();
    QVERIFY2(loaded.contains(QStringLiteral("velplugin_en.qm")), qPrintable(loaded.join(QLatin1Char(','))));
}

void TestTranslations::everyIdHasText_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("where");

    const QString root = qEnvironmentVariable("VEL_SOURCE_DIR");
    QVERIFY2(!root.isEmpty(), "VEL_SOURCE_DIR names the source tree");
    // Every string literal that is a text id, in a qtTrId() call or in a table
    // of ids.
    const QRegularExpression call(QStringLiteral("\"(qtn_[a-z]+(?:::|_)[A-Za-z0-9_]+)\""));
    QSet<QString> seen;
    for (const QString &folder : {QStringLiteral("process"), QStringLiteral("config"), QStringLiteral("net"),
                                 QStringLiteral("pages"), QStringLiteral("widgets"), QStringLiteral("platform")}) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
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
    QVERIFY2(!seen.isEmpty(), "no qtTrId calls found: wrong source folder?");
}

void TestTranslations::everyIdHasText()
{
    QFETCH(QString, id);
    QFETCH(QString, where);
    const QByteArray key = id.toUtf8();
    const QString text = qtTrId(key.constData());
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
    const QString text = qtTrId("qtn_asnc::sync_contacts_desc", count);
    QVERIFY2(text.startsWith(expected), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
