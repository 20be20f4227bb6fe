// SPDX-License-Identifier: LGPL-2.1-or-later
// The account's proof against Debian's Horde, its ActiveSync server as an
// administrator set it up (tests/data/horde): provisioning forced, allowed
// or off, a policy that asks for a device password, a user denied
// ActiveSync, a device the administrator blocked or is wiping. The check
// page runs it as the set-up does, on the real test host names.
#include <velcheckcredentialsdialog.h>

#include <deviceidentity.h>
#include <velaccountsetupcontext.h>
#include <velnetwork.h>
#include <velpolicypage.h>

#include <hordeserver.h>
#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mmessagebox.h>
#include <testdata.h>
#include <shownfailure.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QtNetwork>
#include <QtTest>

#include <memory>

using namespace VelUtils;

namespace {

const QString Options = QStringLiteral("OPTIONS - 200");
const QString NeedsPolicy = QStringLiteral("POST FolderSync 449");
const QString Provision = QStringLiteral("POST Provision 200");
const QString Folders = QStringLiteral("POST FolderSync 200");

const QHash<QString, QString> Passwords {
    {QStringLiteral("alice"), QStringLiteral("alice-horde-pw")}, {QStringLiteral("bob"), QStringLiteral("bob-horde-pw")},
    {QStringLiteral("carol"), QStringLiteral("carol-horde-pw")}, {QStringLiteral("dave"), QStringLiteral("dave-horde-pw")},
    {QStringLiteral("erin"), QStringLiteral("erin-horde-pw")}};

} // namespace

class TestHordeProof : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void proof_data();
    void proof();

private:
    // One set-up's check of `user` on a device Horde knows as `deviceId`.
    std::unique_ptr<VelAccountSetupContext> context(const QString &user, const QString &deviceId) const;

    std::unique_ptr<HordeServer> m_horde;
    std::unique_ptr<MApplicationWindow> m_window;
};

