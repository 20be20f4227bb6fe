#include "veldiscoverprogressview.h"

#include "velaccountsetupcontext.h"
#include "velmessages.h"

#include <mbutton.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mmessagebox.h>
#include <queryprogresspanel.h>
#include <velcertmanager.h>
#include <veldiscoverengine.h>
#include <vellogging.h>
#include <velnetwork.h>

#include <QTimer>

VelDiscoverProgressView::VelDiscoverProgressView(VelAccountSetupContext *context)
    : MApplicationPage(nullptr)
    , context(context)
    , startTimer(new QTimer(this))
{
    VEL_ASSERT(context);
    startTimer->setObjectName(QStringLiteral("discoverStartTimer"));
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
    connect(this, &MSceneWindow::appeared, this, &VelDiscoverProgressView::onDelayedStart, Qt::QueuedConnection);
}

void VelDiscoverProgressView::createContent()
{
    setTitle(qtTrId("qtn_acc::login_title1"));
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    setComponentsDisplayMode(AllComponents, MApplicationPageModel::Hide);

    auto *layout = new MLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    auto *panel = new QueryProgressPanel(qtTrId("qtn_asnc::autodiscovery_fetch"));
    policy->addItem(panel);
    cancelButton = panel->cancelButton();
    cancelButton->setObjectName(QStringLiteral("discoverCancelButton"));

    connect(cancelButton, &MButton::clicked, this, &VelDiscoverProgressView::onCancelButtonClicked);
    startTimer->setSingleShot(true);
    startTimer->setInterval(StartDelayMs);
    connect(startTimer, &QTimer::timeout, this, &VelDiscoverProgressView::onStart);

    qCDebug(velPages) << Q_FUNC_INFO << "VelDiscoverProgressView: initializing network...";
    discovery = new VelDiscoverEngine(&context->settings, this);
    connect(discovery, &VelDiscoverEngine::redirectConfirmationNeeded, this,
            &VelDiscoverProgressView::onRedirectConfirmationNeeded);
    network = discovery->network();
    connect(discovery, &VelDiscoverEngine::finished, this, &VelDiscoverProgressView::onFinished);
    qCDebug(velPages) << Q_FUNC_INFO << "VelDiscoverProgressView: constructed";
}

void VelDiscoverProgressView::onDelayedStart()
{
    if (!network) {
        onFinished(-1);
        return;
    }
    VelUtils::Network *net = VelUtils::Network::instance();
    if (net->isOnline()) {
        qCDebug(velPages) << Q_FUNC_INFO << "already online";
        startTimer->start();
        return;
    }
    qCDebug(velPages) << Q_FUNC_INFO << "currently offline, trying to go online";
    connect(net, &VelUtils::Network::onlineStateChanged, this, &VelDiscoverProgressView::onOnlineStateChanged,
            Qt::UniqueConnection);
    net->goOnline();
}

void VelDiscoverProgressView::onOnlineStateChanged(bool online)
{
    disconnect(VelUtils::Network::instance(), &VelUtils::Network::onlineStateChanged, this,
               &VelDiscoverProgressView::onOnlineStateChanged);
    if (!online) {
        qCWarning(velPages) << Q_FUNC_INFO << "offline";
        onFinished(-1);
        return;
    }
    qCDebug(velPages) << Q_FUNC_INFO << "online";
    onStart();
}

void VelDiscoverProgressView::onStart()
{
    if (!discovery->start())
        VelUtils::showError(qtTrId("qtn_mail::nsa_settings_error"));
}

void VelDiscoverProgressView::onFinished(int result)
{
    startTimer->stop();
    if (discovery)
        discovery->abortAll();
    closeQuestions();
    qCDebug(velPages) << Q_FUNC_INFO << "result = " << result;
    VelUtils::CertManager::instance()->clearRejected();
    disconnect(VelUtils::Network::instance(), &VelUtils::Network::onlineStateChanged, this,
               &VelDiscoverProgressView::onOnlineStateChanged);
    if (result != 0) {
        VelUtils::Settings &settings = context->settings;
        settings[VelUtils::Key::SecureConnection] = true;
        settings[VelUtils::Key::ExchangeServer] = QString();
        settings[VelUtils::Key::Port] = 443;
        settings[VelUtils::Key::UriPath] = VelUtils::DefaultUriPath;
        VelUtils::showError(qtTrId("qtn_mail::nsa_settings_error"));
    }
    Q_EMIT done();
}

void VelDiscoverProgressView::onCancelButtonClicked()
{
    startTimer->stop();
    if (discovery)
        discovery->abortAll();
    closeQuestions();
    disconnect(VelUtils::Network::instance(), &VelUtils::Network::onlineStateChanged, this,
               &VelDiscoverProgressView::onOnlineStateChanged);
    disappear();
}

void VelDiscoverProgressView::onRedirectConfirmationNeeded(int question, const QString &host)
{
    // Opened, not run: the run goes on (or ends) while the user reads it.
    auto *box = new MMessageBox(QString(), M::YesButton | M::NoButton, window());
    box->setObjectName(QStringLiteral("velRedirectQuestion"));
    //% "Your e-mail domain sends you to %1 for your settings. Send your user name and password there?"
    box->setText(qtTrId("qtn_asnc::confirm_redirect").arg(host));
    connect(box, &MDialog::finished, this, [this, box, question](int result) {
        questions.removeAll(box);
        box->deleteLater();
        discovery->answerRedirect(question, result == MDialog::Accepted);
    });
    questions.append(box);
    box->open();
}

void VelDiscoverProgressView::closeQuestions()
{
    // The run is over: a late answer would change nothing.
    const QList<QPointer<MMessageBox>> open = questions;
    questions.clear();
    for (const QPointer<MMessageBox> &box : open) {
        if (box) {
            box->disconnect(this);
            box->close();
            box->deleteLater();
        }
    }
}
