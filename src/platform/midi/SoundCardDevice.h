#pragma once
// The maker and model of the device behind a sound card, as the kernel tells them: for a USB
// device the manufacturer and product strings of its descriptor (the names the device gives
// itself, the same on every system), found through sysfs. Empty texts when the card is no
// USB device or the descriptor names nothing.
#include <QString>

namespace platform::midi {

struct DeviceNames {
    QString manufacturer;
    QString model;
};

// Card `card` under the sysfs tree at `sysfsRoot` ("/sys" on a running system).
DeviceNames soundCardDeviceNames(int card, const QString& sysfsRoot = QStringLiteral("/sys"));

}  // namespace platform::midi
