// The maker and model of a sound card's device, read from a sysfs tree made for the test: a
// USB controller's descriptor strings, and nothing for a card that is no USB device.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/midi/SoundCardDevice.h"

namespace {

void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// class/sound/card<N>/device links to the card's device folder under devices/.
void card(const QString& root, int n, const QString& deviceFolder) {
    const QString cardFolder = root + QStringLiteral("/class/sound/card%1").arg(n);
    QDir().mkpath(cardFolder);
    QDir().mkpath(root + deviceFolder);
    ASSERT_TRUE(QFile::link(root + deviceFolder, cardFolder + QStringLiteral("/device")));
}

}  // namespace

TEST(SoundCardDevice, AUsbCardNamesItsDescriptorsMakerAndProduct) {
    QTemporaryDir sys;
    const QString root = sys.path();
    const QString usb = QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-2");
    write(root + usb + QStringLiteral("/idVendor"), "06f8\n");
    write(root + usb + QStringLiteral("/manufacturer"), "Hercules\n");
    write(root + usb + QStringLiteral("/product"), "DJControl Compact\n");
    card(root, 1, usb + QStringLiteral("/1-2:1.0"));
    card(root, 0, QStringLiteral("/devices/pci0000:00/0000:00:1f.3"));
    write(root + QStringLiteral("/devices/pci0000:00/0000:00:1f.3/vendor"), "0x8086\n");

    const platform::midi::DeviceNames controller = platform::midi::soundCardDeviceNames(1, root);
    EXPECT_EQ(controller.manufacturer, QStringLiteral("Hercules"));
    EXPECT_EQ(controller.model, QStringLiteral("DJControl Compact"));
    // A PCI card has no USB device above it.
    const platform::midi::DeviceNames onboard = platform::midi::soundCardDeviceNames(0, root);
    EXPECT_TRUE(onboard.manufacturer.isEmpty() && onboard.model.isEmpty());
    EXPECT_TRUE(platform::midi::soundCardDeviceNames(5, root).model.isEmpty()) << "no card 5";
    EXPECT_TRUE(platform::midi::soundCardDeviceNames(-1, root).model.isEmpty()) << "no card";
}
