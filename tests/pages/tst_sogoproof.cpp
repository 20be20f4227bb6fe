// SPDX-License-Identifier: LGPL-2.1-or-later
// The account's proof against Debian's SOGo with its ActiveSync module
// (tests/data/sogo): a user it lets sync, and one its ActiveSync
// constraint leaves out. The check page runs it as the set-up does, on the
// real test host names.
#include <velcheckcredentialsdialog.h>

#include <activesyncrequests.h>
#include <activesyncwbxml.h>
#include <deviceidentity.h>
#include <velaccountsetupcontext.h>
#include <velmessages.h>
#include <velnetwork.h>

#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mmessagebox.h>
#include <sogoserver.h>
#include <testdata.h>
#include <shownfailure.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QtNetwork>
#include <QtTest>

#include <memory>

using namespace VelUtils;

class TestSogoProof : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void proof_data();
    void proof();
    void provisionAnswer();

private:
    std::unique_ptr<SogoServer> m_sogo;
    std::unique_ptr<MApplicationWindow> m_window;
};

void TestSogoProof::initTestCase()
{
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a network namespace of its own (root)");
    QString why;
    if (!SogoServer::available(&why))
        QSKIP(qPrintable(why));
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(TestData::tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);
    m_sogo = std::make_unique<SogoServer>();
    QVERIFY2(m_sogo->start(&why), qPrintable(why));
    m_window = std::make_unique<MApplicationWindow>();
    m_window->show();
    QTRY_VERIFY(Network::instance()->isOnline());
}

void TestSogoProof::proof_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("proven");
    QTest::addColumn<QStringList>("requests"); // as nginx saw them

    // SOGo asks for no policy: one FolderSync proves the account.
    QTest::newRow("ActiveSync allowed") << "frank" << "frank-sogo-pw" << true
                                        << QStringList {QStringLiteral("OPTIONS - 200"), QStringLiteral("POST FolderSync 200")};
    // It answers OPTIONS for a user its ActiveSync constraint leaves out,
    // then refuses the first command.
    QTest::newRow("ActiveSync not allowed") << "gina" << "gina-sogo-pw" << false
                                            << QStringList {QStringLiteral("OPTIONS - 200"), QStringLiteral("POST FolderSync 403")};
}

void TestSogoProof::proof()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, proven);
    QFETCH(QStringList, requests);

    const int before = m_sogo->requests().size();
    VelAccountSetupContext context(nullptr, AccountsUI::CreateNew);
    context.settings.set(Key::EmailAddress, user + QStringLiteral("@example.test"));
    context.settings.set(Key::Username, user);
    context.settings.set(Key::Password, password);
    context.settings.set(Key::ExchangeServer, QStringLiteral("mail.example.test"));
    context.settings.set(Key::Port, 443);
    context.settings.set(Key::SecureConnection, true);
    VelCheckCredentialsDialog page(&context);
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window.get());
    if (proven) {
        QVERIFY2(done.wait(30000), m_sogo->log().right(3000).constData());
        QCOMPARE(page.error(), 0);
        QCOMPARE(context.settings.value(Key::ProtocolVersion).toString(), QStringLiteral("14.1"));
        QVERIFY(context.settings.value(Key::PolicyKey).toString().isEmpty());
        // Dovecot's mail folders, SOGo's calendar, tasks and address book.
        QCOMPARE(context.finishedText(),
                 qtTrId("qtn_asnc::proof_summary")
                     .arg(9)
                     .arg(QStringLiteral("INBOX, Personal Calendar, Personal Address Book")));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 30000);
        QCOMPARE(shownFailure(&page)->text(), forbiddenText(QStringLiteral("mail.example.test")));
        QVERIFY(pressFailureAction(&page, QStringLiteral("checkChangeSettingsButton")));
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(page.error() != 0);
    }
    QTRY_COMPARE(m_sogo->requests().mid(before), requests);
}

// SOGo never asks for a policy, so the proof does not provision it. Asked
// anyway, it answers "no policy for this device" (policy status 2) without
// a key: the answer the proof's scripted servers give as SOGo's.
void TestSogoProof::provisionAnswer()
{
    const QString deviceId = DeviceIdentity::newDeviceId();
    QNetworkRequest request(ActiveSyncRequests::commandUrl(QUrl(QStringLiteral("https://mail.example.test/Microsoft-Server-ActiveSync")),
                                                           QStringLiteral("Provision"), QStringLiteral("frank"), deviceId,
                                                           DeviceIdentity::DeviceType));
    request.setRawHeader("Authorization", "Basic " + QByteArray("frank:frank-sogo-pw").toBase64());
    request.setRawHeader("MS-ASProtocolVersion", "14.1");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/vnd.ms-sync.wbxml"));
    QNetworkAccessManager network;
    QNetworkReply *reply =
        network.post(request, ActiveSyncWbxml::encode(ActiveSyncRequests::provision(DeviceIdentity::DeviceType, true)));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(30000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QString why;
    const std::optional<WbxmlNode> answer = ActiveSyncWbxml::decode(reply->readAll(), &why);
    QVERIFY2(answer, qPrintable(why));
    QCOMPARE(ActiveSyncRequests::status(*answer, QStringLiteral("Provision:Status")), 1);
    const WbxmlNode *policy = answer->find(QStringLiteral("Provision:Policy"));
    QVERIFY(policy);
    QCOMPARE(ActiveSyncRequests::status(*policy, QStringLiteral("Provision:Status")), 2);
    reply->deleteLater();
}

QTEST_MAIN(TestSogoProof)
#include "tst_sogoproof.moc"
