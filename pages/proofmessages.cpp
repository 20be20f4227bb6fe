// SPDX-License-Identifier: LGPL-2.1-or-later
#include "proofmessages.h"

#include <velaccountproof.h>

#include <QCoreApplication>

namespace ProofMessages {

namespace {

QString sentence(const VelAccountProof &proof)
{
    using Outcome = VelAccountProof::Outcome;
    const QString host = proof.url().host();
    switch (proof.outcome()) {
    case Outcome::Proven:
        return QString();
    case Outcome::NoCommonVersion:
        //% "%1 speaks only versions of ActiveSync that this device does not support."
        return qtTrId("qtn_asnc::proof_no_version").arg(host);
    case Outcome::CommandMissing:
        //% "%1 does not offer what this device needs to synchronise (%2)."
        return qtTrId("qtn_asnc::proof_command_missing").arg(host, proof.detail());
    case Outcome::PolicyToAccept:
    case Outcome::PolicyDeclined:
        //% "Your organisation's security policy was not accepted, so the account was not added."
        return qtTrId("qtn_asnc::proof_policy_declined");
    case Outcome::PolicyNotMet:
        //% "Your organisation's security policy cannot be met on this device. Ask your IT department to allow this device."
        return qtTrId("qtn_asnc::proof_policy_not_met");
    case Outcome::ProvisioningOff:
        //% "%1 requires a security policy on this device, and applying security policies is switched off for this account. Switch it on in the connection settings."
        return qtTrId("qtn_asnc::proof_provisioning_off").arg(host);
    case Outcome::RemoteWipe:
        //% "Your organisation has asked to wipe this account from this device. The account was not added. Ask your IT department."
        return qtTrId("qtn_asnc::proof_remote_wipe");
    case Outcome::UserDisabled:
        //% "Synchronising with a phone is not enabled for your account. Ask your IT department to enable ActiveSync for you."
        return qtTrId("qtn_asnc::proof_user_disabled");
    case Outcome::MailboxCannotSync:
        //% "Your mailbox is on a server that cannot synchronise with this device. Ask your IT department."
        return qtTrId("qtn_asnc::proof_mailbox_cannot_sync");
    case Outcome::DeviceBlocked:
        //% "Your organisation has blocked this device. Ask your IT department to allow it."
        return qtTrId("qtn_asnc::proof_device_blocked");
    case Outcome::AccessDenied:
        //% "The server denied this device access to your mailbox. Ask your IT department."
        return qtTrId("qtn_asnc::proof_access_denied");
    case Outcome::AccountDisabled:
        //% "Your account is disabled. Ask your IT department."
        return qtTrId("qtn_asnc::proof_account_disabled");
    case Outcome::TooManyDevices:
        //% "Your account already has as many devices as your organisation allows. Remove a device you no longer use in your mail's web portal, then try again."
        return qtTrId("qtn_asnc::proof_too_many_devices");
    case Outcome::VersionRefused:
        //% "%1 refused every version of ActiveSync that this device speaks."
        return qtTrId("qtn_asnc::proof_version_refused").arg(host);
    case Outcome::Forbidden:
        return VelUtils::forbiddenText(host);
    case Outcome::CredentialsRefused:
    case Outcome::TokenRefused:
        return VelUtils::signInRefusedText();
    case Outcome::AccountBlocked:
        //% "Your account is blocked. Ask your IT department."
        return qtTrId("qtn_asnc::proof_account_blocked");
    case Outcome::PasswordExpired:
        if (proof.credentialServiceUrl().isValid()) {
            //% "Your password has expired. Change it at %1, then try again."
            return qtTrId("qtn_asnc::proof_password_expired_link")
                .arg(QStringLiteral("<a href=\"%1\">%1</a>").arg(proof.credentialServiceUrl().toString().toHtmlEscaped()));
        }
        //% "Your password has expired. Change it, then try again."
        return qtTrId("qtn_asnc::proof_password_expired");
    case Outcome::Busy:
        //% "%1 is busy. Try again in a few minutes."
        return qtTrId("qtn_asnc::proof_busy").arg(host);
    case Outcome::MovedNoLocation:
    case Outcome::MovedElsewhere:
    case Outcome::MoveLoop:
        //% "Your mailbox has moved, and %1 did not say where to in a way this device can follow. Ask your IT department for your new server's address."
        return qtTrId("qtn_asnc::proof_moved").arg(host);
    case Outcome::ServerError:
    case Outcome::BadAnswer:
        //% "%1 could not list your folders. Try again later; if it goes on, ask your IT department."
        return qtTrId("qtn_asnc::proof_server_error").arg(host);
    case Outcome::NoResponse:
        return qtTrId("qtn_asnc::error_no_response");
    case Outcome::TlsFailed:
    case Outcome::NetworkError:
        return qtTrId("qtn_asnc::setup_check_settings");
    }
    return QString();
}

} // namespace

QString details(const VelAccountProof &proof)
{
    QStringList parts;
    if (proof.httpStatus() && proof.httpStatus() != 200)
        parts << QStringLiteral("HTTP %1").arg(proof.httpStatus());
    if (proof.status() > 0)
        parts << QStringLiteral("status %1").arg(proof.status());
    if (!proof.throttle().isEmpty())
        parts << QStringLiteral("X-MS-ASThrottle %1").arg(QString::fromLatin1(proof.throttle()));
    if (!proof.detail().isEmpty())
        parts << proof.detail();
    return parts.join(QStringLiteral(", "));
}

VelUtils::Message failure(const VelAccountProof &proof)
{
    using Outcome = VelAccountProof::Outcome;
    VelUtils::Message message;
    message.text = sentence(proof);
    message.details = details(proof);
    const Outcome outcome = proof.outcome();
    message.retryHelps = outcome == Outcome::Busy || outcome == Outcome::NoResponse || outcome == Outcome::NetworkError
        || outcome == Outcome::ServerError || outcome == Outcome::TooManyDevices || outcome == Outcome::PasswordExpired;
    switch (outcome) {
    case Outcome::NoResponse:
    case Outcome::TlsFailed:
    case Outcome::NetworkError:
        message.title = qtTrId("qtn_asnc::setup_connection_error");
        break;
    case Outcome::Busy:
        //% "Server busy"
        message.title = qtTrId("qtn_asnc::proof_heading_busy");
        break;
    case Outcome::CredentialsRefused:
    case Outcome::TokenRefused:
    case Outcome::PasswordExpired:
        //% "Sign-in refused"
        message.title = qtTrId("qtn_asnc::proof_heading_sign_in");
        break;
    default:
        //% "Account not added"
        message.title = qtTrId("qtn_asnc::proof_heading_refused");
        break;
    }
    return message;
}

QString summary(const VelAccountProof &proof)
{
    QStringList defaults;
    for (const int type : {int(VelAccountProof::Inbox), int(VelAccountProof::Calendar), int(VelAccountProof::Contacts)}) {
        const QString name = proof.defaultFolder(type).name;
        if (!name.isEmpty())
            defaults << name;
    }
    const int count = proof.folders().size();
    if (defaults.isEmpty()) {
        //% "Checked with your server: %1 folders."
        return qtTrId("qtn_asnc::proof_summary_plain").arg(count);
    }
    //% "Checked with your server: %1 folders, including %2."
    return qtTrId("qtn_asnc::proof_summary").arg(count).arg(defaults.join(QStringLiteral(", ")));
}

QString requirement(const EasPolicy::Requirement &requirement)
{
    const QString &name = requirement.name;
    const QString &value = requirement.value;
    if (name == QLatin1String("DevicePasswordEnabled"))
        //% "A password to unlock the device"
        return qtTrId("qtn_asnc::policy_password");
    if (name == QLatin1String("AlphanumericDevicePasswordRequired"))
        //% "A password with both letters and digits"
        return qtTrId("qtn_asnc::policy_alphanumeric");
    if (name == QLatin1String("MinDevicePasswordLength"))
        //% "A password of at least %1 characters"
        return qtTrId("qtn_asnc::policy_min_length").arg(value);
    if (name == QLatin1String("MinDevicePasswordComplexCharacters"))
        //% "At least %1 kinds of characters in the password (capitals, small letters, digits, symbols)"
        return qtTrId("qtn_asnc::policy_complex").arg(value);
    if (name == QLatin1String("AllowSimpleDevicePassword"))
        //% "No simple passwords such as 1111 or 1234"
        return qtTrId("qtn_asnc::policy_no_simple");
    if (name == QLatin1String("MaxInactivityTimeDeviceLock"))
        //% "The device locks after %1 minutes without use"
        return qtTrId("qtn_asnc::policy_lock_after").arg((value.toInt() + 59) / 60);
    if (name == QLatin1String("MaxDevicePasswordFailedAttempts"))
        //% "The device is wiped after %1 wrong passwords"
        return qtTrId("qtn_asnc::policy_wipe_after").arg(value);
    if (name == QLatin1String("DevicePasswordExpiration"))
        //% "A new password every %1 days"
        return qtTrId("qtn_asnc::policy_expiration").arg(value);
    if (name == QLatin1String("DevicePasswordHistory"))
        //% "None of the last %1 passwords again"
        return qtTrId("qtn_asnc::policy_history").arg(value);
    if (name == QLatin1String("RequireDeviceEncryption"))
        //% "The device's storage encrypted"
        return qtTrId("qtn_asnc::policy_encryption");
    if (name == QLatin1String("RequireStorageCardEncryption"))
        //% "Memory cards encrypted"
        return qtTrId("qtn_asnc::policy_card_encryption");
    if (name == QLatin1String("AllowBluetooth") && value == QLatin1String("1"))
        //% "Bluetooth for hands-free use only"
        return qtTrId("qtn_asnc::policy_bluetooth_handsfree");
    if (name == QLatin1String("RequireManualSyncWhenRoaming"))
        //% "No automatic synchronisation while roaming"
        return qtTrId("qtn_asnc::policy_roaming");
    if (name == QLatin1String("ApprovedApplicationList"))
        //% "Only applications your organisation approved"
        return qtTrId("qtn_asnc::policy_approved_apps");
    if (name == QLatin1String("UnapprovedInROMApplicationList"))
        //% "These built-in applications blocked: %1"
        return qtTrId("qtn_asnc::policy_blocked_apps").arg(value);
    static const QMap<QString, const char *> switchedOff {
        //% "No memory cards"
        {QStringLiteral("AllowStorageCard"), QT_TRID_NOOP("qtn_asnc::policy_no_storage_card")},
        //% "No camera"
        {QStringLiteral("AllowCamera"), QT_TRID_NOOP("qtn_asnc::policy_no_camera")},
        //% "No Wi-Fi"
        {QStringLiteral("AllowWiFi"), QT_TRID_NOOP("qtn_asnc::policy_no_wifi")},
        //% "No text messages"
        {QStringLiteral("AllowTextMessaging"), QT_TRID_NOOP("qtn_asnc::policy_no_sms")},
        //% "No other POP or IMAP e-mail accounts"
        {QStringLiteral("AllowPOPIMAPEmail"), QT_TRID_NOOP("qtn_asnc::policy_no_pop_imap")},
        //% "No Bluetooth"
        {QStringLiteral("AllowBluetooth"), QT_TRID_NOOP("qtn_asnc::policy_no_bluetooth")},
        //% "No infrared"
        {QStringLiteral("AllowIrDA"), QT_TRID_NOOP("qtn_asnc::policy_no_irda")},
        //% "No synchronising with a computer"
        {QStringLiteral("AllowDesktopSync"), QT_TRID_NOOP("qtn_asnc::policy_no_desktop_sync")},
        //% "No web browser"
        {QStringLiteral("AllowBrowser"), QT_TRID_NOOP("qtn_asnc::policy_no_browser")},
        //% "No personal e-mail accounts"
        {QStringLiteral("AllowConsumerEmail"), QT_TRID_NOOP("qtn_asnc::policy_no_consumer_email")},
        //% "No remote desktop"
        {QStringLiteral("AllowRemoteDesktop"), QT_TRID_NOOP("qtn_asnc::policy_no_remote_desktop")},
        //% "No sharing of the internet connection"
        {QStringLiteral("AllowInternetSharing"), QT_TRID_NOOP("qtn_asnc::policy_no_sharing")},
        //% "Only signed applications"
        {QStringLiteral("AllowUnsignedApplications"), QT_TRID_NOOP("qtn_asnc::policy_signed_apps")},
        //% "Only signed installation packages"
        {QStringLiteral("AllowUnsignedInstallationPackages"), QT_TRID_NOOP("qtn_asnc::policy_signed_packages")},
    };
    if (const char *id = switchedOff.value(name))
        return qtTrId(id);
    return QStringLiteral("%1: %2").arg(name, value);
}

} // namespace ProofMessages
