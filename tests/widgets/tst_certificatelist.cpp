// SPDX-License-Identifier: LGPL-2.1-or-later
// The list of installed client certificates: store folder, model and cells.
#include <certificatecontentitem.h>
#include <certificatelistcellcreator.h>
#include <certificatelistmodel.h>
#include <certificatewidpage.h>

#include <mlabel.h>
#include <mlist.h>
#include <velsettings.h>
#include <translationpackages.h>

#include <logcapture.h>
#include <testdata.h>

#include <QtTest>

#include <memory>

namespace {



} // namespace

class TestCertificateList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void rows_data();
    void rows();
    void otherRolesAndIndexes();
    void cells();
    void noStore();
    void page();
    void validity_data();
    void validity();

private:
    QTemporaryDir m_store;
};

void TestCertificateList::initTestCase()
{
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    const QStringList files {QStringLiteral("client.pem"),         QStringLiteral("client.key"),
                             QStringLiteral("clientec.p12"),       QStringLiteral("client-expired.pem"),
                             QStringLiteral("client-expired.key"), QStringLiteral("client-future.pem"),
                             QStringLiteral("client-future.key")};
    for (const QString &name : files)
        QVERIFY(QFile::copy(TestData::tls(name), m_store.filePath(name)));
    // Left out: a certificate without key, a file that is no PKCS#12, a key that is no key.
    QVERIFY(QFile::copy(TestData::tls(QStringLiteral("selfsigned.pem")), m_store.filePath(QStringLiteral("lonely.pem"))));
    QFile garbage(m_store.filePath(QStringLiteral("garbage.p12")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a certificate");
    garbage.close();
    QVERIFY(QFile::copy(TestData::tls(QStringLiteral("ca.pem")), m_store.filePath(QStringLiteral("broken.pem"))));
    QFile brokenKey(m_store.filePath(QStringLiteral("broken.key")));
    QVERIFY(brokenKey.open(QIODevice::WriteOnly));
    brokenKey.write("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n");
    brokenKey.close();
    qputenv("VEL_CLIENT_CERTIFICATES_DIR", m_store.path().toLocal8Bit());
}

void TestCertificateList::cleanupTestCase()
{
    qunsetenv("VEL_CLIENT_CERTIFICATES_DIR");
}

void TestCertificateList::rows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<bool>("notValidNow");

    // File-name order: client-expired, client-future, client, clientec.
    QTest::newRow("no certificate") << 0 << QString() << QString() << true;
    QTest::newRow("expired") << 1 << QStringLiteral("Old expired") << QStringLiteral("Vel Test CA") << true;
    QTest::newRow("not yet valid") << 2 << QStringLiteral("Old future") << QStringLiteral("Vel Test CA") << true;
    QTest::newRow("PEM pair") << 3 << QStringLiteral("John Doe") << QStringLiteral("Vel Test CA") << false;
    QTest::newRow("PKCS#12") << 4 << QStringLiteral("Jane Roe") << QStringLiteral("Vel Test CA") << false;
}

void TestCertificateList::rows()
{
    QFETCH(int, row);
    QFETCH(QString, primary);
    QFETCH(QString, secondary);
    QFETCH(bool, notValidNow);

    QString log;
    std::unique_ptr<CertificateListModel> made;
    {
        LogCapture capture;
        made = std::make_unique<CertificateListModel>();
        log = capture.text();
    }
    CertificateListModel &model = *made;
    QCOMPARE(model.rowCount(), 5);
    const QModelIndex index = model.index(row);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), primary);
    QCOMPARE(index.data(Qt::UserRole).toString(), primary);
    QCOMPARE(index.data(Qt::UserRole + 1).toString(), secondary);
    if (row > 0) {
        QCOMPARE(index.data(Qt::UserRole + 2).toBool(), notValidNow);
        const QByteArray id = index.data(Qt::UserRole + 3).toByteArray();
        QCOMPARE(id.size(), 64); // SHA-256, hex
        QSslCertificate certificate;
        QVERIFY(Activesync::loadClientCertificate(id, certificate));
        QSslKey key;
        QVERIFY(Activesync::getPrivateKey(id, 300, key));
        QVERIFY(!key.isNull());
    } else {
        QVERIFY(index.data(Qt::UserRole + 3).toByteArray().isEmpty());
    }
    // What was left out is named by file, and nothing of a key is logged.
    for (const char *name : {"lonely.pem", "garbage.p12", "broken.pem"})
        QVERIFY2(log.contains(QLatin1String(name)), qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("PRIVATE KEY")));
}

void TestCertificateList::otherRolesAndIndexes()
{
    CertificateListModel model;
    QVERIFY(!model.index(1).data(Qt::UserRole + 4).isValid());
    QVERIFY(!model.index(1).data(Qt::DecorationRole).isValid());
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
    QVERIFY(!model.index(99).isValid());
}

