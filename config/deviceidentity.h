// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef DEVICEIDENTITY_H
#define DEVICEIDENTITY_H

#include "settingsrecord.h"

// The device id and type an account shows its server.
namespace DeviceIdentity {

// What this handset calls itself to ActiveSync servers.
inline const QString DeviceType = QStringLiteral("VelHandset");

// A new random id: 32 letters and digits.
QString newDeviceId();
// Gives the record a device id and type unless it holds them already, so
// that every attempt of one set-up shows the server the same device.
void ensure(VelUtils::SettingsRecord &settings);

} // namespace DeviceIdentity

#endif
