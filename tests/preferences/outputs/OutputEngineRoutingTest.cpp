// The stored output choice reaches real playback: a deck's engine player on the null audio
// device plays on the chosen device and pair, and on the default device while the chosen one
// is unplugged.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "OutputsTestHost.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "platform/AudioTestWav.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AUPlayer.h"
#include "playback/AVEngine.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "preferences/outputs/OutputHostServices.h"
#include "support/WaitUntil.h"

namespace {

TEST(OutputEngineRouting, TheDeckPlaysOnTheStoredDeviceAndPairAndFallsBackToTheDefault) {
    OutputsSettingsStore settings;
    auto backend = std::make_unique<NullAudioBackend>(std::vector<AudioDeviceInfo>{
        {1, QStringLiteral("Desk"), 2}, {2, QStringLiteral("Studio"), 4}});
    NullAudioBackend* null = backend.get();
    AudioEngine::instance().setBackend(std::move(backend));
    encodedecode::resWrite(QStringLiteral("Studio"), SettingsIds::PlaylistOutputDevice, {}, true);
    encodedecode::resWrite(QStringLiteral("1"), SettingsIds::PlaylistOutputChannel, {}, true);

    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(audiotest::writeSine(tone, 440, 0.5f, 20.0));

    // The player host resolves the roles through the page, as in the program.
    OutputsTestHost host;
    OutputDevicesPage page(host);
    OutputHostServices services(host, page);
    ScopedSeam<AVEngineServices> servicesSeam(&services);
    AVEngine engine;
    ScopedSeam<AUPlayerHost> hostSeam(&engine.engineHost());

    AUPlayer deck;
    host.setPlayer(4, &deck);
    deck.OpenFile(QFileInfo(tone), 1, false);
    ASSERT_TRUE(waitUntil([&] { return !deck.isLoading(); }));
    page.load();
    deck.Play();
    // Studio's second pair: channels 3 and 4.
    ASSERT_TRUE(waitUntil([&] { return null->channelPeak(2, 2) > 0.3f; }));
    EXPECT_EQ(null->channelPeak(2, 0), 0.0f);
    EXPECT_EQ(null->channelPeak(1, 0), 0.0f);

    // Unplugged: the engine reopens its devices, the list is rebuilt and applied again.
    null->setDevices({{1, QStringLiteral("Desk"), 2}});
    AudioEngine::instance().reopenDevices();
    page.DeckOutListDevices(OutputDevicesPage::Popup::Playlist);
    page.PlistOutUpdate(true);
    null->resetPeaks();
    ASSERT_TRUE(waitUntil([&] { return null->channelPeak(1, 0) > 0.3f; }));
    EXPECT_EQ(host.outprogram, QStringLiteral("Desk"));
    EXPECT_EQ(host.reports.size(), 1);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::PlaylistOutputDevice), QStringLiteral("Studio"));
    deck.Stop();
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
}

}  // namespace
