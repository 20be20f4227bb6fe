// SPDX-License-Identifier: LGPL-2.1-or-later
// Server certificate trust and client certificates against TLS servers on
// loopback; the certificate question is answered by pressing its buttons.
#include <velcertmanager.h>

#include <activesynccertificates.h>
#include <mbutton.h>
#include <mdialog.h>
#include <mlabel.h>
#include <logcapture.h>
#include <scriptedhttpserver.h>
#include <testdata.h>
#include <translationpackages.h>
#include <platformcertificatequestion.h>
#include <wardencertman.h>
#include <certificatequestiondialog.h>
#include <mapplicationwindow.h>
#include <toplevel.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QtNetwork>
#include <QtTest>

#include <memory>

namespace {

using TestData::certificate;

// An https server on loopback that answers every GET with 200.
struct TlsServer : ScriptedHttpServer
{
    TlsServer(const QString &chain, const QString &key)
        : ScriptedHttpServer(QHostAddress::LocalHost, 0, TestData::tls(chain), TestData::tls(key))
    {
        Answer ok;
        ok.body = QByteArrayLiteral("ok");
        answer("GET", ok);
    }
};

// Presses Accept or Reject on each certificate question, in script order.
class Answerer : public QObject
{
public:
    explicit Answerer(QList<bool> script)
        : m_script(std::move(script))
    {
        connect(WardenCertmanNotifier::instance(), &WardenCertmanNotifier::questionShown, this,
                [this](QObject *dialog) {
                    const bool accept = m_script.isEmpty() ? false : m_script.takeFirst();
                    texts << dialog->findChild<MLabel *>(QStringLiteral("wardenCertificateText"))->text();
                    // Pressed once the dialog runs.
                    QTimer::singleShot(20, dialog, [dialog, accept] {
                        dialog->findChild<MButton *>(accept ? QStringLiteral("wardenAcceptButton")
                                                            : QStringLiteral("wardenRejectButton"))
                            ->click();
                    });
                });
    }
    int questions() const { return texts.size(); }
    QStringList texts;

private:
    QList<bool> m_script;
};

// Sends `count` requests at once and waits for all; returns their errors.
QList<QNetworkReply::NetworkError> fetch(VelUtils::CertManager &manager, const QUrl &url, int count,
                                         const QByteArray &clientCertificate = QByteArray(),
                                         const QList<QSslCertificate> &trusted = {})
{
    QNetworkAccessManager nam;
    QObject::connect(&nam, &QNetworkAccessManager::sslErrors, &manager, &VelUtils::CertManager::onSslErrors);
    QList<QNetworkReply *> replies;
    for (int i = 0; i < count; ++i) {
        QNetworkRequest request(url);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        if (!trusted.isEmpty())
            configuration.setCaCertificates(configuration.caCertificates() + trusted);
        manager.applyClientCertificate(configuration, clientCertificate);
        request.setSslConfiguration(configuration);
        // Separate connections, as parallel requests of one run have.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        replies.append(nam.get(request));
    }
    // The bound is generous: a loaded sanitizer run has taken over 20 s for
    // two questions. A reply still open at the end counts as timed out,
    // never as the NoError an unfinished reply reports.
    QList<QNetworkReply::NetworkError> errors;
    for (QNetworkReply *reply : replies) {
        if (!reply->isFinished())
            QSignalSpy(reply, &QNetworkReply::finished).wait(60000);
        errors.append(reply->isFinished() ? reply->error() : QNetworkReply::TimeoutError);
        reply->deleteLater();
    }
    return errors;
}

using Errors = QList<QNetworkReply::NetworkError>;
const auto Ok = QNetworkReply::NoError;
const auto Refused = QNetworkReply::SslHandshakeFailedError;

} // namespace

class TestVelCertManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void acceptedOnceForParallelRequests();
    void rejectedFailsAllUntilCleared();
    void oneCertificateSeveralErrors();
    void twoCertificatesOneRejected();
    void errorsDuringTheQuestionWaitForIt();
    void questionScrolls();
    void clientCertificate();
    void clientCertificateEmptyOrMissing();
};

