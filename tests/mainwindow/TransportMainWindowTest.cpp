// The main window's transport of the deck on air, on the player host with the null device: fast
// forward, rewind and play ending only once a playlist runs, and where they land; the pause
// ramp and the resume with the compact deck's icon following, and a pause during a fade; the
// compact deck's knob moving the deck; the master volume knob's law; the preview strip's volume
// knob and its start-up value on the window's own state.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/compactdeck/CompactDeckHost.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/FormMixerHost.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "platform/TickClock.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AUPlayer.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

class TransportMainWindow : public ::testing::Test {
  protected:
    TestSettings settings;
    FakeHostServices services;
    QTemporaryDir dir;
    std::unique_ptr<form1> window;

    void SetUp() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
        const QString tone = dir.filePath(QStringLiteral("tone.wav"));
        tonestation::writeTone(tone, 440, 40);
        auto db = std::make_unique<zuDb>();
        const std::int64_t r = db->newRecord();
        db->UniqueID(r, 0, QStringLiteral("TONE-1"));
        db->filepath(r, 0, tone);
        zuDbMod::setZuData(std::move(db));
        window = std::make_unique<form1>();
        form1& w = *window;
        w.decks().makeDecks();
        w.ControllerLeft->setHost(&avengine::host());
        w.ControllerRight->setHost(&avengine::host());
        w.mixerHost = std::make_unique<FormMixerHost>(w);
        w.mixerWin = new Mixer(*w.mixerHost, w.designFrame());
        w.mastervol = 300;
        w.autoGainLev = {1.0, 1.0};
        w.outvolset.fill(255);
        w.outvol.fill(255);
        // The level faders where the stored levels put them: a deck's start applies them.
        for (ZuKnob* fader : {w.mixerWin->leftOutLevel(), w.mixerWin->rightOutLevel()})
            fader->updateValue(255, false);
        Controler& left = *w.ControllerLeft;
        left.setDbRecord(1);
        left.setLength(avengine::host().openFile(QFileInfo(tone), 1, 4, false, false));
        left.LengthSegueTimeOverride = 30;
        left.cuebutt_click();
        left.play_click();
        w.DeckCurrent = &left;
        w.DeckNext = w.ControllerRight;
        // The file is converted on a worker: the transport acts on it once it is loaded.
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* au = dynamic_cast<AUPlayer*>(left.player());
                return au && !au->isLoading() && au->isPlaying();
            },
            30000));
        // A deck started by hand marks the playlist started: the tests start from before it.
        w.playlistStarted = false;
    }
    void TearDown() override {
        window.reset();
        zuDbMod::setZuData(nullptr);
    }
    MyPlayer& onAir() { return *window->ControllerLeft->player(); }
    // Stands the deck on air at `seconds`, paused, so that where a click takes it is exact:
    // the clicks start it again.
    void standAt(double seconds) { avengine::host().pauseAtSample(seconds, 4); }
    // Runs a click that starts the deck at `seconds`: the deck's position read after it is
    // there or later by at most the time the click took (a busy machine may hold the test
    // up in it), and a block the device rendered as the click came.
    void expectPlaysFrom(double seconds, const std::function<void()>& click) {
        QElapsedTimer took;
        took.start();
        click();
        const double at = onAir().GetPosition();
        const double ran = double(took.nsecsElapsed()) / 1e9;
        EXPECT_TRUE(onAir().isPlaying());
        EXPECT_GE(at, seconds - 0.05);
        EXPECT_LE(at, seconds + ran + 0.05) << "the click took " << ran << " s";
    }
};

TEST_F(TransportMainWindow, StepsAndEndingOnlyOnceAPlaylistRuns) {
    form1& w = *window;
    standAt(10);
    w.DeckMini()->showPlaying(false);
    w.fastforward_click();
    w.rewind_click();
    EXPECT_NEAR(onAir().GetPosition(), 10, 0.05);
    EXPECT_FALSE(onAir().isPlaying());
    EXPECT_FALSE(w.DeckMini()->showsPlaying());  // not even the compact deck's icon

    w.playlistStarted = true;
    expectPlaysFrom(15, [&] { w.fastforward_click(); });
    EXPECT_TRUE(w.DeckMini()->showsPlaying());
    standAt(39);
    expectPlaysFrom(38, [&] { w.fastforward_click(); });  // past the end: 2 s before it
    standAt(3);
    w.cueinticks = 0;
    expectPlaysFrom(0, [&] { w.rewind_click(); });       // not before the start
    EXPECT_DOUBLE_EQ(w.cueinticks, -1);                  // the play start a second before
    expectPlaysFrom(15, [&] { w.playcurend_click(); });  // 15 s before the segue point
    EXPECT_TRUE(w.ControllerLeft->playing);
}

