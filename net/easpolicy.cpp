// SPDX-License-Identifier: LGPL-2.1-or-later
#include "easpolicy.h"

#include "wbxmlnode.h"

#include <devicepolicy.h>

namespace {

// Settings that restrict the device when they hold the given value.
struct Rule
{
    // Compared as an exact, case-sensitive string with the tag stored by read(), so a misspelt
    // name here matches nothing and raises no error.
    const char *name;
    enum { IsOne, IsZero, Positive, AboveOne, BelowTwo, NotEmpty } when;
    bool passwordRule; // counts only when a device password is demanded
};

// One row per setting name: demands() adds a requirement for each row that matches, so a second
// row for a name could list it twice. Row order does not matter, as the result follows the
// document. A setting without a row is kept in settings() but is never a demand.
const Rule Rules[] = {
    {"DevicePasswordEnabled", Rule::IsOne, false},
    {"AlphanumericDevicePasswordRequired", Rule::IsOne, true},
    {"MinDevicePasswordLength", Rule::AboveOne, true},
    {"MinDevicePasswordComplexCharacters", Rule::AboveOne, true},
    {"AllowSimpleDevicePassword", Rule::IsZero, true},
    {"MaxInactivityTimeDeviceLock", Rule::Positive, true},
    {"MaxDevicePasswordFailedAttempts", Rule::Positive, true},
    {"DevicePasswordExpiration", Rule::Positive, true},
    {"DevicePasswordHistory", Rule::Positive, true},
    {"RequireDeviceEncryption", Rule::IsOne, false},
    {"RequireStorageCardEncryption", Rule::IsOne, false},
    {"AllowStorageCard", Rule::IsZero, false},
    {"AllowCamera", Rule::IsZero, false},
    {"AllowWiFi", Rule::IsZero, false},
    {"AllowTextMessaging", Rule::IsZero, false},
    {"AllowPOPIMAPEmail", Rule::IsZero, false},
    {"AllowBluetooth", Rule::BelowTwo, false},
    {"AllowIrDA", Rule::IsZero, false},
    {"AllowDesktopSync", Rule::IsZero, false},
    {"AllowBrowser", Rule::IsZero, false},
    {"AllowConsumerEmail", Rule::IsZero, false},
    {"AllowRemoteDesktop", Rule::IsZero, false},
    {"AllowInternetSharing", Rule::IsZero, false},
    {"AllowUnsignedApplications", Rule::IsZero, false},
    {"AllowUnsignedInstallationPackages", Rule::IsZero, false},
    {"RequireManualSyncWhenRoaming", Rule::IsOne, false},
    {"UnapprovedInROMApplicationList", Rule::NotEmpty, false},
    {"ApprovedApplicationList", Rule::NotEmpty, false},
};

// Text that is no whole number, the empty string included, fails each numeric test and so
// restricts nothing. BelowTwo, for instance, holds for "0" and "1" but not for "2" or "".
bool holds(const Rule &rule, const QString &value)
{
    bool number = false;
    const long long n = value.toLongLong(&number);
    switch (rule.when) {
    case Rule::IsOne:
        return number && n == 1;
    case Rule::IsZero:
        return number && n == 0;
    case Rule::Positive:
        // 9999 is "no limit" for the inactivity lock in older servers.
        return number && n > 0 && !(n == 9999 && qstrcmp(rule.name, "MaxInactivityTimeDeviceLock") == 0);
    // A minimum of 1 adds nothing to having a password at all, so "1" is no demand while "4" is.
    case Rule::AboveOne:
        return number && n > 1;
    case Rule::BelowTwo:
        return number && n < 2;
    case Rule::NotEmpty:
        return !value.isEmpty();
    }
    return false;
}

} // namespace

EasPolicy EasPolicy::read(const WbxmlNode &document)
{
    EasPolicy policy;
    for (const WbxmlNode &setting : document.children) {
        const QString name = setting.tag();
        QString value = setting.text;
        // A list: its entries' texts (an application's name or hash).
        if (!setting.children.empty()) {
            QStringList entries;
            for (const WbxmlNode &entry : setting.children)
                entries << (entry.text.isEmpty() ? entry.tag() : entry.text);
            value = entries.join(QStringLiteral(", "));
        }
        // A repeated setting keeps its first place in the order but takes its last value. Without
        // this test the name would stand in m_order twice and demands() would report it twice.
        if (!policy.m_settings.contains(name))
            policy.m_order << name;
        // Trimmed because demands() compares the password switch as text: " 1 " has to equal "1".
        policy.m_settings.insert(name, value.trimmed());
    }
    return policy;
}

QList<EasPolicy::Requirement> EasPolicy::demands() const
{
    // Looked up before the loop, so a password rule counts even when it precedes
    // DevicePasswordEnabled in the document. An absent setting gives an empty string, which means
    // no password is demanded.
    const bool password = m_settings.value(QStringLiteral("DevicePasswordEnabled")) == QLatin1String("1");
    QList<Requirement> found;
    for (const QString &name : m_order) {
        for (const Rule &rule : Rules) {
            if (name == QLatin1String(rule.name) && (password || !rule.passwordRule)
                && holds(rule, m_settings.value(name)))
                found << Requirement {name, m_settings.value(name)};
        }
    }
    return found;
}

QList<EasPolicy::Requirement> EasPolicy::unmet(const DevicePolicy &device) const
{
    QList<Requirement> left;
    // Built on demands(), so the document's order carries over and settings that restrict nothing
    // are not asked about. The device is asked by name alone; the value goes only into the result.
    for (const Requirement &requirement : demands()) {
        if (!device.enforces(requirement.name))
            left << requirement;
    }
    return left;
}
