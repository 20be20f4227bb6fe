// Autodiscover against nginx: the answer on "autodiscover.example.test", a
// 302 on plain HTTP for "example.test", no https server on "example.test".
#include <veldiscoverengine.h>
#include <velnetwork.h>

#include <QtNetwork>
#include <QtTest>

using namespace VelUtils;

namespace {

QString tls(const QString &name)
{
    return QStringLiteral(TEST_DATA "/tls/") + name;
}


} // namespace

class TestAutodiscoverNginx : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void discovers();

private:
    QTemporaryDir m_dir;
    QProcess m_nginx;
};

void TestAutodiscoverNginx::initTestCase()
{
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a private network namespace with its own hosts file (root)");
    const QString nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin")});
    QVERIFY2(!nginx.isEmpty(), "nginx is not installed");
    QFile source(QStringLiteral(TEST_DATA "/nginx-autodiscover.conf"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile config(m_dir.filePath(QStringLiteral("nginx.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QString::fromUtf8(source.readAll()).arg(m_dir.path(), tls(QStringLiteral("hosts.pem")), tls(QStringLiteral("hosts.key"))).toUtf8());
    config.close();
    m_nginx.setProcessChannelMode(QProcess::ForwardedChannels);
    m_nginx.start(nginx, {QStringLiteral("-p"), m_dir.path(), QStringLiteral("-c"), config.fileName(),
                          QStringLiteral("-e"), m_dir.filePath(QStringLiteral("error.log"))});
    QVERIFY(m_nginx.waitForStarted());
    // Up when it accepts connections.
    auto up = [] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress(QStringLiteral("127.0.0.3")), 443);
        return probe.waitForConnected(200);
    };
    for (int i = 0; i < 50 && !up(); ++i)
        QTest::qWait(100);
    QFile errors(m_dir.filePath(QStringLiteral("error.log")));
    errors.open(QIODevice::ReadOnly);
    QVERIFY2(up(), errors.readAll().constData());

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);
    QTRY_VERIFY_WITH_TIMEOUT(Network::instance()->isOnline(), 5000);
}

void TestAutodiscoverNginx::cleanupTestCase()
{
    m_nginx.terminate();
    m_nginx.waitForFinished(5000);
}

void TestAutodiscoverNginx::discovers()
{
    Settings settings;
    settings[Key::EmailAddress] = QStringLiteral("john@example.test");
    settings[Key::Username] = QStringLiteral("john");
    settings[Key::Password] = QStringLiteral("secret");
    VelDiscoverEngine engine(&settings);
    QSignalSpy finished(&engine, &VelDiscoverEngine::finished);
    QVERIFY(engine.start());
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toInt(), 0);
    QCOMPARE(settings.value(Key::ExchangeServer).toString(), QStringLiteral("mail.example.test"));
    QCOMPARE(settings.value(Key::Port).toInt(), 8443);
    QCOMPARE(settings.value(Key::SecureConnection).toBool(), true);
    QCOMPARE(settings.value(Key::UriPath).toString(), QStringLiteral("/Microsoft-Server-ActiveSync"));

    QFile log(m_dir.filePath(QStringLiteral("access.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray requests = log.readAll();
    QVERIFY2(requests.contains("\"POST /autodiscover/autodiscover.xml HTTP/1.1\" 200"), requests.constData());
    QVERIFY2(requests.contains("\"HEAD /autodiscover/autodiscover.xml HTTP/1.1\" 302"), requests.constData());
}

QTEST_MAIN(TestAutodiscoverNginx)
#include "tst_autodiscover_nginx.moc"
