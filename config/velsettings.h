// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELSETTINGS_H
#define VELSETTINGS_H

#include "velassert.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <qmailaccount.h>

// The settings record, its keys and the fixed values of the account
// configuration: the one place every page and the storing take them from.
namespace VelUtils {

// Ordered map from key to value: pages fill it, storing writes it in key order.
// operator[] on a non-const record inserts an absent key (with an invalid
// value); value() and contains() never change it.
using Settings = QMap<QString, QVariant>;

// Keys of the record.
namespace Key {
inline const QString Domain = QStringLiteral("domain");
inline const QString Username = QStringLiteral("username");
inline const QString Password = QStringLiteral("password");
inline const QString EmailBoxName = QStringLiteral("email/email_box_name");
inline const QString EmailAddress = QStringLiteral("emailaddress");
inline const QString Enabled = QStringLiteral("enabled");
inline const QString CalendarPastTime = QStringLiteral("calendar/past_time");
inline const QString ExchangeServer = QStringLiteral("connection/exchange_server");
inline const QString Port = QStringLiteral("connection/port");
inline const QString SecureConnection = QStringLiteral("connection/secure_connection");
inline const QString UriPath = QStringLiteral("connection/uri_path");
inline const QString ImportLocalContacts = QStringLiteral("contacts/import_local");
inline const QString EmailPastTime = QStringLiteral("email/past_time");
inline const QString Signature = QStringLiteral("signature");
inline const QString IncludeSignature = QStringLiteral("include_signature");
inline const QString CalendarColor = QStringLiteral("calendar/color");
inline const QString CalendarDefault = QStringLiteral("calendar/default");
inline const QString CalendarName = QStringLiteral("calendar/name");
inline const QString ScheduleEnabled = QStringLiteral("schedule/enabled");
inline const QString PeakStart = QStringLiteral("schedule/peak_start_tm");
inline const QString PeakEnd = QStringLiteral("schedule/peak_end_tm");
inline const QString PeakDays = QStringLiteral("schedule/peak_days");
inline const QString PeakSchedule = QStringLiteral("schedule/peak_schedule");
inline const QString OffPeakSchedule = QStringLiteral("schedule/off_peak_schedule");
inline const QString SyncCalendar = QStringLiteral("sync/calendar");
inline const QString ConflictPolicy = QStringLiteral("sync/conflict_policy");
inline const QString SyncContacts = QStringLiteral("sync/contacts");
inline const QString GalEnabled = QStringLiteral("gal/enabled");
inline const QString SyncMail = QStringLiteral("sync/mail");
inline const QString SyncNotes = QStringLiteral("sync/notes");
inline const QString SyncTasks = QStringLiteral("sync/tasks");
inline const QString SyncCompletedTasks = QStringLiteral("tasks/sync_completed");
inline const QString PasswordTimeStamp = QStringLiteral("time_stamp_password");
inline const QString DisableProvision = QStringLiteral("disable_provision");
inline const QString ContactsAccount = QStringLiteral("contacts_account");
inline const QString Certificate = QStringLiteral("certificate");
inline const QString EmailDefault = QStringLiteral("email/default");

// The OAuth 2.0 client of hosted Exchange (and any server that wants a
// token): the provider file's, unless the account holds its own (an
// organisation's registration). Global scope.
inline const QString OAuthAuthority = QStringLiteral("oauth/authority");
inline const QString OAuthClientId = QStringLiteral("oauth/client_id");
inline const QString OAuthTenant = QStringLiteral("oauth/tenant");
inline const QString OAuthScope = QStringLiteral("oauth/scope");
inline const QString OAuthRedirectUri = QStringLiteral("oauth/redirect_uri");
inline const QString OAuthBrowser = QStringLiteral("oauth/browser");
inline const QString OAuthHostedServer = QStringLiteral("oauth/hosted_server");

// How a sync engine signs in (the accounts library's convention, read with
// Accounts::AuthData): method, mechanism and the parameters under
// "auth/METHOD/MECHANISM/". Global scope; written for OAuth accounts.
inline const QString AuthMethod = QStringLiteral("auth/method");
inline const QString AuthMechanism = QStringLiteral("auth/mechanism");
inline const QString AuthParameters = QStringLiteral("auth/veloauth2/web_server/");

// The device as the server knows it, and what the proof of the account
// settled with the server, for the sync engine to go on with: made at set-up,
// mail service scope. The device id is made once per account (a new one
// would count against the server's device limit and meet its allow and
// block rules again).
inline const QString DeviceId = QStringLiteral("activesync/device_id");
inline const QString DeviceType = QStringLiteral("activesync/device_type");
inline const QString ProtocolVersion = QStringLiteral("activesync/protocol_version");
inline const QString PolicyKey = QStringLiteral("activesync/policy_key");

// Written by storing straight into the account, never through the record.
inline const QString SyncTarget = QStringLiteral("SyncTarget");
inline const QString CredentialsId = QStringLiteral("CredentialsId");
inline const QString Status = QStringLiteral("status");
inline const QString Type = QStringLiteral("type");
inline const QString ServiceType = QStringLiteral("velmail/servicetype");
} // namespace Key

// Defaults that readers pass for keys held by neither record nor account.
namespace Default {
constexpr int PeakStart = 540; // 09:00
constexpr int PeakEnd = 1020; // 17:00
constexpr int PeakDays = 31; // Monday to Friday
constexpr int PeakSchedule = 20;
constexpr int OffPeakSchedule = -1; // no scheduled sync
constexpr bool ScheduleEnabled = true;
constexpr int NoSchedule = -1;
} // namespace Default

// Bits of "schedule/peak_days".
enum PeakDay {
    Monday = 0x01,
    Tuesday = 0x02,
    Wednesday = 0x04,
    Thursday = 0x08,
    Friday = 0x10,
    Saturday = 0x20,
    Sunday = 0x40,
    Weekdays = Monday | Tuesday | Wednesday | Thursday | Friday,
    AllDays = Weekdays | Saturday | Sunday,
};

// Fixed strings of the account configuration.
inline const QString MailServiceType = QStringLiteral("e-mail");
inline const QString CalendarServiceType = QStringLiteral("calendar");
inline const QString MailServiceName = QStringLiteral("velmail");
inline const QString CalendarServiceName = QStringLiteral("velcalendar");
inline const QString ProviderName = QStringLiteral("vel");
inline const QString SsoAccessToken = QStringLiteral("cqx-oxpaouu-xx-socbbkp::ofy-gonogf");
inline const QString SsoMethod = QStringLiteral("password");
// An OAuth account's identity: the tokens kept by signond's plugin.
inline const QString OAuthMethod = QStringLiteral("veloauth2");
inline const QString OAuthMechanism = QStringLiteral("web_server");
inline const QString DefaultUriPath = QStringLiteral("/Microsoft-Server-ActiveSync");
inline const QString SyncTargetPrefix = QStringLiteral("Vel");
inline const QString SyncTargetSeparator = QStringLiteral("#");
inline const QString ServiceTypeValue = QStringLiteral("source-sink");
// The messaging framework's message type of e-mail, stored under "type".
constexpr int MailMessageType = 8;

// Status flags a new account starts from.
constexpr quint64 defaultAccountStatus = QMailAccount::Enabled | QMailAccount::CanRetrieve
    | QMailAccount::CanTransmit | QMailAccount::CanCreateFolders | QMailAccount::MessageSource
    | QMailAccount::MessageSink | QMailAccount::PreferredSender | QMailAccount::UseSmartReply
    | QMailAccount::UserEditable | QMailAccount::UserRemovable;

} // namespace VelUtils