void TestHordeProof::initTestCase()
{
    if (qEnvironmentVariableIsSet("VEL_NO_NETNS"))
        QSKIP("needs a network namespace of its own (root)");
    QString why;
    if (!HordeServer::available(&why))
        QSKIP(qPrintable(why));
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(TestData::tls(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(ssl);
    m_horde = std::make_unique<HordeServer>();
    QVERIFY2(m_horde->start(&why), qPrintable(why));
    m_window = std::make_unique<MApplicationWindow>();
    m_window->show();
    QTRY_VERIFY(Network::instance()->isOnline());
}

std::unique_ptr<VelAccountSetupContext> TestHordeProof::context(const QString &user, const QString &deviceId) const
{
    auto context = std::make_unique<VelAccountSetupContext>(nullptr, AccountsUI::CreateNew);
    context->settings.set(Key::EmailAddress, user + QStringLiteral("@example.test"));
    context->settings.set(Key::Username, user);
    context->settings.set(Key::Password, Passwords.value(user));
    context->settings.set(Key::ExchangeServer, QStringLiteral("mail.example.test"));
    context->settings.set(Key::Port, 443);
    context->settings.set(Key::SecureConnection, true);
    context->settings.set(Key::DeviceId, deviceId);
    return context;
}

void TestHordeProof::proof_data()
{
    QTest::addColumn<QString>("user");
    // What the administrator does to the device once it has synced: "block"
    // or "wipe"; empty: nothing.
    QTest::addColumn<QString>("administrator");
    QTest::addColumn<int>("accept"); // the answer on the policy page; -1: no page
    QTest::addColumn<QByteArray>("refusal"); // the message's text id; empty: proven
    QTest::addColumn<QStringList>("requests"); // as Horde saw them

    const QStringList provisioned {Options, NeedsPolicy, Provision, Provision, Folders};
    QTest::newRow("provisioning forced, Horde's default policy") << "alice" << "" << -1 << QByteArray() << provisioned;
    QTest::newRow("provisioning off") << "bob" << "" << -1 << QByteArray() << QStringList {Options, Folders};
    // "Allow non-provisionable devices" still provisions a device that can.
    QTest::newRow("non-provisionable devices allowed") << "dave" << "" << -1 << QByteArray() << provisioned;
    // Horde takes only a policy met in full: our honest "partly met" is refused.
    QTest::newRow("device password demanded, accepted")
        << "erin" << "" << 1 << QByteArray("qtn_asnc::proof_policy_not_met")
        << QStringList {Options, NeedsPolicy, Provision, Provision};
    QTest::newRow("device password demanded, declined")
        << "erin" << "" << 0 << QByteArray("qtn_asnc::proof_policy_declined")
        << QStringList {Options, NeedsPolicy, Provision};
    // Horde answers OPTIONS for a user it denies ActiveSync, then fails the
    // first command with HTTP 500 (its SQL state refuses a device without a
    // user) where its code means 126.
    QTest::newRow("ActiveSync denied to the user")
        << "carol" << "" << -1 << QByteArray("qtn_asnc::proof_server_error")
        << QStringList {Options, QStringLiteral("POST FolderSync 500")};
    // Blocked: Horde answers the Provision with status 129.
    QTest::newRow("device blocked by the administrator")
        << "alice" << "block" << -1 << QByteArray("qtn_asnc::proof_device_blocked")
        << QStringList {Options, NeedsPolicy, Provision};
    // A wipe: FolderSync with status 140 in AirSync's code page.
    QTest::newRow("device to be wiped") << "alice" << "wipe" << -1 << QByteArray("qtn_asnc::proof_remote_wipe")
                                        << QStringList {Options, Folders};
}

void TestHordeProof::proof()
{
    QFETCH(QString, user);
    QFETCH(QString, administrator);
    QFETCH(int, accept);
    QFETCH(QByteArray, refusal);
    QFETCH(QStringList, requests);

    const QString deviceId = DeviceIdentity::newDeviceId();
    if (!administrator.isEmpty()) {
        // The device syncs once, then the administrator acts on it.
        auto first = context(user, deviceId);
        VelCheckCredentialsDialog page(first.get());
        QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
        page.appear(m_window.get());
        QVERIFY(done.wait(30000));
        QCOMPARE(page.error(), 0);
        QString why;
        QVERIFY2(m_horde->administer(administrator, deviceId, &why), qPrintable(why));
    }
    const int before = m_horde->requests().size();

    auto setup = context(user, deviceId);
    VelCheckCredentialsDialog page(setup.get());
    QSignalSpy done(&page, &VelCheckCredentialsDialog::done);
    page.appear(m_window.get());
    if (accept >= 0) {
        QTRY_VERIFY_WITH_TIMEOUT(page.policyPage() && page.policyPage()->isVisible(), 30000);
        if (accept)
            QVERIFY(saveScreenshot(m_window.get(), QStringLiteral("VelPolicyPage-horde")));
        (accept ? page.policyPage()->acceptButton() : page.policyPage()->cancelButton())->click();
    }
    if (refusal.isEmpty()) {
        QVERIFY2(done.wait(30000), m_horde->activeSyncLog().right(3000).constData());
        QCOMPARE(page.error(), 0);
        // What the sync engine goes on with.
        QCOMPARE(setup->settings.value(Key::DeviceId).toString(), deviceId);
        QCOMPARE(setup->settings.value(Key::ProtocolVersion).toString(), QStringLiteral("14.1"));
        QCOMPARE(setup->settings.value(Key::PolicyKey).toString().isEmpty(), !requests.contains(Provision));
        // Horde without a mail application lists its five stand-in mail folders.
        QCOMPARE(setup->finishedText(), qtTrId("qtn_asnc::proof_summary").arg(5).arg(QStringLiteral("Inbox")));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(shownFailure(&page), 30000);
        QString sentence = qtTrId(refusal.constData());
        if (sentence.contains(QLatin1String("%1")))
            sentence = sentence.arg(QStringLiteral("mail.example.test"));
        QCOMPARE(shownFailure(&page)->text(), sentence);
        QVERIFY(pressFailureAction(&page, QStringLiteral("checkChangeSettingsButton")));
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(page.error() != 0);
    }
    // nginx logs a request once it has answered it.
    QTRY_COMPARE(m_horde->requests().mid(before), requests);
}

QTEST_MAIN(TestHordeProof)
#include "tst_hordeproof.moc"