TEST_F(TransportMainWindow, PauseRampsDownAndResumeComesBack) {
    form1& w = *window;
    w.nobreakeffect = true;  // the short ramp, without the turntable effect
    w.PlayPauseBreak(nullptr, false);
    EXPECT_FALSE(w.ControllerLeft->playing);
    EXPECT_FALSE(onAir().isPlaying());
    EXPECT_FALSE(w.DeckMini()->showsPlaying());
    w.PlayPauseBreak(nullptr, false);
    EXPECT_TRUE(w.ControllerLeft->playing);
    EXPECT_TRUE(onAir().isPlaying());
    EXPECT_TRUE(w.DeckMini()->showsPlaying());
    EXPECT_EQ(onAir().getVolume(), 256);  // the master volume applied again
    // A deck without a track is left alone.
    w.PlayPauseBreak(w.ControllerRight, false);
    EXPECT_FALSE(w.ControllerRight->playing);
}

// A pause while the deck on air still fades in: the ramp falls from the level heard, never
// from the full level above it, and the fade ends there rather than take turns with it.
TEST_F(TransportMainWindow, APauseDuringAFadeFallsFromTheLevelHeard) {
    form1& w = *window;
    w.nobreakeffect = true;
    w.fadenow[4] = 2;  // a fade-in with nine of its ten seconds to go
    w.fadeInDuration[4] = 600;
    w.fadeinmark[4] = int(platform::ticks()) + 540;
    avengine::host().changeVolume(0, 25, 4);
    const AudioFilePlayer& out = *dynamic_cast<AUPlayer&>(onAir()).platformPlayer();
    const double heard = out.outputVolume();
    std::atomic<bool> ramping{true};
    double loudest = 0;
    std::thread watch([&] {
        while (ramping.load()) {
            loudest = std::max(loudest, out.outputVolume());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    w.PlayPauseBreak(nullptr, false);
    ramping.store(false);
    watch.join();
    EXPECT_LE(loudest, heard);
    EXPECT_EQ(w.fadenow[4], 0);
    EXPECT_FALSE(onAir().isPlaying());
}

TEST_F(TransportMainWindow, TheCompactDecksKnobMovesTheDeckOnAir) {
    form1& w = *window;
    CompactDeckHost& host = *w.deckMiniHost;
    expectPlaysFrom(20, [&] { host.seekOnAir(20, false); });
    host.seekOnAir(12, true);  // paused: it rests there
    EXPECT_FALSE(onAir().isPlaying());
    EXPECT_NEAR(onAir().GetPosition(), 12, 0.05);
    EXPECT_DOUBLE_EQ(host.segueTime(), 30);
}

TEST_F(TransportMainWindow, MasterVolumeSetsBothDecksLevels) {
    form1& w = *window;
    struct Case {
        int knob, limit;
        int level;
    };
    const Case cases[] = {{300, 300, 255}, {300, 325, 235}, {150, 300, 127}, {0, 300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        w.masterLimit = c.limit;
        w.volControl()->setValue(c.knob, true);
        EXPECT_EQ(w.mastervol, c.knob);
        EXPECT_EQ(w.outvol[4], c.level);
        EXPECT_EQ(w.outvol[1], c.level);
    }
    // A deck without a player keeps its level; the knob set to its own value recomputes.
    w.ControllerRight->Channel = 0;
    w.outvol[1] = 77;
    w.volControl()->setValue(300, true);
    w.volControl()->setValue(300, true);
    EXPECT_EQ(w.outvol[1], 77);
    EXPECT_EQ(w.outvol[4], 255);
}

TEST_F(TransportMainWindow, ThePreviewVolumeKnobSetsTheCueLevels) {
    form1& w = *window;
    FormPreviewDeck& preview = FormPreviewDeck::attach(w);
    w.outvolset[1] = 300;
    w.previewVol()->setValue(128, true);
    EXPECT_EQ(w.mastercuevol, 128);
    EXPECT_EQ(w.cuevol[4], 127);
    EXPECT_EQ(w.cuevol[1], 150);
    // At start-up: the stored value, or unity when none is stored.
    encodedecode::resWrite(QStringLiteral("300"), SettingsIds::PreviewVolume, {}, true);
    preview.restoreVolume();
    EXPECT_EQ(w.mastercuevol, 300);
    encodedecode::resWrite(QString(), SettingsIds::PreviewVolume, {}, true);
    preview.restoreVolume();
    EXPECT_EQ(w.mastercuevol, 256);
    EXPECT_EQ(w.previewVol()->value(), 256);
}

}  // namespace
