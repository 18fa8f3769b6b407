// The device change listener: a change of the sound devices reopens the engine's streams,
// then re-lists both output popups and applies every output again, in the preferences' order.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>

#include "platform/audio/AudioDeviceWatcher.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/MyCoreAudioListenerMBS.h"
#include "support/WaitUntil.h"

namespace {

class RecordingPreferences : public OutputPreferences {
  public:
    QStringList calls;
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
