// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velcheckcredentialsdialog.h"

#include "velaccountsetupcontext.h"
#include "velauthenticationfaildsheet.h"
#include "velmessages.h"

#include <mbutton.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mmessagebox.h>
#include <queryprogresspanel.h>
#include <velcertmanager.h>
#include <velcredentialscheck.h>
#include <vellogging.h>
#include <velgoonline.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

VelCheckCredentialsDialog::VelCheckCredentialsDialog(VelAccountSetupContext *context)
    : MApplicationPage(nullptr)
    , context(context)
    , goOnline(new VelGoOnline(this))
{
    VEL_ASSERT(context);
    setEscapeMode(MApplicationPageModel::EscapeManualBack);
    connect(goOnline, &VelGoOnline::onlineStateChanged, this, &VelCheckCredentialsDialog::onOnlineStateChanged);
}

int VelCheckCredentialsDialog::error() const
{
    return probe ? probe->error() : 0;
}

void VelCheckCredentialsDialog::createContent()
{
    qCDebug(velPages) << Q_FUNC_INFO;
    setStyleName(QStringLiteral("CommonApplicationPageInverted"));
    setComponentsDisplayMode(AllComponents, MApplicationPageModel::Hide);
    setContentsMargins(0, 0, 0, 0);

    auto *layout = new MLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    auto *panel = new QueryProgressPanel(qtTrId("qtn_asnc::setup_verify"), qtTrId("qtn_asnc::setup_verify_desc"));
    policy->addItem(panel);
    cancelButton = panel->cancelButton();
    cancelButton->setObjectName(QStringLiteral("checkCancelButton"));

    connect(cancelButton, &MButton::clicked, this, &VelCheckCredentialsDialog::onCancelButtonClicked);
    connect(this, &MSceneWindow::appeared, this, &VelCheckCredentialsDialog::onAppeared);
    probe = new VelCredentialsCheck(&context->settings, this);
    connect(this, &VelCheckCredentialsDialog::finished, this, &VelCheckCredentialsDialog::onFinished);
    connect(probe, &VelCredentialsCheck::finished, this, &VelCheckCredentialsDialog::finished);
    connect(probe, &VelCredentialsCheck::plainHttpConfirmationNeeded, this,
            &VelCheckCredentialsDialog::onPlainHttpConfirmationNeeded);
}

void VelCheckCredentialsDialog::onAppeared()
{
    if (goOnline->start())
        probe->start();
    // else onOnlineStateChanged() follows
}

void VelCheckCredentialsDialog::onOnlineStateChanged(bool online)
{
    if (online)
        probe->start();
    else
        probe->failOffline();
}

void VelCheckCredentialsDialog::sendRequest()
{
    probe->resend();
}

void VelCheckCredentialsDialog::onFinished()
{
    const int code = error();
    qCDebug(velPages) << Q_FUNC_INFO << "error(" << 0 << ")=" << code;
    // Not the password: asking for it again would change nothing.
    if (probe && probe->outcome() == VelCredentialsCheck::Outcome::UnsupportedSignIn) {
        showMessage(QString(), VelUtils::signInNotSupportedText(probe->url().host()));
        return;
    }
    switch (code) {
    case QNetworkReply::NoError:
        // The check has let go of the manager already; the certificate
        // handler stays connected for the next appearance.
        Q_EMIT done();
        return;
    case QNetworkReply::TimeoutError:
        showMessage(QString(), qtTrId("qtn_asnc::error_no_response"));
        return;
    case QNetworkReply::AuthenticationRequiredError:
        if (!sheet) {
            sheet = new VelAuthenticationFaildSheet(*context);
            connect(sheet, &VelAuthenticationFaildSheet::accepted, this,
                    &VelCheckCredentialsDialog::onAuthenticationFaildSheetAccepted);
            connect(sheet, &VelAuthenticationFaildSheet::canceled, this,
                    &VelCheckCredentialsDialog::onAuthenticationFaildSheetCanceled);
        }
        sheet->appear(sceneManager(), MSceneWindow::KeepWhenDone);
        return;
    case QNetworkReply::HostNotFoundError:
        showMessage(QString(), qtTrId("qtn_asnc::error_server_address"));
        return;
    default:
        showMessage(qtTrId("qtn_asnc::setup_connection_error"), qtTrId("qtn_asnc::setup_check_settings"));
        return;
    }
}

void VelCheckCredentialsDialog::showMessage(const QString &title, const QString &text)
{
    auto *box = new MMessageBox(title, text, M::OkButton, window());
    box->setObjectName(QStringLiteral("velCheckMessage"));
    connect(box, &MMessageBox::accepted, this, &VelCheckCredentialsDialog::done);
    connect(box, &MMessageBox::rejected, this, &VelCheckCredentialsDialog::done);
    connect(this, &VelCheckCredentialsDialog::done, box, &QObject::deleteLater);
    box->open();
}

void VelCheckCredentialsDialog::onPlainHttpConfirmationNeeded(const QString &host)
{
    auto *box = new MMessageBox(QString(), M::YesButton | M::NoButton, window());
    box->setObjectName(QStringLiteral("velPlainHttpQuestion"));
    //% "The connection to %1 is not encrypted: your password would be readable on the network. Send it anyway?"
    box->setText(qtTrId("qtn_asnc::confirm_plain_http").arg(host));
    connect(box, &MDialog::finished, this, [this, box](int result) {
        box->deleteLater();
        if (result == MDialog::Accepted)
            probe->confirmPlainHttp(true);
        else
            onCancelButtonClicked(); // as if the check had been cancelled
    });
    plainHttpQuestion = box;
    box->open();
}

void VelCheckCredentialsDialog::onAuthenticationFaildSheetAccepted()
{
    sheet->disappear();
    sendRequest();
}

void VelCheckCredentialsDialog::onAuthenticationFaildSheetCanceled()
{
    sheet->disappear();
    Q_EMIT done();
}

void VelCheckCredentialsDialog::onCancelButtonClicked()
{
    VelUtils::CertManager::instance()->clearRejected();
    goOnline->cancel();
    if (plainHttpQuestion) {
        plainHttpQuestion->disconnect(this);
        plainHttpQuestion->close();
        plainHttpQuestion->deleteLater();
    }
    if (probe)
        probe->cancel();
    disappear();
}
