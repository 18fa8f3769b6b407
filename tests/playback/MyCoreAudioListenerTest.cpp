// The device change listener: a change of the sound devices is taken in by the engine, then
// both output popups are re-listed and every output applied again, in the preferences' order;
// a device list that waits for quiet is listed once the engine has read it.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>

#include "platform/AudioTestWav.h"
#include "platform/audio/AudioDeviceWatcher.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/MyCoreAudioListenerMBS.h"
#include "support/WaitUntil.h"

namespace {

class RecordingPreferences : public OutputPreferences {
  public:
    QStringList calls;
    QStringList stored;  // the devices the outputs are set to
    QStringList storedOutputDevices() override { return stored; }
    void DeckOutListDevices(Popup popup) override {
        calls << (popup == Popup::PlaylistOutput ? QStringLiteral("list plistOutPop")
                                                 : QStringLiteral("list cueOutPop"));
    }
    void PlistOutUpdate(bool force) override {
        calls << QStringLiteral("PlistOutUpdate %1").arg(force);
    }
    void CueOutUpdate(bool force) override {
        calls << QStringLiteral("CueOutUpdate %1").arg(force);
    }
    void HotKeysOutUpdate() override { calls << QStringLiteral("HotKeysOutUpdate"); }
};

const QStringList kOneChange{"list plistOutPop", "list cueOutPop", "PlistOutUpdate 1",
                             "CueOutUpdate 1", "HotKeysOutUpdate"};

TEST(MyCoreAudioListenerTest, ADeviceChangeRelistsAndReroutesOnce) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    QTemporaryDir dir;
    const QString snd = dir.filePath(QStringLiteral("snd"));
    const QString cards = dir.filePath(QStringLiteral("cards"));
    ASSERT_TRUE(QDir().mkpath(snd));
    RecordingPreferences prefs;
    MyCoreAudioListenerMBS listener(prefs,
                                    std::make_unique<AudioDeviceWatcher>(nullptr, snd, cards, 50));

    // A card arrives with several device nodes at once: one run of the handler.
    for (const char* node : {"controlC1", "pcmC1D0p", "pcmC1D0c"}) {
        QFile f(snd + QLatin1Char('/') + QLatin1String(node));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(waitUntil([&] { return !prefs.calls.isEmpty(); }));
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(prefs.calls, kOneChange);

    // Removing it is another change.
    prefs.calls.clear();
    ASSERT_TRUE(QFile::remove(snd + QStringLiteral("/pcmC1D0p")));
    ASSERT_TRUE(waitUntil([&] { return !prefs.calls.isEmpty(); }));
    EXPECT_EQ(prefs.calls, kOneChange);
}

// A player sounding on the null device while a headset comes.
struct HeadsetComing : ::testing::Test {
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>();
        null = backend.get();
        AudioEngine::instance().setBackend(std::move(backend));
        ASSERT_TRUE(audiotest::writeSine(dir.filePath(QStringLiteral("s.wav")), 440, 0.5f, 5.0));
        ASSERT_TRUE(onAir.loadFile(dir.filePath(QStringLiteral("s.wav")), 2));
        onAir.play();
        null->setDevicesAtRescan(
            {{1, QStringLiteral("Null Output"), 2}, {2, QStringLiteral("Headset"), 2}});
    }
    void TearDown() override {
        onAir.pause();
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    QTemporaryDir dir;
    NullAudioBackend* null = nullptr;
    AudioFilePlayer onAir;
    RecordingPreferences prefs;
    MyCoreAudioListenerMBS listener{prefs, std::make_unique<AudioDeviceWatcher>(
                                               nullptr, dir.path(), dir.filePath("cards"), 50)};
};

// A device list the engine reads only once nothing sounds: the outputs are listed and routed
// at the change (with the list as it stands), and again once the new list has been read.
TEST_F(HeadsetComing, AListWaitingForQuietIsListedOnceRead) {
    listener.Event_Changed();
    EXPECT_EQ(prefs.calls, kOneChange);
    EXPECT_TRUE(listener.relistWaiting());
    prefs.calls.clear();
    onAir.pause();
    ASSERT_TRUE(waitUntil([&] { return !listener.relistWaiting(); }));
    EXPECT_EQ(prefs.calls, kOneChange);
    EXPECT_EQ(AudioEngine::instance().outputDevices().size(), 2u);
}

// The headset is the device an output is set to: listed at once, while the player sounds, and
// the outputs are routed with it listed.
TEST_F(HeadsetComing, TheDeviceAnOutputIsSetToIsListedAtOnce) {
    prefs.stored = QStringList{QStringLiteral("headset")};
    listener.Event_Changed();
    EXPECT_EQ(prefs.calls, kOneChange);
    EXPECT_FALSE(listener.relistWaiting());
    EXPECT_EQ(AudioEngine::instance().outputDevices().size(), 2u);
    EXPECT_EQ(null->rescans(), 1);
    EXPECT_TRUE(onAir.playing());
}

TEST(MyCoreAudioListenerTest, NothingChangedCallsNothing) {
    QTemporaryDir dir;
    RecordingPreferences prefs;
    MyCoreAudioListenerMBS listener(prefs, std::make_unique<AudioDeviceWatcher>(
                                               nullptr, dir.path(), dir.filePath("cards"), 50));
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(prefs.calls.isEmpty());
    listener.Event_Changed();  // called directly it runs all five steps
    EXPECT_EQ(prefs.calls, kOneChange);
}

}  // namespace
