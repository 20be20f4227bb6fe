// SPDX-License-Identifier: LGPL-2.1-or-later
// The credentials check against nginx with Basic authentication (htpasswd):
// right credentials pass, wrong ones open the sheet, corrected ones pass.
#include <velauthenticationfaildsheet.h>
#include <velcheckcredentialsdialog.h>

#include <velaccountsetupcontext.h>
#include <velnetwork.h>

#include <maction.h>
#include <nginxserver.h>
#include <mapplicationwindow.h>
#include <mtexteditvkb.h>
#include <translationpackages.h>

#include <QtNetwork>
#include <testdata.h>

#include <QtTest>

#include <memory>

using namespace VelUtils;

namespace {
} // namespace

// Runs the credentials dialog against a live nginx that initTestCase starts once for both tests.
// Each test builds its own account settings through context(), shows a dialog over the shared
// window and waits for its done signal; the password is what differs between the two. Server,
// access log, window and the process-wide TLS configuration are shared, so the set-up has to be
// complete before the first dialog appears.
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
    NginxServer m_nginx;
    MApplicationWindow *m_window = nullptr;
};

void TestCheckCredentialsNginx::initTestCase()
{
    // The server takes port 443 and the client looks it up by host name, hence the need for root
    // and a hosts file. A skip here keeps the tests below from running at all.
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a private network namespace with its own hosts file (root)");
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    QProcess passwd;
    passwd.start(QStringLiteral("openssl"), {QStringLiteral("passwd"), QStringLiteral("-apr1"), QStringLiteral("right-pw")});
    QVERIFY(passwd.waitForFinished());
    QFile users(m_dir.filePath(QStringLiteral("htpasswd")));
    QVERIFY(users.open(QIODevice::WriteOnly));
    // openssl ends its output with a newline, so user name, colon and hash make one complete
    // htpasswd line.
    users.write("john:" + passwd.readAllStandardOutput());
    // Closing flushes the buffered line to disk before nginx is given the path.
    users.close();
    QString error;
    QVERIFY2(m_nginx.start(TestData::path(QStringLiteral("nginx-activesync.conf")),
                           {TestData::path(QStringLiteral("tls/hosts.pem")), TestData::path(QStringLiteral("tls/hosts.key")), users.fileName(),
                            TestData::path(QStringLiteral("activesync/foldersync.wbxml"))},
                           QHostAddress(QStringLiteral("127.0.0.4")), 443, &error),
             qPrintable(error));

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // The test CA is added to the existing ones, not put in their place. The default configuration
    // reaches only connections that pick it up later, so this comes before any dialog.
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(TestData::path(QStringLiteral("tls/ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);
    QTRY_VERIFY_WITH_TIMEOUT(Network::instance()->isOnline(), 5000);
    m_window = new MApplicationWindow;
    m_window->show();
}

void TestCheckCredentialsNginx::cleanupTestCase()
{
    // Deleting null does nothing, so this also holds when initTestCase ended before it made the
    // window.
    delete m_window;
}

std::unique_ptr<VelAccountSetupContext> TestCheckCredentialsNginx::context(const QString &password)
{
    auto result = std::make_unique<VelAccountSetupContext>(nullptr, AccountsUI::CreateNew);
    SettingsRecord &settings = result->settings;
    settings.set(Key::ExchangeServer, QStringLiteral("mail.example.test"));
    settings.set(Key::Port, 443);
    settings.set(Key::SecureConnection, true);
    settings.set(Key::Username, QStringLiteral("john"));
    settings.set(Key::Password, password);
    return result;
}

void TestCheckCredentialsNginx::rightCredentialsPass()
{
    // The dialog gets a bare pointer to the context. Declared first, the context is destroyed last
    // and outlives the dialog.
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
    // The pointer is tested first because the sheet need not exist until the server has refused
    // the password.
    QTRY_VERIFY_WITH_TIMEOUT(page.authenticationSheet() && page.authenticationSheet()->isVisible(), 10000);
    // A refusal must not end the check: done stays silent while the sheet is open, so the wait
    // below can only see the second attempt.
    QCOMPARE(done.count(), 0);
    page.authenticationSheet()->findChild<MTextEditVkb *>(QStringLiteral("passwordTextEdit"))->setText(QStringLiteral("right-pw"));
    page.authenticationSheet()->findChild<MAction *>(QStringLiteral("sheetSignInAction"))->trigger();
    QVERIFY(done.wait(10000));
    QCOMPARE(page.error(), 0);

    // nginx writes its access log after it answered: wait for the lines.
    QTRY_VERIFY2(m_nginx.accessLog().contains("\"OPTIONS /Microsoft-Server-ActiveSync HTTP/1.1\" 401"), m_nginx.accessLog().constData());
    // The 200 shows that the corrected password went to the server and was not just accepted by
    // the sheet.
    QTRY_VERIFY2(m_nginx.accessLog().contains("\"OPTIONS /Microsoft-Server-ActiveSync HTTP/1.1\" 200"), m_nginx.accessLog().constData());
    page.disappear();
}

QTEST_MAIN(TestCheckCredentialsNginx)
#include "tst_checkcredentials_nginx.moc"
