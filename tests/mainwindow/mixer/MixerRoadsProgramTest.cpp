// What the window does for the mixer panel, in the program as main() builds it with imported
// MP3 tracks: a click on the panel hands the keys to a deck, the deck on air put in the
// headphones of a card of their own plays on on air at its level and is heard there too, and
// stays on the air as the Preview Output moves to the Playlist Output's card and back, the
// deck on air in the headphones of the one card the two outputs share (the Preview Output
// chosen by the name of the default device) keeps its level on air, a click in
// the fade zone or a quit asked for during a slam fade ends the fade, the switch to discrete
// outputs ends a pre-listen, a scrub of the idle deck's level strip leaves its cue where it
// stopped, and the level strip of the deck on air sends its meter to a MIDI controller.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "../MappedMidiController.h"
#include "../StationProgram.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "media/levelstrip/WaveViewer.h"
#include "platform/Seam.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OutputCopy.h"
#include "playback/AUPlayer.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "support/AnsweringAlert.h"
#include "support/PostedBefore.h"
#include "support/PrivatePulseServer.h"
#include "support/ScopedEnv.h"
#include "xvfb/SinkRecording.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
    // The station has a second sound card, for the headphones.
    bool twoDevices = false;
    // The station plays through a PulseAudio server of the test's own, on its one card.
    bool soundServer = false;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

Mixer& mixer(StationProgram& s) { return *s.w->mixerWin; }

void showTheMixer(StationProgram& s) {
    if (!s.w->mixerButt()->value()) s.w->mixer_click();
    ASSERT_TRUE(
        waitUntil([&] { return s.w->mixerButt()->value() && mixer(s).isVisible(); }, 30000));
}

// Two tracks queued, the first one on air, the second cued on the idle deck.
void firstOnAir(StationProgram& s) {
    s.queue({s.tracks[0], s.tracks[1], s.tracks[2]});
    ASSERT_TRUE(s.play());
    ASSERT_TRUE(s.cued(s.tracks[1]));
}

MyPlayer& playerOf(Controler& deck) { return *avengine::host().player(deck.Channel); }

QComboBox& previewDevices(StationProgram& s) {
    return *s.w->outputs()->devicesPage()->devicePopup(OutputDevicesPage::Popup::Preview);
}

// The headphones on the second card, the mixer shown and the first track on air.
void onAirWithTheHeadphonesOnTheSecondCard(StationProgram& s) {
    QComboBox& preview = previewDevices(s);
    QTest::keyClick(&preview, Qt::Key_Down);
    ASSERT_EQ(preview.currentText(), QStringLiteral("Studio"));
    showTheMixer(s);
    firstOnAir(s);
}

// The sound server's stereo card of the station that plays through one: its default sink.
const QString kListenSink = QStringLiteral("listen");

ZuButtonMod::ZuButton& headphonesOf(StationProgram& s, Controler& deck) {
    return deck.isLeftController() ? *mixer(s).mixPreviewButtLeft()
                                   : *mixer(s).mixPreviewButtRight();
}

bool playsOn(Controler& deck) {
    MyPlayer& player = playerOf(deck);
    const double from = player.GetPosition();
    return waitUntil([&] { return player.isPlaying() && player.GetPosition() > from + 0.5; },
                     30000);
}

// A point of the mixer panel that no control covers.
QPoint bareSpotOf(QWidget& panel) {
    for (int y = 2; y < panel.height(); y += 4)
        for (int x = 2; x < panel.width(); x += 4)
            if (!panel.childAt(x, y)) return {x, y};
    return {};
}

// The slam fade of the 1 key typed to the idle deck's track box, from the crossfader on the
// side of the deck on air, given a long fade time; `during` runs from the event loop while it
// sweeps. Returns once the sweep has ended.
void slamFadeWith(StationProgram& s, const std::function<void()>& during) {
    form1& w = *s.w;
    w.segspeed = 1800;
    w.mixlevel = w.DeckCurrent == w.ControllerLeft ? 0 : 256;
    mixer(s).pan_click(true);
    QWidget* box = w.DeckNext->selectionBox;
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return box->hasFocus(); }, 30000));
    bool done = false;
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, box, [&] {
        if (done || !mixer(s).sweeping()) return;
        done = true;
        QTest::keyRelease(box, Qt::Key_1);
        during();
    });
    steps.start(20);
    QTest::keyPress(box, Qt::Key_1);  // returns once the sweep has ended
    steps.stop();
    ASSERT_TRUE(done) << "the slam fade swept";
    ASSERT_FALSE(mixer(s).sweeping());
}

