// The credentials check against nginx with Basic authentication (htpasswd):
// right credentials pass, wrong ones open the sheet, corrected ones pass.
#include <velauthenticationfaildsheet.h>
#include <velcheckcredentialsdialog.h>

#include <velaccountsetupcontext.h>
#include <velnetwork.h>

#include <maction.h>
#include <mapplicationwindow.h>
#include <mtexteditvkb.h>
#include <translationpackages.h>

#include <QtNetwork>
#include <QtTest>

#include <memory>

using namespace VelUtils;

namespace {
QString data(const QString &name)
{
    return QStringLiteral(TEST_DATA "/") + name;
}
} // namespace

class TestCheckCredentialsNginx : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void rightCredentialsPass();
    void wrongThenCorrected();

private:
    std::unique_ptr<VelAccountSetupContext> context(const QString &password);
    QTemporaryDir m_dir;
    QProcess m_nginx;
    MApplicationWindow *m_window = nullptr;
};

void TestCheckCredentialsNginx::initTestCase()
{
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a private network namespace with its own hosts file (root)");
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    const QString nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin")});
    QVERIFY2(!nginx.isEmpty(), "nginx is not installed");

    QProcess passwd;
    passwd.start(QStringLiteral("openssl"), {QStringLiteral("passwd"), QStringLiteral("-apr1"), QStringLiteral("right-pw")});
    QVERIFY(passwd.waitForFinished());
    QFile users(m_dir.filePath(QStringLiteral("htpasswd")));
    QVERIFY(users.open(QIODevice::WriteOnly));
    users.write("john:" + passwd.readAllStandardOutput());
    users.close();

    QFile source(data(QStringLiteral("nginx-activesync.conf")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile config(m_dir.filePath(QStringLiteral("nginx.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QString::fromUtf8(source.readAll())
                     .arg(m_dir.path(), data(QStringLiteral("tls/hosts.pem")), data(QStringLiteral("tls/hosts.key")),
                          users.fileName())
                     .toUtf8());
    config.close();
    m_nginx.setProcessChannelMode(QProcess::ForwardedChannels);
    m_nginx.start(nginx, {QStringLiteral("-p"), m_dir.path(), QStringLiteral("-c"), config.fileName(),
                          QStringLiteral("-e"), m_dir.filePath(QStringLiteral("error.log"))});
    QVERIFY(m_nginx.waitForStarted());
    auto up = [] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress(QStringLiteral("127.0.0.4")), 443);
        return probe.waitForConnected(200);
    };
    for (int i = 0; i < 50 && !up(); ++i)
        QTest::qWait(100);
    QFile errors(m_dir.filePath(QStringLiteral("error.log")));
    errors.open(QIODevice::ReadOnly);
    QVERIFY2(up(), errors.readAll().constData());

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(data(QStringLiteral("tls/ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);
    QTRY_VERIFY_WITH_TIMEOUT(Network::instance()->isOnline(), 5000);
    m_window = new MApplicationWindow;
    m_window->show();
}

void TestCheckCredentialsNginx::cleanupTestCase()
{
    delete m_window;
    m_nginx.terminate();
    m_nginx.waitForFinished(5000);
}

std::unique_ptr<VelAccountSetupContext> TestCheckCredentialsNginx::context(const QString &password)
{
    auto result = std::make_unique<VelAccountSetupContext>(nullptr, AccountsUI::CreateNew);
    Settings &settings = result->settings;
    settings[Key::ExchangeServer] = QStringLiteral("mail.example.test");
    settings[Key::Port] = 443;
    settings[Key::SecureConnection] = true;
    settings[Key::Username] = QStringLiteral("john");
    settings[Key::Password] = password;
    return result;
}

void TestCheckCredentialsNginx::rightCredentialsPass()
{
    auto ctx = context(QStringLiteral("right-pw"));
    VelCheckCredentialsDialog page(ctx.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window);
    QVERIFY(done.wait(10000));
    QCOMPARE(page.error(), 0);
    page.disappear();
}

void TestCheckCredentialsNginx::wrongThenCorrected()
{
    auto ctx = context(QStringLiteral("wrong-pw"));
    VelCheckCredentialsDialog page(ctx.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window);
    QTRY_VERIFY_WITH_TIMEOUT(page.authenticationSheet() && page.authenticationSheet()->isVisible(), 10000);
    QCOMPARE(done.count(), 0);
    page.authenticationSheet()->findChild<MTextEditVkb *>(QStringLiteral("passwordTextEdit"))->setText(QStringLiteral("right-pw"));
    page.authenticationSheet()->findChild<MAction *>(QStringLiteral("sheetSignInAction"))->trigger();
    QVERIFY(done.wait(10000));
    QCOMPARE(page.error(), 0);

    QFile log(m_dir.filePath(QStringLiteral("access.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray requests = log.readAll();
    QVERIFY2(requests.contains("\"OPTIONS /Microsoft-Server-ActiveSync HTTP/1.1\" 401"), requests.constData());
    QVERIFY2(requests.contains("\"OPTIONS /Microsoft-Server-ActiveSync HTTP/1.1\" 200"), requests.constData());
    page.disappear();
}

QTEST_MAIN(TestCheckCredentialsNginx)
#include "tst_checkcredentials_nginx.moc"
