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

#include <QTimer>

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
        //% "Microsoft 365 signs in with your organisation's account (OAuth 2.0), and no OAuth client id is configured on this device. Enter your organisation's client id in the connection settings."
        return qtTrId("qtn_asnc::error_sign_in_microsoft365");
    }
    //% "This server requires a sign-in method that this account type cannot use yet."
    return qtTrId("qtn_asnc::error_sign_in_not_supported");
}

VelUtils::Message VelUtils::checkFailureMessage(const VelCredentialsCheck &check)
{
    using Outcome = VelCredentialsCheck::Outcome;
    const QString host = check.url().host();
    switch (check.outcome()) {
    case Outcome::NoResponse:
        return {QString(), qtTrId("qtn_asnc::error_no_response")};
    case Outcome::HostNotFound:
    case Outcome::NotActiveSync:
        return {QString(), qtTrId("qtn_asnc::error_server_address")};
    case Outcome::UnsupportedSignIn:
        // Not the password: asking for it again would change nothing.
        return {QString(), signInNotSupportedText(host)};
    case Outcome::Forbidden:
        return {QString(), forbiddenText(host, check.serverText())};
    case Outcome::TokenNotSent:
        //% "Your sign-in was not sent to %1: its certificate is not one this device trusts on its own. Ask your administrator."
        return {QString(), qtTrId("qtn_asnc::oauth_token_not_sent").arg(host)};
    default:
        return {qtTrId("qtn_asnc::setup_connection_error"), qtTrId("qtn_asnc::setup_check_settings")};
    }
}

QString VelUtils::forbiddenText(const QString &host, const QString &serverText)
{
    //% "%1 let you sign in, but does not let this device use your mailbox: ActiveSync may not be enabled for your account, or your organisation blocks this device. Ask your administrator."
    QString text = qtTrId("qtn_asnc::error_forbidden").arg(host);
    if (!serverText.isEmpty()) {
        //% "The server says: %1"
        text += QLatin1Char('\n') + qtTrId("qtn_asnc::server_says").arg(serverText);
    }
    return text;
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