void TestCertificateList::cells()
{
    MList list;
    list.setSelectionMode(MList::SingleSelection);
    list.setCellCreator(new CertificateListCellCreator);
    auto *model = new CertificateListModel(&list);
    list.setItemModel(model);
    QCOMPARE(list.cellCount(), 5);
    QVERIFY(list.cellCreator()->cellSize().height() > 0);

    auto cell = [&](int row) { return qobject_cast<CertificateContentItem *>(list.cellAt(row)); };
    QCOMPARE(cell(0)->title(), qtTrId("qtn_certman::issuer_none"));
    QCOMPARE(cell(0)->sideText(), QString());
    QCOMPARE(cell(1)->sideText(), qtTrId("qtn_certman::expired"));
    QCOMPARE(cell(2)->sideText(), qtTrId("qtn_certman::expired"));
    QCOMPARE(cell(3)->title(), QStringLiteral("John Doe"));
    QCOMPARE(cell(3)->subtitle(), QStringLiteral("Vel Test CA"));
    QCOMPARE(cell(3)->sideText(), QString());

    QSignalSpy clicked(&list, &MList::itemClicked);
    QTest::mouseClick(cell(3), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toModelIndex().row(), 3);
    QVERIFY(list.selectionModel()->isRowSelected(3, QModelIndex()));
    QVERIFY(cell(3)->isSelected());

    // A cell of another kind is left as it is.
    LogCapture capture;
    MListItem stranger;
    list.cellCreator()->updateCell(model->index(1), &stranger);
    QVERIFY(capture.text().contains(QStringLiteral("Unexpectable cell got: MListItem")));
}

void TestCertificateList::noStore()
{
    qputenv("VEL_CLIENT_CERTIFICATES_DIR", QByteArray("/nonexistent/velplugin-certificates"));
    QString log;
    std::unique_ptr<CertificateListModel> made;
    {
        LogCapture capture;
        made = std::make_unique<CertificateListModel>();
        log = capture.text();
    }
    qputenv("VEL_CLIENT_CERTIFICATES_DIR", m_store.path().toLocal8Bit());
    QCOMPARE(made->rowCount(), 1);
    QVERIFY(log.contains(QStringLiteral("CertificateListModel(): Can't get installed certificates")));

    MList list;
    list.setCellCreator(new CertificateListCellCreator);
    list.setItemModel(made.get());
    QCOMPARE(qobject_cast<CertificateContentItem *>(list.cellAt(0))->title(), qtTrId("qtn_certman::issuer_none"));
    list.setItemModel(nullptr);
}

// The page shows the stored choice, and says when there is none to make.
void TestCertificateList::page()
{
    VelUtils::Settings settings;
    {
        CertificateListModel installed;
        settings.insert(VelUtils::Key::Certificate, installed.index(3).data(CertificateListModel::IdentifierRole));
    }
    CertificateWidPage panel(&settings, nullptr);
    QCOMPARE(panel.list()->cellCount(), 5);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(qobject_cast<MListItem *>(panel.list()->cellAt(row))->isSelected(), row == 3);
    // Each row keeps room at its end for the check mark of the choice.
    panel.ensurePolished();
    for (int row = 0; row < 5; ++row) {
        const QWidget *cell = panel.list()->cellAt(row);
        QVERIFY(cell->contentsRect().right() < cell->width() - 32);
    }
    QVERIFY(panel.findChild<MLabel *>(QStringLiteral("noCertificatesLabel"))->isHidden());

    qputenv("VEL_CLIENT_CERTIFICATES_DIR", QByteArray("/nonexistent/velplugin-certificates"));
    CertificateWidPage empty(&settings, nullptr);
    qputenv("VEL_CLIENT_CERTIFICATES_DIR", m_store.path().toLocal8Bit());
    QCOMPARE(empty.list()->cellCount(), 1);
    QVERIFY(!empty.findChild<MLabel *>(QStringLiteral("noCertificatesLabel"))->isHidden());
}

void TestCertificateList::validity_data()
{
    QTest::addColumn<int>("fromDays");
    QTest::addColumn<int>("toDays");
    QTest::addColumn<bool>("notValid");
    QTest::newRow("valid") << -1 << 1 << false;
    QTest::newRow("not yet valid") << 1 << 2 << true;
    QTest::newRow("expired") << -2 << -1 << true;
    QTest::newRow("ends now") << -1 << 0 << true;
}

void TestCertificateList::validity()
{
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    QFETCH(bool, notValid);
    const QDateTime now = QDateTime::currentDateTime();
    QCOMPARE(CertificateListModel::isNotValidAt(now.addDays(fromDays), now.addDays(toDays), now), notValid);
}

QTEST_MAIN(TestCertificateList)
#include "tst_certificatelist.moc"
