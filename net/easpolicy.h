// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef EASPOLICY_H
#define EASPOLICY_H

#include <QList>
#include <QMap>
#include <QString>

class DevicePolicy;
class WbxmlNode;

// An organisation's security policy as a Provision answer carries it (the
// EAS provisioning document), and what of it restricts this device.
class EasPolicy
{
public:
    // One setting that asks something of the device: its name in the
    // document ("MinDevicePasswordLength") and its value ("6"); a list
    // (approved applications) as its entries joined by ", ".
    struct Requirement
    {
        QString name;
        QString value;
    };

    EasPolicy() = default;
    // The "Provision:EASProvisionDoc" element's settings.
    static EasPolicy read(const WbxmlNode &document);

    // Every setting of the document, by name.
    QMap<QString, QString> settings() const { return m_settings; }
    // The settings that restrict the device, in the document's order: a
    // device password and its rules (only when a password is demanded),
    // encryption, features switched off, application lists. Limits on what
    // is synchronised (age filters, sizes) are the sync engine's, not the
    // device's, and are not among them.
    QList<Requirement> demands() const;
    // The demands `device` does not enforce.
    QList<Requirement> unmet(const DevicePolicy &device) const;

private:
    QMap<QString, QString> m_settings;
    QStringList m_order;
};

#endif
