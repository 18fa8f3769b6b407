// USB devices coming and going on the program as main() builds it, from a stand-in for the
// kernel's device events: ignored while the program starts, and a burst of arrivals and
// removals lists the outputs and the microphone's devices again in one pass. The output
// device the playlist output is set to, missing at the start, is taken as soon as it comes,
// while the deck on air plays, and given up at once when it goes again.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/system/UsbDeviceMonitor.h"
#include "support/OpenedProgram.h"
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

class QuietAlert final : public encodedecode::AlertServiceDefaults {
  public:
    QStringList alerts;
    void dialog(const QString& message) override { alerts << message; }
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

TEST(UsbDevicesProgram, TheOutputsStoredDeviceIsTakenWhenItComesWhileOnAir) {
    // The stored choice and the devices are the next tests' as before, whatever happens here.
    struct PutBack {
        ~PutBack() {
            programopening::storeSetting(SettingsIds::PlaylistOutputDevice, QString());
            AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
        }
    } putBack;
    programopening::storeSetting(SettingsIds::PlaylistOutputDevice, QStringLiteral("Studio"));
    auto backend = std::make_unique<NullAudioBackend>(
        std::vector<AudioDeviceInfo>{{1, QStringLiteral("Desk"), 2}});
    NullAudioBackend* null = backend.get();
    AudioEngine::instance().setBackend(std::move(backend));
    FakeUsbDevices usb;
    ScopedSeam<platform::UsbDeviceMonitor> seam(&usb);
    {
        // The notice of the missing device comes once the opening has ended, which the
        // opening's show waits through: the alert is installed over the program's own before
        // the program opens.
        QuietAlert alert;
        std::optional<ScopedSeam<encodedecode::AlertService>> alertSeam;
        OpenedProgram opened(OpenedProgram::Audio::InstalledBackend, {},
                             [&](const QString&) { alertSeam.emplace(&alert); });
        form1* w = opened.window;
        ASSERT_NE(w, nullptr);
        // The notices of the output device (the opening's others left aside).
        const auto deviceNotices = [&] { return alert.alerts.filter(QStringLiteral("Studio")); };
        EXPECT_EQ(w->outprogram.toStdString(), "Desk");

        const std::vector<std::int64_t> tones = opened.addTones(2, 60);
        ZuList& playlist = *w->cPlaylist()->list();
        playlist.insertRows(tones, 1, std::vector<QString>(tones.size()), false);
        w->cueNext(true);
        ASSERT_TRUE(waitUntil([&] { return w->DeckNext->dbRecord() == tones[0]; }, 30000));
        OpenedProgram::press(w->play());
        const auto onAir = [&] {
            return w->DeckCurrent->playing && w->DeckCurrent->dbRecord() == tones[0];
        };
        ASSERT_TRUE(waitUntil([&] { return onAir() && null->channelPeak(1, 0) > 0.05f; }, 30000))
            << "heard on the default device meanwhile";
        ASSERT_TRUE(waitUntil([&] { return !deviceNotices().isEmpty(); }))
            << alert.alerts.join('\n').toStdString();

        // The studio's interface is plugged in while the deck plays.
        null->setDevicesAtRescan(
            {{1, QStringLiteral("Desk"), 2}, {2, QStringLiteral("Studio"), 2}});
        usb.handler(true, QStringLiteral("Studio"));
        EXPECT_TRUE(waitUntil([&] { return null->channelPeak(2, 0) > 0.05f; }, 20000))
            << "outputs " << w->outprogram.toStdString() << ", rescans " << null->rescans();
        EXPECT_EQ(w->outprogram.toStdString(), "Studio");
        EXPECT_EQ(null->rescans(), 1);
        EXPECT_TRUE(onAir()) << "the deck on air plays on";
        EXPECT_EQ(deviceNotices().size(), 1) << alert.alerts.join('\n').toStdString();

        // Unplugged again: back on the default device at once, and the operator is told.
        null->setDevicesAtRescan({{1, QStringLiteral("Desk"), 2}});
        null->resetPeaks();
        usb.handler(false, QStringLiteral("Studio"));
        EXPECT_TRUE(waitUntil([&] { return null->channelPeak(1, 0) > 0.05f; }, 20000));
        EXPECT_EQ(w->outprogram.toStdString(), "Desk");
        EXPECT_TRUE(waitUntil([&] { return deviceNotices().size() == 2; }))
            << alert.alerts.join('\n').toStdString();
        EXPECT_TRUE(onAir());
    }
}
