// The DAC-3 as the application object opens it, on a double of the HID devices: found by its
// product name, its display reset on opening, its reports answered with its own lights, and
// nothing sent once it is closed.
#include <gtest/gtest.h>

#include "core/UiServices.h"
#include "mainwindow/devices/ControllerHardware.h"
#include "platform/Seam.h"

namespace {

using platform::hid::DeviceInfo;

// Belongs to the test and not to the connection, so what was written and whether it was closed can
// still be read after the hardware has let its connection go.
struct HidDeviceLog {
    QList<QByteArray> written;
    platform::hid::HidConnection::ReportHandler handler;
    bool closed = false;
};

class RecordingHidConnection final : public platform::hid::HidConnection {
  public:
    explicit RecordingHidConnection(HidDeviceLog& log) : log_(log) {}
    // Parked in the log so that a test can play a device report by calling log.handler itself.
    void setReportHandler(ReportHandler handler) override { log_.handler = std::move(handler); }
    bool write(const QByteArray& bytes) override {
        // A write after close is refused and leaves no bytes in the log.
        if (log_.closed) return false;
        log_.written << bytes;
        return true;
    }
    void close() override { log_.closed = true; }

  private:
    HidDeviceLog& log_;
};

class HidDevicesDouble final : public platform::hid::HidDevices {
  public:
    std::vector<DeviceInfo> list;
    bool opens = true;
    HidDeviceLog& log;
    explicit HidDevicesDouble(HidDeviceLog& l) : log(l) {}
    std::vector<DeviceInfo> enumerate() override { return list; }
    // The device asked for is ignored and each connection writes to the same log; with opens false
    // the null result plays a device that is found but cannot be opened.
    std::unique_ptr<platform::hid::HidConnection> open(const DeviceInfo&) override {
        if (!opens) return nullptr;
        return std::make_unique<RecordingHidConnection>(log);
    }
};

class RecordingDac3Alert final : public encodedecode::AlertServiceDefaults {
  public:
    QStringList shown;
    void dialog(const QString& message) override { shown << message; }
};

// The result refers to the log through its HID double, so the log must be declared first and
// outlive it.
std::unique_ptr<ControllerHardware> hardware(HidDeviceLog& log, std::vector<DeviceInfo> devices,
                                             bool opens = true) {
    auto hid = std::make_unique<HidDevicesDouble>(log);
    hid->list = std::move(devices);
    hid->opens = opens;
    // The first argument yields a null window, so the controller runs here without a main window.
    return std::make_unique<ControllerHardware>([] { return nullptr; }, std::move(hid));
}

TEST(Dac3DeviceTest, TheFirstDac3IsOpenedAndItsDisplayReset) {
    HidDeviceLog log;
    // The name has "dac-3" in lower case among other words, while the other test uses "DAC-3"
    // alone: the match takes part of the name and ignores case. The keyboard listed first must be
    // passed over.
    auto hw = hardware(log, {{"/dev/hidraw0", "USB Keyboard", 1, 2},
                             {"/dev/hidraw3", "Numark dac-3 Controller", 3, 4}});
    ASSERT_TRUE(hw->DAC3OpenDevice());
    ASSERT_EQ(log.written.size(), 5);
    // The length is given because the literal holds zero bytes; without it the array would end
    // after 0x99.
    EXPECT_EQ(log.written[0], QByteArray("\x99\x00\x00", 3));
    EXPECT_EQ(log.written[4], QByteArray("\x70\x0B\x0C"));
    log.written.clear();

    // A segue report lights and clears the segue light (there is no window to segue yet).
    QByteArray segue(9, '\xFF');
    // The 0xFF fill leaves button bytes 1 to 4 with nothing pressed, since a held button is a
    // cleared bit. Byte 0 is the section, byte 5 the segue value, and byte 8 the fader, at its
    // starting 0.
    segue[0] = 0;
    segue[5] = char(253);
    segue[8] = 0;
    ASSERT_TRUE(log.handler);
    log.handler(segue);
    log.handler(QByteArray(4, '\0'));  // too short: nothing
    EXPECT_EQ(log.written,
              (QList<QByteArray>{QByteArray("\x70\x1A\x03"), QByteArray("\x70\x0A\x03")}));

    hw->close();
    EXPECT_TRUE(log.closed);
    // Emptied after the close, so only the send that follows it is judged.
    log.written.clear();
    hw->DAC3SendHex(QStringLiteral("90 0B 00"));
    EXPECT_TRUE(log.written.isEmpty());
}

TEST(Dac3DeviceTest, NoDeviceIsSilentAndOneThatWillNotOpenIsReported) {
    RecordingDac3Alert alert;
    // Declared after the alert, so the seam is released before the alert it points to is
    // destroyed.
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    HidDeviceLog none;
    auto absent = hardware(none, {{"/dev/hidraw0", "USB Keyboard", 1, 2}});
    EXPECT_FALSE(absent->DAC3OpenDevice());
    EXPECT_TRUE(alert.shown.isEmpty());
    absent->DAC3SendHex(QStringLiteral("70 1A 03"));
    EXPECT_TRUE(none.written.isEmpty());

    HidDeviceLog refused;
    // Here the device is listed but open returns null. The alert is shared with the first half, so
    // the single text also proves that the absent device reported nothing.
    auto locked = hardware(refused, {{"/dev/hidraw1", "DAC-3", 1, 2}}, false);
    EXPECT_FALSE(locked->DAC3OpenDevice());
    EXPECT_EQ(alert.shown, QStringList{QStringLiteral("Failed to connect to DAC-3 USB Device.")});
}

}  // namespace
