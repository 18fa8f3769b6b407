// The Devices page's choices over a restart of the program as main() builds it: channel pairs
// chosen for the default device (no device stored) come back on the page and are heard, and
// the hot keys' output comes back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngineServices.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

using Output = OutputDevicesPage::Output;
using Popup = OutputDevicesPage::Popup;

const SettingsIds::Id kDevicesPage[] = {
    SettingsIds::PlaylistOutputDevice, SettingsIds::CueOutputDevice,
    SettingsIds::HotKeyOutputDevice,   SettingsIds::PlaylistOutputChannel,
    SettingsIds::CueOutputChannel,
};

OutputDevicesPage& devicesPage(form1& w) { return *w.outputs()->devicesPage(); }

}  // namespace

TEST(DevicesPageRestartProgram, EveryChoiceOfTheDevicesPageLastsOverARestart) {
    struct PutBack {
        ~PutBack() {
            for (const SettingsIds::Id id : kDevicesPage)
                programopening::storeSetting(id, QString());
            AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
        }
    } putBack;
    auto backend = std::make_unique<NullAudioBackend>(std::vector<AudioDeviceInfo>{
        {1, QStringLiteral("Desk"), 4}, {2, QStringLiteral("Studio"), 4}});
    NullAudioBackend* null = backend.get();
    AudioEngine::instance().setBackend(std::move(backend));

    OpenedProgram::StoredSettings kept;
    QString hotKeys;
    {
        OpenedProgram first(OpenedProgram::Audio::InstalledBackend);
        ASSERT_NE(first.window, nullptr);
        OutputDevicesPage& page = devicesPage(*first.window);
        ASSERT_EQ(page.devicePopup(Popup::Playlist)->currentText(), QStringLiteral("Desk"));
        // The operator's keys: both outputs on 3+4 of the default device, the hot keys on
        // the row below the one they had.
        QTest::keyClick(page.channelPopup(Output::Playlist), Qt::Key_Down);
        QTest::keyClick(page.channelPopup(Output::Preview), Qt::Key_Down);
        QTest::keyClick(page.devicePopup(Popup::HotKeys), Qt::Key_Down);
        hotKeys = page.devicePopup(Popup::HotKeys)->currentText();
        for (const SettingsIds::Id id : kDevicesPage)
            kept.emplace_back(id, encodedecode::resRead(id));
    }
    ASSERT_EQ(kept[3].second, QStringLiteral("1"));
    ASSERT_EQ(kept[4].second, QStringLiteral("1"));
    ASSERT_TRUE(kept[0].second.isEmpty()) << "only the pair was chosen";
    ASSERT_FALSE(kept[2].second.isEmpty());

    OpenedProgram second(OpenedProgram::Audio::InstalledBackend, kept);
    form1* w = second.window;
    ASSERT_NE(w, nullptr);
    OutputDevicesPage& page = devicesPage(*w);
    EXPECT_EQ(page.devicePopup(Popup::Playlist)->currentText(), QStringLiteral("Desk"));
    EXPECT_EQ(page.channelPopup(Output::Playlist)->currentText(), QStringLiteral("3+4"));
    EXPECT_EQ(page.channelPopup(Output::Preview)->currentText(), QStringLiteral("3+4"));
    EXPECT_EQ(page.devicePopup(Popup::HotKeys)->currentText(), hotKeys);
    AVEngineServices& services = Seam<AVEngineServices>::get();
    EXPECT_EQ(services.plistOutPopChanIndex(), 1);
    EXPECT_EQ(services.cueOutPopChanIndex(), 1);
    for (const auto& [id, value] : kept)
        EXPECT_EQ(encodedecode::resRead(id), value) << "setting " << int(id);

    // The deck on air is heard on channels 3 and 4 of the device, not on 1 and 2.
    const std::vector<std::int64_t> tones = second.addTones(1, 60);
    w->cPlaylist()->list()->insertRows(tones, 1, std::vector<QString>(tones.size()), false);
    w->cueNext(true);
    ASSERT_TRUE(waitUntil([&] { return w->DeckNext->dbRecord() == tones[0]; }, 30000));
    null->resetPeaks();
    OpenedProgram::press(w->play());
    EXPECT_TRUE(waitUntil([&] { return null->channelPeak(1, 2) > 0.05f; }, 30000));
    EXPECT_LT(null->channelPeak(1, 0), 0.01f);
}
