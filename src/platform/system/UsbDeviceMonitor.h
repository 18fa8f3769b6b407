#pragma once
// USB devices coming and going, as the kernel announces them. Each arrival or removal of a
// USB device (not of its interfaces) reaches the handler on the main thread with the
// device's product name (the "product" text of its sysfs entry; empty when it has none),
// or without properties when the device could not be read at all.
//
// The program's source listens on the kernel's device-event socket (netlink); tests install
// their own source through Seam<platform::UsbDeviceMonitor>. Main thread only.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Seam.h"

class QSocketNotifier;

namespace platform {

class UsbDeviceMonitor {
  public:
    // added: an arrival (else a removal); product: the device's product name, nullopt when
    // the event carried no properties.
    using Handler = std::function<void(bool added, const std::optional<QString>& product)>;
    virtual ~UsbDeviceMonitor() = default;
    // Starts delivering to `handler` (replacing an earlier one); false when the system
    // announces nothing (the handler is then never called).
    virtual bool start(Handler handler) = 0;
    // Nothing more is delivered.
    virtual void stop() = 0;
};

// One kernel device event, as far as a USB watcher needs it.
struct UsbDeviceEvent {
    bool added = false;
    QString devpath;  // "/devices/pci0000:00/.../1-2"
};
// A netlink event of the kernel: "add@/devices/...\0ACTION=add\0DEVPATH=...\0SUBSYSTEM=usb\0
// DEVTYPE=usb_device\0...". Nothing for other subsystems, interfaces, other actions or a
// message that is not of that form.
std::optional<UsbDeviceEvent> parseUsbDeviceEvent(const QByteArray& message);

class KernelUsbDeviceMonitor final : public UsbDeviceMonitor {
  public:
    // `sysfs` is where the kernel's device tree is read ("/sys").
    explicit KernelUsbDeviceMonitor(QString sysfs = QStringLiteral("/sys"));
    ~KernelUsbDeviceMonitor() override;
    bool start(Handler handler) override;
    void stop() override;

    // One event as the socket delivered it (the reader calls it; tests may too).
    void deliver(const QByteArray& message);

  private:
    void read();
    QString product(const QString& devpath) const;

    QString sysfs_;
    Handler handler_;
    int socket_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    // The product names of the devices seen arriving, for their removal (the sysfs entry is
    // gone by then).
    QHash<QString, QString> products_;
};

}  // namespace platform

template <>
struct SeamDefault<platform::UsbDeviceMonitor> {
    using type = platform::KernelUsbDeviceMonitor;
};
