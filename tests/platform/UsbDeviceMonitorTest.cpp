// The kernel's USB device events: which messages count, and the product names an arrival
// reads from the device tree and a removal takes from what arrived.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/system/UsbDeviceMonitor.h"

namespace {

QByteArray uevent(const char* action, const char* devpath, const char* subsystem,
                  const char* devtype) {
    QByteArray m = QByteArray(action) + '@' + devpath + '\0';
    m += QByteArray("ACTION=") + action + '\0';
    m += QByteArray("DEVPATH=") + devpath + '\0';
    m += QByteArray("SUBSYSTEM=") + subsystem + '\0';
    if (*devtype) m += QByteArray("DEVTYPE=") + devtype + '\0';
    m += QByteArray("SEQNUM=4711");
    return m;
}

}  // namespace

TEST(UsbDeviceMonitor, OnlyUsbDevicesComingAndGoingCount) {
    const char* dev = "/devices/pci0000:00/0000:00:14.0/usb1/1-2";
    const struct {
        QByteArray message;
        bool counts;
        bool added;
    } cases[] = {
        {uevent("add", dev, "usb", "usb_device"), true, true},
        {uevent("remove", dev, "usb", "usb_device"), true, false},
        {uevent("add", "/devices/.../1-2:1.0", "usb", "usb_interface"), false, false},
        {uevent("bind", dev, "usb", "usb_device"), false, false},
        {uevent("add", "/devices/.../sound/card1", "sound", ""), false, false},
        {QByteArray("libudev\0\xfe\xed", 9), false, false},
        {QByteArray(), false, false},
    };
    for (const auto& c : cases) {
        const auto event = platform::parseUsbDeviceEvent(c.message);
        EXPECT_EQ(event.has_value(), c.counts) << c.message.left(40).constData();
        if (event && c.counts) {
            EXPECT_EQ(event->added, c.added);
            EXPECT_EQ(event->devpath, QString::fromLatin1(dev));
        }
    }
}

TEST(UsbDeviceMonitor, ARemovalNamesTheDeviceThatArrived) {
    QTemporaryDir sysfs;
    const QString devpath = QStringLiteral("/devices/pci0000:00/usb1/1-3");
    ASSERT_TRUE(QDir().mkpath(sysfs.path() + devpath));
    QFile product(sysfs.path() + devpath + QStringLiteral("/product"));
    ASSERT_TRUE(product.open(QIODevice::WriteOnly));
    product.write("Scarlett 2i2 USB\n");
    product.close();

    platform::KernelUsbDeviceMonitor monitor(sysfs.path());
    std::vector<std::pair<bool, QString>> seen;
    monitor.start([&](bool added, const std::optional<QString>& name) {
        seen.emplace_back(added, name.value_or(QStringLiteral("<none>")));
    });
    monitor.deliver(uevent("add", qPrintable(devpath), "usb", "usb_device"));
    QFile::remove(product.fileName());  // the entry goes with the device
    monitor.deliver(uevent("remove", qPrintable(devpath), "usb", "usb_device"));
    monitor.deliver(uevent("remove", "/devices/never/seen", "usb", "usb_device"));
    monitor.deliver(uevent("add", qPrintable(devpath + ":1.0"), "usb", "usb_interface"));
    const std::vector<std::pair<bool, QString>> expected = {
        {true, "Scarlett 2i2 USB"}, {false, "Scarlett 2i2 USB"}, {false, ""}};
    EXPECT_EQ(seen, expected);
    monitor.stop();
    monitor.deliver(uevent("add", qPrintable(devpath), "usb", "usb_device"));
    EXPECT_EQ(seen.size(), 3u);
}
