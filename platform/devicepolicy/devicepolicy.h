// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef DEVICEPOLICY_H
#define DEVICEPOLICY_H

#include <QString>
#include <QStringList>

// The handset's device-policy service: which requirements of an
// organisation's security policy it enforces, named as ActiveSync's
// provisioning document names them ("DevicePasswordEnabled",
// "RequireDeviceEncryption", ...). The service of this machine enforces
// none; a handset's lists what it does.
class DevicePolicy
{
public:
    explicit DevicePolicy(const QStringList &enforced = QStringList())
        : m_enforced(enforced)
    {
    }

    bool enforces(const QString &requirement) const { return m_enforced.contains(requirement); }

private:
    QStringList m_enforced;
};

#endif
