// SPDX-License-Identifier: LGPL-2.1-or-later
#include "deviceidentity.h"

#include <QRandomGenerator>

namespace DeviceIdentity {

// Fills in the device id and type a record lacks; ensure() calls newDeviceId() only when the id
// reads as empty, so one already held stays.
QString newDeviceId()
{
    static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString id;
    for (int i = 0; i < 32; ++i)
        id += QLatin1Char(Alphabet[QRandomGenerator::system()->bounded(int(sizeof Alphabet) - 1)]);
    return id;
}

void ensure(VelUtils::SettingsRecord &settings)
{
    if (settings.value(VelUtils::Key::DeviceId).toString().isEmpty())
        settings.set(VelUtils::Key::DeviceId, newDeviceId());
    if (settings.value(VelUtils::Key::DeviceType).toString().isEmpty())
        settings.set(VelUtils::Key::DeviceType, DeviceType);
}

} // namespace DeviceIdentity
