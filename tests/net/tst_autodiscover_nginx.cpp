// SPDX-License-Identifier: LGPL-2.1-or-later
// Autodiscover against nginx: the answer on "autodiscover.example.test", a
// 302 on plain HTTP for "example.test", no https server on "example.test".
#include <veldiscoverengine.h>
#include <velnetwork.h>

#include <nginxserver.h>

#include <QtNetwork>
#include <testdata.h>

#include <QtTest>

using namespace VelUtils;

namespace {

using TestData::tls;


} // namespace

// initTestCase() has to succeed first: it starts the server, adds the test CA to the default TLS
// settings and waits for the network. discovers() then runs one discovery and checks both the
// settings it wrote and the server's log.
class TestAutodiscoverNginx : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void discovers();

private:
    // A member, so the server started in initTestCase() is still there when discovers() reads its
    // log.
    NginxServer m_nginx;
};

void TestAutodiscoverNginx::initTestCase()
{
    // A skip in initTestCase() skips the whole test class.
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a private network namespace with its own hosts file (root)");
    QString error;
    QVERIFY2(m_nginx.start(QStringLiteral(TEST_DATA "/nginx-autodiscover.conf"),
                           {tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key"))},
                           QHostAddress(QStringLiteral("127.0.0.3")), 443, &error),
             qPrintable(error));
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Appends the test CA to the existing ones and must happen before the engine makes its first
    // https request.
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);
    QTRY_VERIFY_WITH_TIMEOUT(Network::instance()->isOnline(), 5000);
}

void TestAutodiscoverNginx::discovers()
{
    Settings settings;
    settings[Key::EmailAddress] = QStringLiteral("john@example.test");
    settings[Key::Username] = QStringLiteral("john");
    settings[Key::Password] = QStringLiteral("secret");
    VelDiscoverEngine engine(&settings);
    // The spy exists before start(), so an early finished signal is still recorded.
    QSignalSpy finished(&engine, &VelDiscoverEngine::finished);
    QVERIFY(engine.start());
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toInt(), 0);
    // Host, port, encryption and path are stored as separate settings, and the port is not the
    // default 443.
    QCOMPARE(settings.value(Key::ExchangeServer).toString(), QStringLiteral("mail.example.test"));
    QCOMPARE(settings.value(Key::Port).toInt(), 8443);
    QCOMPARE(settings.value(Key::SecureConnection).toBool(), true);
    QCOMPARE(settings.value(Key::UriPath).toString(), QStringLiteral("/Microsoft-Server-ActiveSync"));

    // nginx writes its access log after it answered: wait for the lines.
    QTRY_VERIFY2(m_nginx.accessLog().contains("\"POST /autodiscover/autodiscover.xml HTTP/1.1\" 200"), m_nginx.accessLog().constData());
    QTRY_VERIFY2(m_nginx.accessLog().contains("\"HEAD /autodiscover/autodiscover.xml HTTP/1.1\" 302"), m_nginx.accessLog().constData());
}

QTEST_MAIN(TestAutodiscoverNginx)
#include "tst_autodiscover_nginx.moc"
