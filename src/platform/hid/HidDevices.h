#pragma once
// USB HID controllers as the program uses them: find a device by its product name, open it,
// hear its input reports on the main thread and send it output reports. hidapi's hidraw
// backend serves it (HidApiDevices); tests use a double. Devices under /dev/hidraw* are
// root-only unless a udev rule gives the desktop user access (see docs/platform-choices.md).
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform::hid {

struct DeviceInfo {
    QString path;
    QString product;
    unsigned short vendorId = 0;
    unsigned short productId = 0;
};

// One open device.
class HidConnection {
  public:
    using ReportHandler = std::function<void(const QByteArray& report)>;
    virtual ~HidConnection() = default;
    // Where input reports go, on the main thread.
    virtual void setReportHandler(ReportHandler handler) = 0;
    // Sends the bytes as one output report (no report number: hidapi's 0 goes first);
    // false when the device is gone. A send to a closed device does nothing.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual void close() = 0;
};

class HidDevices {
  public:
    virtual ~HidDevices() = default;
    virtual std::vector<DeviceInfo> enumerate() = 0;
    // Null when the device cannot be opened (gone, or no permission).
    virtual std::unique_ptr<HidConnection> open(const DeviceInfo& device) = 0;
};

// The first device whose product name contains `text` (letter case ignored).
inline const DeviceInfo* firstWithProduct(const std::vector<DeviceInfo>& devices,
                                          const QString& text) {
    for (const DeviceInfo& d : devices)
        if (d.product.contains(text, Qt::CaseInsensitive)) return &d;
    return nullptr;
}

}  // namespace platform::hid
