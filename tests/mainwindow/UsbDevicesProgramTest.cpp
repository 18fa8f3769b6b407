// USB devices coming and going on the program as main() builds it, from a stand-in for the
// kernel's device events: ignored while the program starts, and a burst of arrivals and
// removals lists the outputs and the microphone's devices again in one pass.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../playback/AVEngineTestSupport.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "platform/system/UsbDeviceMonitor.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

struct FakeUsbDevices : platform::UsbDeviceMonitor {
    Handler handler;
    bool start(Handler h) override {
        handler = std::move(h);
        return true;
    }
    void stop() override { handler = nullptr; }
};

}  // namespace

TEST(UsbDevicesProgram, ABurstOfDeviceEventsMakesOnePass) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    FakeUsbDevices usb;
    ScopedSeam<platform::UsbDeviceMonitor> seam(&usb);
    programopening::useDataFolder(data);
    Program program;
    form1* window = programopening::openAndShow(program);
    ASSERT_NE(window, nullptr);
    FormOutputs* outputs = window->outputs();
    ASSERT_NE(outputs, nullptr);
    ASSERT_TRUE(usb.handler) << "the program does not follow USB devices";

    usb.handler(true, std::nullopt);  // no properties: nothing to refresh
    EXPECT_FALSE(outputs->usbPassPending());
    usb.handler(true, QStringLiteral("Scarlett 2i2 USB"));
    usb.handler(false, QStringLiteral("USB Joystick"));
    usb.handler(true, QString());
    EXPECT_TRUE(outputs->usbPassPending());
    EXPECT_TRUE(waitUntil([&] { return outputs->usbPasses() > 0; }, 20000));
    EXPECT_EQ(outputs->usbPasses(), 1);
    EXPECT_FALSE(outputs->usbPassPending());
    program.finish(0);
}