// How far back items are synchronised ("email/past_time", "calendar/past_time"):
// the ActiveSync filter types.
enum PastTime {
    CFG_PASTTIME_ALL = 0,
    CFG_PASTTIME_1_DAY = 1,
    CFG_PASTTIME_3_DAYS = 2,
    CFG_PASTTIME_1_WEEK = 3,
    CFG_PASTTIME_2_WEEKS = 4,
    CFG_PASTTIME_1_MONTH = 5,
    CFG_PASTTIME_3_MONTHS = 6,
    CFG_PASTTIME_6_MONTHS = 7,
};

// Which side wins a conflict ("sync/conflict_policy"); also the row of the
// choice in its combo box.
enum ConflictPolicy {
    CFG_CONFLICTPOLICY_DEVICEWINS = 0,
    CFG_CONFLICTPOLICY_SERVERWINS = 1,
};

namespace VelUtils {

// A calendar sync-back value other than these is a programming error.
inline void assertCalendarPastTime(int syncTime)
{
    VEL_ASSERT(CFG_PASTTIME_ALL == syncTime || CFG_PASTTIME_2_WEEKS == syncTime || CFG_PASTTIME_1_MONTH == syncTime || CFG_PASTTIME_3_MONTHS == syncTime || CFG_PASTTIME_6_MONTHS == syncTime);
}

inline void assertConflictPolicy(int policy)
{
    VEL_ASSERT(policy == CFG_CONFLICTPOLICY_DEVICEWINS || policy == CFG_CONFLICTPOLICY_SERVERWINS);
}

} // namespace VelUtils

#endif