void TestVelCertManager::initTestCase()
{
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

void TestVelCertManager::acceptedOnceForParallelRequests()
{
    TlsServer server(QStringLiteral("selfsigned.pem"), QStringLiteral("selfsigned.key"));
    VelUtils::CertManager manager;
    manager.setQuestion(PlatformCertificateQuestion::instance());
    Answerer answerer({true});
    QCOMPARE(fetch(manager, server.url(), 2), Errors({Ok, Ok}));
    QCOMPARE(answerer.questions(), 1);
    QCOMPARE(server.requests.size(), 2);

    // What the user saw.
    const QString text = answerer.texts.first();
    const QByteArray fingerprint =
        certificate(QStringLiteral("selfsigned.pem")).digest(QCryptographicHash::Sha256).toHex().toUpper();
    QVERIFY2(text.contains(QString::fromLatin1(fingerprint.left(2) + ':' + fingerprint.mid(2, 2))), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Vel Test")));
    QVERIFY(text.contains(qtTrId("qtn_certman::problem_self_signed").toHtmlEscaped()));

    // An accepted certificate is not asked about again.
    QCOMPARE(fetch(manager, server.url(), 1), Errors({Ok}));
    manager.clearRejected();
    QCOMPARE(fetch(manager, server.url(), 1), Errors({Ok}));
    QCOMPARE(answerer.questions(), 1);
}

void TestVelCertManager::rejectedFailsAllUntilCleared()
{
    TlsServer server(QStringLiteral("selfsigned.pem"), QStringLiteral("selfsigned.key"));
    VelUtils::CertManager manager;
    manager.setQuestion(PlatformCertificateQuestion::instance());
    Answerer answerer({false, true});
    QCOMPARE(fetch(manager, server.url(), 2), Errors({Refused, Refused}));
    QCOMPARE(answerer.questions(), 1);
    QCOMPARE(server.requests.size(), 0);

    QCOMPARE(fetch(manager, server.url(), 1), Errors({Refused})); // answered from memory
    QCOMPARE(answerer.questions(), 1);

    manager.clearRejected();
    QCOMPARE(fetch(manager, server.url(), 1), Errors({Ok})); // asked again, accepted
    QCOMPARE(answerer.questions(), 2);
}

void TestVelCertManager::oneCertificateSeveralErrors()
{
    // Signed by an unknown authority and issued to another host: several errors, one certificate.
    TlsServer server(QStringLiteral("server.pem"), QStringLiteral("server.key"));
    VelUtils::CertManager manager;
    manager.setQuestion(PlatformCertificateQuestion::instance());
    Answerer answerer({true});
    QCOMPARE(fetch(manager, server.url(), 1), Errors({Ok}));
    QCOMPARE(answerer.questions(), 1);
}

void TestVelCertManager::twoCertificatesOneRejected()
{
    // The leaf (issued to another host) and its unknown authority, sent along.
    TlsServer server(QStringLiteral("server-chain.pem"), QStringLiteral("server.key"));
    VelUtils::CertManager manager;
    manager.setQuestion(PlatformCertificateQuestion::instance());
    Answerer answerer({true, false});
    QCOMPARE(fetch(manager, server.url(), 1), Errors({Refused}));
    QCOMPARE(answerer.questions(), 2);
    QCOMPARE(server.requests.size(), 0);
}

// Errors about a certificate that is being asked about (another request's,
// delivered by the question's event loop) wait for that answer.
void TestVelCertManager::errorsDuringTheQuestionWaitForIt()
{
    const QList<QSslError> errors {QSslError(QSslError::SelfSignedCertificate, certificate(QStringLiteral("selfsigned2.pem")))};
    VelUtils::CertManager manager;
    manager.setQuestion(PlatformCertificateQuestion::instance());
    QNetworkAccessManager nam;
    QNetworkReply *first = nam.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:9/"))));
    QNetworkReply *second = nam.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:9/"))));

    bool innerReturned = false;
    bool innerReturnedBeforeAnswer = false;
    int questions = 0;
    auto connection = connect(WardenCertmanNotifier::instance(), &WardenCertmanNotifier::questionShown, this,
                              [&](QObject *dialog) {
                                  ++questions;
                                  // The other request's errors arrive while the question is open ...
                                  QTimer::singleShot(0, this, [&] {
                                      manager.onSslErrors(second, errors);
                                      innerReturned = true;
                                  });
                                  // ... and the user answers a little later.
                                  QTimer::singleShot(100, dialog, [&, dialog] {
                                      innerReturnedBeforeAnswer = innerReturned;
                                      dialog->findChild<MButton *>(QStringLiteral("wardenAcceptButton"))->click();
                                  });
                              });
    manager.onSslErrors(first, errors);
    disconnect(connection);
    QVERIFY(innerReturned);
    QVERIFY(!innerReturnedBeforeAnswer);
    QCOMPARE(questions, 1);
    first->abort();
    second->abort();
}

// The question never runs off the screen: what does not fit scrolls, and
// the scroll bar says so. It is named for what it asks, says what is wrong
// first, dates the certificate as the locale does, and a reflex rejects.
void TestVelCertManager::questionScrolls()
{
    CertificateQuestionDialog dialog(certificate(QStringLiteral("client-expired.pem")), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.height() <= MApplicationWindow::PortraitHeight);
    auto *scroll = dialog.findChild<QScrollArea *>(QStringLiteral("wardenCertificateScroll"));
    auto *text = dialog.findChild<MLabel *>(QStringLiteral("wardenCertificateText"));
    QVERIFY(scroll && text);
    QCOMPARE(dialog.title(), qtTrId("qtn_certman::untrusted_title"));
    const QString shown = text->text();
    QVERIFY(shown.indexOf(qtTrId("qtn_certman::problems")) < shown.indexOf(qtTrId("qtn_certman::subject")));
    const QSslCertificate expired = certificate(QStringLiteral("client-expired.pem"));
    QVERIFY(shown.contains(QLocale().toString(expired.effectiveDate().toLocalTime().date(), QLocale::ShortFormat)));
    QVERIFY(!shown.contains(QLatin1String("T00:00:00")));
    QVERIFY(dialog.findChild<MButton *>(QStringLiteral("wardenRejectButton"))->isDefault());
    QVERIFY(!dialog.findChild<MButton *>(QStringLiteral("wardenAcceptButton"))->isDefault());
    QTRY_VERIFY(text->height() <= scroll->viewport()->height() || scroll->verticalScrollBar()->isVisible());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // The last line (the problems) is inside the viewport now.
    const QPoint bottom = text->mapTo(scroll->viewport(), QPoint(0, text->height() - 1));
    QVERIFY(bottom.y() < scroll->viewport()->height());
    QVERIFY(saveScreenshot(&dialog, QStringLiteral("CertificateQuestionDialog-scrolled")));
}

void TestVelCertManager::clientCertificate()
{
    QTemporaryDir store;
    for (const QString &name : {QStringLiteral("client.pem"), QStringLiteral("client.key")})
        QVERIFY(QFile::copy(TestData::tls(name), store.filePath(name)));
    qputenv("VEL_CLIENT_CERTIFICATES_DIR", store.path().toLocal8Bit());
    QList<Activesync::CertificateDetails> installed;
    QVERIFY(Activesync::getInstalledClientCertificatesInfo(installed));
    QCOMPARE(installed.size(), 1);
    const QByteArray id = installed.first().identifier;

    TlsServer server(QStringLiteral("selfsigned.pem"), QStringLiteral("selfsigned.key"));
    server.requireClientCertificate(certificate(QStringLiteral("ca.pem")));
    const QList<QSslCertificate> trustServer {certificate(QStringLiteral("selfsigned.pem"))};
    VelUtils::CertManager manager;
    manager.setQuestion(PlatformCertificateQuestion::instance());

    QVERIFY(fetch(manager, server.url(), 1, QByteArray(), trustServer).first() != Ok); // none: refused
    QCOMPARE(fetch(manager, server.url(), 1, id, trustServer), Errors({Ok}));
    QCOMPARE(server.requests.last().clientCertificate, certificate(QStringLiteral("client.pem")));

    // The second use needs no store: both come from the caches.
    QVERIFY(QDir(store.path()).removeRecursively());
    QString all;
    {
        LogCapture log;
        QCOMPARE(fetch(manager, server.url(), 1, id, trustServer), Errors({Ok}));
        all = log.text();
    }
    QVERIFY2(all.contains(QStringLiteral("Client certificate \"%1\" has been found in cache").arg(QString::fromLatin1(id))), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("Private key for certificate \"%1\" has been found in cache").arg(QString::fromLatin1(id))), qPrintable(all));
    QVERIFY(!all.contains(QStringLiteral("BEGIN")));
    qunsetenv("VEL_CLIENT_CERTIFICATES_DIR");
}

void TestVelCertManager::clientCertificateEmptyOrMissing()
{
    QTemporaryDir store;
    qputenv("VEL_CLIENT_CERTIFICATES_DIR", store.path().toLocal8Bit());
    VelUtils::CertManager manager;
    manager.setQuestion(PlatformCertificateQuestion::instance());
    const QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();

    QSslConfiguration configuration = defaults;
    manager.applyClientCertificate(configuration, QByteArray());
    QVERIFY(configuration == defaults);

    // A certificate the store does not have leaves the configuration alone.
    manager.applyClientCertificate(configuration, QByteArray("0123abcd"));
    QVERIFY(configuration.localCertificate().isNull());
    QVERIFY(configuration.privateKey().isNull());

    // A certificate without its key: the certificate is not enough.
    QVERIFY(QFile::copy(TestData::tls(QStringLiteral("client.pem")), store.filePath(QStringLiteral("lonely.pem"))));
    QList<Activesync::CertificateDetails> installed;
    QVERIFY(Activesync::getInstalledClientCertificatesInfo(installed));
    QVERIFY(installed.isEmpty());
    qunsetenv("VEL_CLIENT_CERTIFICATES_DIR");
}

QTEST_MAIN(TestVelCertManager)
#include "tst_velcertmanager.moc"