const Case kCases[] = {
    {"AClickOnThePanelGivesTheRightDecksBoxTheKeysUnlessTheLeftDecksHasThem",
     [](StationProgram& s) {
         showTheMixer(s);
         s.queue({s.tracks[0]});
         ASSERT_TRUE(s.cued(s.tracks[0]));
         const QPoint bare = bareSpotOf(mixer(s));
         ASSERT_FALSE(bare.isNull());
         QWidget* left = s.w->ControllerLeft->selectionBox;
         QWidget* right = s.w->ControllerRight->selectionBox;
         QTest::mouseClick(left, Qt::LeftButton, {}, QPoint(20, 20));
         ASSERT_TRUE(waitUntil([&] { return left->hasFocus(); }, 30000));
         QTest::mouseClick(&mixer(s), Qt::LeftButton, {}, bare);
         ASSERT_TRUE(postedBeforeRan()) << "what the click left for later has run";
         EXPECT_TRUE(left->hasFocus()) << "the left deck's box keeps the keys";
         ZuList& playlist = s.playlist();
         playlist.setFocus(Qt::MouseFocusReason);
         ASSERT_TRUE(waitUntil([&] { return playlist.hasFocus(); }, 30000));
         QTest::mouseClick(&mixer(s), Qt::LeftButton, {}, bare);
         EXPECT_TRUE(waitUntil([&] { return right->hasFocus(); }, 30000));
     }},
    {"TheDeckOnAirPutInTheHeadphonesPlaysOnThereAndComesBack",
     [](StationProgram& s) {
         ASSERT_NO_FATAL_FAILURE(onAirWithTheHeadphonesOnTheSecondCard(s));
         Controler& onAir = *s.w->DeckCurrent;
         auto& player = dynamic_cast<AUPlayer&>(playerOf(onAir));
         ZuButtonMod::ZuButton& headphones = headphonesOf(s, onAir);
         auto& null = static_cast<NullAudioBackend&>(AudioEngine::instance().backend());
         // What each card played since the last look, loudest channel.
         const auto heardOn = [&](std::uint32_t device) {
             null.resetPeaks();
             waitUntil([] { return false; }, 400);
             return std::max(null.channelPeak(device, 0), null.channelPeak(device, 1));
         };
         // The deck's player plays at the deck's program level, centred (within the step the
         // automatic gain may have taken since it was last applied).
         const auto atProgramLevel = [&] {
             const double level = s.w->outvol[std::size_t(onAir.Channel)];
             return std::abs(double(player.getVolume()) - level) <= level * 0.03 &&
                    player.platformPlayer()->pan() == 0;
         };
         ASSERT_TRUE(atProgramLevel());
         ASSERT_GT(heardOn(1), 0.01f);
         OpenedProgram::press(&headphones);
         ASSERT_TRUE(headphones.value());
         // It stays on the air at its level, and a copy of it plays in the headphones.
         EXPECT_EQ(player.lastOutputRole(), QStringLiteral("outPlay"));
         EXPECT_TRUE(player.outputCopy().on());
         EXPECT_EQ(player.outputCopy().deviceId(), 2u);
         EXPECT_TRUE(playsOn(onAir)) << "the deck on air plays on";
         EXPECT_TRUE(atProgramLevel()) << "the air keeps its level";
         EXPECT_GT(heardOn(1), 0.01f);
         EXPECT_GT(heardOn(2), 0.01f) << "the headphones hear the deck on air";
         OpenedProgram::press(&headphones);
         ASSERT_FALSE(headphones.value());
         EXPECT_FALSE(player.outputCopy().on());
         EXPECT_TRUE(playsOn(onAir)) << "and on the air as before";
         EXPECT_TRUE(atProgramLevel());
         EXPECT_EQ(heardOn(2), 0.0f) << "the headphones hear it no more";
     },
     true},
    // The Preview Output changed on the Devices page while the deck on air is in the
    // headphones: on the device the Playlist Output plays on (never chosen, the system's
    // default) it shares it, and the deck keeps the right side at its level and the left side
    // takes the cue; on the second card again, the deck stays on the air and its copy plays
    // there.
    {"TheDeckOnAirInTheHeadphonesStaysOnAirAsThePreviewOutputChanges",
     [](StationProgram& s) {
         ASSERT_NO_FATAL_FAILURE(onAirWithTheHeadphonesOnTheSecondCard(s));
         QComboBox& preview = previewDevices(s);
         Controler& onAir = *s.w->DeckCurrent;
         auto& player = dynamic_cast<AUPlayer&>(playerOf(onAir));
         ZuButtonMod::ZuButton& headphones = headphonesOf(s, onAir);
         auto& null = static_cast<NullAudioBackend&>(AudioEngine::instance().backend());
         // What a channel of a card played since the last look.
         const auto heard = [&](std::uint32_t device, int channel) {
             null.resetPeaks();
             waitUntil([] { return false; }, 400);
             return null.channelPeak(device, channel);
         };
         // The deck's player at the deck's program level (within the step the automatic gain
         // may have taken since it was last applied), its right side not lowered: the air.
         const auto airKept = [&] {
             const double level = s.w->outvol[std::size_t(onAir.Channel)];
             return std::abs(double(player.getVolume()) - level) <= level * 0.03 &&
                    player.platformPlayer()->pan() >= 0 && heard(1, 1) > 0.01f;
         };
         ASSERT_TRUE(airKept());
         OpenedProgram::press(&headphones);
         ASSERT_TRUE(player.outputCopy().on());

         QTest::keyClick(&preview, Qt::Key_Up);
         ASSERT_EQ(preview.currentText(), QStringLiteral("Desk"));
         EXPECT_TRUE(waitUntil([&] { return s.w->splitMixPreviewMode; }, 30000));
         EXPECT_EQ(player.lastOutputRole(), QStringLiteral("outPlay")) << "still on the air";
         EXPECT_FALSE(player.outputCopy().on()) << "no copy beside it on the shared card";
         EXPECT_GT(player.platformPlayer()->pan(), 0) << "the cue on the left side, lower";
         EXPECT_TRUE(airKept());
         EXPECT_EQ(heard(2, 0), 0.0f) << "the second card is no output now";

         QTest::keyClick(&preview, Qt::Key_Down);
         ASSERT_EQ(preview.currentText(), QStringLiteral("Studio"));
         EXPECT_TRUE(waitUntil([&] { return player.outputCopy().on(); }, 30000));
         EXPECT_EQ(player.lastOutputRole(), QStringLiteral("outPlay")) << "still on the air";
         EXPECT_FALSE(s.w->splitMixPreviewMode);
         EXPECT_EQ(player.outputCopy().deviceId(), 2u);
         EXPECT_EQ(player.platformPlayer()->pan(), 0);
         EXPECT_TRUE(airKept());
         EXPECT_GT(heard(2, 0), 0.01f) << "the headphones hear the deck on air again";

         OpenedProgram::press(&headphones);
         EXPECT_FALSE(player.outputCopy().on());
         EXPECT_FALSE(s.w->splitMixPreviewMode);
         EXPECT_TRUE(playsOn(onAir));
         EXPECT_TRUE(airKept());
     },
     true},
    // A new station on one sound card, a PulseAudio server of its own: the Playlist Output
    // never chosen, the Preview Output chosen on the Devices page by the name of the default
    // device, where the Playlist Output plays too. They are one output: the page says so, and
    // the deck on air put in the headphones keeps its level on the right side, heard on the
    // left at the cue level, as the card's recording shows; no copy of it plays beside it.
    {"TheDeckOnAirInTheHeadphonesOfTheDefaultDeviceChosenByNameKeepsItsLevel",
     [](StationProgram& s) {
         QComboBox& preview = previewDevices(s);
         ASSERT_GE(preview.count(), 2) << "the server's own device and the default";
         const QString theDefault = preview.currentText();
         // Away and back by the keys: the default device chosen by its name.
         const bool first = preview.currentIndex() == 0;
         QTest::keyClick(&preview, first ? Qt::Key_Down : Qt::Key_Up);
         QTest::keyClick(&preview, first ? Qt::Key_Up : Qt::Key_Down);
         ASSERT_EQ(preview.currentText(), theDefault);
         ASSERT_EQ(encodedecode::resRead(SettingsIds::CueOutputDevice), theDefault);
         ASSERT_EQ(encodedecode::resRead(SettingsIds::PlaylistOutputDevice), QString());
         EXPECT_FALSE(s.w->outputs()->devicesPage()->sharedOutputNote()->isHidden())
             << "the page says the two outputs share";
         showTheMixer(s);
         firstOnAir(s);
         Controler& onAir = *s.w->DeckCurrent;
         auto& player = dynamic_cast<AUPlayer&>(playerOf(onAir));
         ZuButtonMod::ZuButton& headphones = headphonesOf(s, onAir);
         const double volume = double(player.getVolume());
         sinkrecording::SinkRecording recording(QDir(s.media.path()).filePath("card.wav"),
                                                QProcessEnvironment::systemEnvironment(),
                                                kListenSink);
         waitUntil([] { return false; }, 2000);  // the air before
         OpenedProgram::press(&headphones);
         const double on = recording.seconds();
         ASSERT_TRUE(headphones.value());
         EXPECT_TRUE(waitUntil([&] { return s.w->splitMixPreviewMode; }, 30000))
             << "the cue on the left side of the one output";
         EXPECT_FALSE(player.outputCopy().on()) << "no copy beside the deck on the air";
         EXPECT_EQ(player.lastOutputRole(), QStringLiteral("outPlay")) << "still on the air";
         const double cueDb =
             40 * std::log10(double(s.w->cuevol[std::size_t(onAir.Channel)]) / volume);
         waitUntil([] { return false; }, 5000);
         OpenedProgram::press(&headphones);
         const double off = recording.seconds();
         ASSERT_FALSE(headphones.value());
         EXPECT_TRUE(waitUntil([&] { return !s.w->splitMixPreviewMode; }, 30000));
         EXPECT_TRUE(playsOn(onAir));
         waitUntil([] { return false; }, 2500);  // the air after
         const std::vector<std::vector<double>> heard = recording.stopChannels();
         ASSERT_EQ(heard.size(), 2u);
         const double hz = 440;  // the first track's tone
         const auto before = [&](int c) {
             return sinkrecording::toneDb(heard[c], on - 1.8, on - 0.3, hz);
         };
         const auto during = [&](int c) {
             return sinkrecording::toneDb(heard[c], on + 1.0, off - 0.2, hz);
         };
         const auto after = [&](int c) {
             return sinkrecording::toneDb(heard[c], off + 1.0, off + 2.3, hz);
         };
         ASSERT_GT(before(1), -40) << "the air is heard before";
         EXPECT_NEAR(during(1), before(1), 0.5) << "the air keeps the deck's level on the right";
         EXPECT_NEAR(after(1), before(1), 0.5);
         EXPECT_NEAR(during(0), before(1) + cueDb, 1.0) << "the left side at the cue level";
         EXPECT_NEAR(after(0), before(0), 0.5) << "and back at the deck's level after";
     },
     false, true},
    {"AClickInTheFadeZoneDuringASlamFadeCancelsIt",
     [](StationProgram& s) {
         showTheMixer(s);
         firstOnAir(s);
         QWidget& advance = *mixer(s).advance();
         const QPoint inZone = advance.mapTo(s.w, advance.rect().center());
         QWindow& window = *s.w->windowHandle();
         slamFadeWith(s, [&] {
             QCursor::setPos(s.w->mapToGlobal(inZone));
             QTest::mousePress(&window, Qt::LeftButton, {}, inZone);
         });
         QTest::mouseRelease(&window, Qt::LeftButton, {}, inZone);
         EXPECT_TRUE(s.w->mixlevel > 0 && s.w->mixlevel < 256)
             << "the fade stopped mid-way, " << s.w->mixlevel;
     }},
    {"AQuitAskedForDuringASlamFadeIsAskedOnceTheFadeHasEnded",
     [](StationProgram& s) {
         showTheMixer(s);
         firstOnAir(s);
         AnsweringAlert cancel(1);
         ScopedSeam<encodedecode::AlertService> alerts(&cancel);
         bool askedDuringTheFade = false;
         slamFadeWith(s, [&] {
             QTest::keyClick(s.w->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
             askedDuringTheFade = !cancel.shown.isEmpty();
         });
         EXPECT_FALSE(askedDuringTheFade);
         ASSERT_TRUE(waitUntil([&] { return !cancel.shown.isEmpty(); }, 30000))
             << "the quit is asked for after the fade";
         EXPECT_EQ(cancel.shown, QStringList{TR::TRAreYouSureYouWantToQuit_()});
         EXPECT_TRUE(s.w->mixlevel > 0 && s.w->mixlevel < 256)
             << "the quit ended the fade, " << s.w->mixlevel;
         EXPECT_FALSE(encodedecode::quitnow());
         EXPECT_TRUE(playsOn(*s.w->DeckCurrent)) << "Cancel leaves the station on air";
     }},
    {"SwitchingToDiscreteOutputsEndsThePreListenOfTheIdleDeck",
     [](StationProgram& s) {
         showTheMixer(s);
         firstOnAir(s);
         Controler& idle = *s.w->DeckNext;
         ZuButtonMod::ZuButton& headphones = idle.isLeftController()
                                                 ? *mixer(s).mixPreviewButtLeft()
                                                 : *mixer(s).mixPreviewButtRight();
         OpenedProgram::press(&headphones);
         ASSERT_TRUE(s.w->cueactive);
         ASSERT_TRUE(waitUntil([&] { return idle.playing; }, 30000)) << "heard in the headphones";
         AnsweringAlert notices;
         ScopedSeam<encodedecode::AlertService> alerts(&notices);
         s.w->outputs()->devicesPage()->discreteBox()->setChecked(true);
         ASSERT_TRUE(s.w->discreteoutput);
         EXPECT_FALSE(s.w->cueactive);
         EXPECT_FALSE(headphones.value());
         EXPECT_TRUE(waitUntil([&] { return !idle.playing; }, 30000))
             << "the idle deck is back at its cue point";
         EXPECT_TRUE(s.cued(s.tracks[1]));
     }},
    {"AScrubOfTheIdleDecksStripLeavesItsCueWhereTheScrubStopped",
     [](StationProgram& s) {
         showTheMixer(s);
         s.queue({s.tracks[0]});
         ASSERT_TRUE(s.cued(s.tracks[0]));
         Controler& idle = *s.w->DeckNext;
         WaveViewer& strip = *mixer(s).waveView(idle.isLeftController() ? 0 : 1);
         ASSERT_EQ(strip.player(), &playerOf(idle));
         MyPlayer& player = playerOf(idle);
         const int x = strip.width() / 2;
         // Pressed, then dragged down: the deck runs forward at twice its speed.
         QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(x, 10));
         QTest::mouseMove(&strip, QPoint(x, 110));
         ASSERT_TRUE(waitUntil([&] { return player.GetPosition() > 2; }, 30000))
             << "the scrub runs the deck forward";
         QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(x, 110));
         EXPECT_GT(idle.CueMark, 2);
         EXPECT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 30000)) << "paused there";
         EXPECT_NEAR(player.GetPosition(), idle.CueMark, 0.1);
         EXPECT_FALSE(idle.playing);
     }},
    {"TheStripOfTheDeckOnAirSendsItsMeterToTheController",
     [](StationProgram& s) {
         showTheMixer(s);
         MappedMidiController controller(*s.w, {{"outLeftVUMeter", 20}, {"outRightVUMeter", 21}});
         firstOnAir(s);
         const int note = s.w->DeckCurrent->isLeftController() ? 20 : 21;
         const auto meterSent = [&] {
             for (const auto& [to, bytes] : controller.out.sent)
                 if (bytes.size() == 3 && bytes[0] == char(0x90) && bytes[1] == char(note) &&
                     bytes[2] > 0)
                     return true;
             return false;
         };
         EXPECT_TRUE(waitUntil(meterSent, 30000)) << "the tone's level reaches the controller";
     }},
};

class MixerRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(MixerRoadsProgram, Case) {
    struct PutBack {
        ~PutBack() { AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>()); }
    };
    std::optional<PrivatePulseServer> server;
    std::optional<ScopedEnv> serverAddress;
    std::optional<PutBack> putBack;
    OpenedProgram::Audio audio = OpenedProgram::Audio::NullDevice;
    OpenedProgram::StoredSettings stored;
    if (GetParam().soundServer) {
        // The automatic gain off, so that the air's level stays put while the card is
        // recorded (on a quiet tone it climbs for tens of seconds), and the preview's knob
        // halfway, so that the cue is heard apart from the air.
        stored = {{SettingsIds::AutomaticGain, QStringLiteral("0")},
                  {SettingsIds::PreviewVolume, QStringLiteral("128")}};
        server.emplace();
        if (!server->whyNot().isEmpty()) GTEST_SKIP() << server->whyNot().toStdString();
        serverAddress.emplace("PULSE_SERVER", server->address().toUtf8());
        // One stereo card, the server's default.
        ASSERT_TRUE(server->pactl({"load-module", "module-null-sink", "sink_name=" + kListenSink,
                                   "channels=2", "rate=48000"}));
        ASSERT_TRUE(server->pactl({"set-default-sink", kListenSink}));
        putBack.emplace();
        AudioEngine::instance().setBackend(nullptr);  // the sound server's, once asked for
        audio = OpenedProgram::Audio::SoundServer;
    }
    if (GetParam().twoDevices) {
        putBack.emplace();
        AudioEngine::instance().setBackend(
            std::make_unique<NullAudioBackend>(std::vector<AudioDeviceInfo>{
                {1, QStringLiteral("Desk"), 2}, {2, QStringLiteral("Studio"), 2}}));
        audio = OpenedProgram::Audio::InstalledBackend;
    }
    StationProgram station(3, 30, stored, audio);
    ASSERT_TRUE(station.ready(3));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, MixerRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
