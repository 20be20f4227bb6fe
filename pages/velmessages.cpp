// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velmessages.h"

#include "vellogging.h"

#include <mapplication.h>
#include <mapplicationwindow.h>
#include <mbanner.h>
#include <mbutton.h>
#include <mdialog.h>
#include <mmessagebox.h>
#include <mlabel.h>

#include <velcredentialscheck.h>
#include <velsigninmethod.h>

#include <QStringList>
#include <QTimer>
#include <QUrl>

MMessageBox *VelUtils::verbQuestion(const QString &objectName, const QString &text, const QString &act,
                                    const QString &keep, bool risky, QWidget *parent)
{
    auto *box = new MMessageBox(QString(), M::YesButton | M::NoButton, parent);
    box->setObjectName(objectName);
    box->setText(text);
    box->button(M::YesButton)->setText(act);
    if (risky)
        box->button(M::YesButton)->setStyleName(QStringLiteral("CommonDestructiveButtonInverted"));
    box->button(M::NoButton)->setText(keep);
    box->setDefaultButton(M::NoButton);
    return box;
}

QString VelUtils::accountName(const QString &address, const QString &username, const QString &displayName)
{
    for (const QString &name : {address, username, displayName}) {
        if (!name.trimmed().isEmpty())
            return name.trimmed();
    }
    //% "this account"
    return qtTrId("qtn_asnc::account_unnamed");
}

QString VelUtils::signInNotSupportedText(const QString &host)
{
    if (VelSignInMethod::isMicrosoft365Host(host)) {
        //% "Your organisation signs you in with Microsoft 365, and this device has not been set up for your organisation's sign-in yet. Ask your IT department for the sign-in settings to enter under Show advanced settings in the connection settings."
        return qtTrId("qtn_asnc::error_sign_in_microsoft365");
    }
    //% "Your server asks for a way of signing in that this device does not offer. Ask your IT department whether your account can sign in with a password."
    return qtTrId("qtn_asnc::error_sign_in_not_supported");
}

VelUtils::Message VelUtils::checkFailureMessage(const VelCredentialsCheck &check)
{
    using Outcome = VelCredentialsCheck::Outcome;
    const QString host = check.url().host();
    QStringList details;
    if (check.url().isValid())
        details << check.url().adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
    if (check.httpStatus() > 0)
        details << QStringLiteral("HTTP %1").arg(check.httpStatus());
    else if (check.networkError() != 0)
        details << QStringLiteral("network error %1").arg(check.networkError());
    if (!check.serverText().isEmpty()) {
        //% "The server says: %1"
        details << qtTrId("qtn_asnc::server_says").arg(check.serverText());
    }
    Message message;
    message.details = details.join(QLatin1Char('\n'));
    switch (check.outcome()) {
    case Outcome::NoResponse:
        //% "No answer from the server"
        message.title = qtTrId("qtn_asnc::error_heading_no_answer");
        message.text = qtTrId("qtn_asnc::error_no_response");
        break;
    case Outcome::HostNotFound:
    case Outcome::NotActiveSync:
        //% "Server not found"
        message.title = qtTrId("qtn_asnc::error_heading_server");
        message.text = qtTrId("qtn_asnc::error_server_address");
        break;
    case Outcome::UnsupportedSignIn:
        // Not the password: asking for it again would change nothing.
        //% "Sign-in not possible"
        message.title = qtTrId("qtn_asnc::error_heading_sign_in");
        message.text = signInNotSupportedText(host);
        message.retryHelps = false;
        message.details += QLatin1Char('\n') + QString::fromLatin1(check.authenticate());
        break;
    case Outcome::Forbidden:
        //% "Access refused"
        message.title = qtTrId("qtn_asnc::error_heading_forbidden");
        message.text = forbiddenText(host);
        break;
    case Outcome::TokenNotSent:
        message.title = qtTrId("qtn_asnc::error_heading_sign_in");
        //% "Your sign-in was not sent to %1: its certificate is not one this device trusts on its own. Ask your IT department."
        message.text = qtTrId("qtn_asnc::oauth_token_not_sent").arg(host);
        break;
    default:
        message.title = qtTrId("qtn_asnc::setup_connection_error");
        message.text = qtTrId("qtn_asnc::setup_check_settings");
        break;
    }
    return message;
}

QString VelUtils::forbiddenText(const QString &host)
{
    //% "%1 let you sign in, but does not let this device use your mailbox: ActiveSync may not be enabled for your account, or your organisation blocks this device. Ask your IT department."
    return qtTrId("qtn_asnc::error_forbidden").arg(host);
}

QString VelUtils::signInRefusedText()
{
    //% "The server did not accept the user name or password."
    return qtTrId("qtn_asnc::sign_in_refused");
}

QString VelUtils::signInRefusedText(const QVariant &password)
{
    if (!password.toString().isEmpty())
        return signInRefusedText();
    //% "The server signs in with a password. Type your password and try again."
    return qtTrId("qtn_asnc::password_needed");
}

void VelUtils::showError(const QString &message)
{
    qCDebug(velPages) << Q_FUNC_INFO << "Message:" << message;

    MApplicationWindow *window = MApplication::activeWindow();
    if (!window) {
        qCWarning(velPages) << Q_FUNC_INFO << "no window to show the message on";
        return;
    }
    auto *banner = new MBanner;
    banner->setObjectName(QStringLiteral("velErrorBanner"));
    banner->setStyleName(QStringLiteral("InformationBanner"));
    banner->setIconID(QStringLiteral("icon-error"));
    banner->setTitle(message);
    banner->appear(window, MSceneWindow::DestroyWhenDone);
    // Precise: a coarse timer may fire up to 5 % early.
    QTimer::singleShot(ErrorBannerMs, Qt::PreciseTimer, banner, &MBanner::disappear);
}

void VelUtils::showErrorDialog(const QString &message)
{
    qCDebug(velPages) << Q_FUNC_INFO << "Message:" << message;

    MDialog dialog(QString(), M::OkButton);
    dialog.setObjectName(QStringLiteral("velErrorDialog"));
    auto *label = new MLabel(message);
    label->setObjectName(QStringLiteral("velErrorLabel"));
    label->setWordWrap(true);
    dialog.setCentralWidget(label);
    dialog.setModal(true);
    dialog.setSystem(true);
    dialog.exec();
}
