// Every MIDI function played through the program's own MIDI runtime on the main window as the
// program builds it: each mapped control gets its message (note on and off, control change,
// pitch bend, a 14-bit tempo fader) through the input queue and the main loop's MIDI step, and
// the test looks at what moved, what lit and what the controller was sent back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>
#include <iostream>
#include <map>

#include "../playback/AVEngineTestSupport.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/ZuRotaryKnob.h"
#include "controls/ZuWaveform.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiRuntime.h"
#include "devices/MidiSystemDouble.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "media/levelstrip/WaveViewer.h"
#include "platform/Seam.h"
#include "playback/MyPlayer.h"
#include "preferences/AdvancedPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

// The shared alert as these tests answer it: what it was asked is kept, nothing waits.
class QuietAlert final : public encodedecode::AlertServiceDefaults {
  public:
    QStringList alerts;
    void dialog(const QString& message) override { alerts << message; }
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        alerts << message;
        return 1;
    }
};

// The program on its own data folder with four 20-second tones in its library, its MIDI
// output going to a recording double.
// The operator's answer to the replace warning, counted.
struct ReplaceAnswer final : PlaylistOperator {
    bool replace = false;
    int asked = 0;
    bool confirm(const QString&, const QString&) override {
        ++asked;
        return replace;
    }
};

class MidiProgram {
  public:
    MidiProgram() {
        qputenv("KELVARA_AUDIO", "null");
        programopening::useDataFolder(data);
        w = programopening::openAndShow(program);
        // An error from the opening would stall the test behind the modal error report.
        EXPECT_FALSE(encodedecode::errorPending());
        alertSeam = std::make_unique<ScopedSeam<encodedecode::AlertService>>(&alert);
        out.openClient(QStringLiteral("Kelvara"));
        zuDb& db = zuDbMod::zuData();
        for (int i = 0; i < 4; ++i) {
            const QString path = QDir(data.path()).filePath(QStringLiteral("tone%1.wav").arg(i));
            tonestation::writeTone(path, 440.0 + 110 * i, 20);
            const std::int64_t r = db.newRecord();
            db.title(r, 0, QStringLiteral("Tone %1").arg(i));
            db.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(path)));
            db.segueTime(r, 0, QStringLiteral("00:15.00"));
            db.bpm(r, 0, QString::number(120 + 5 * i));
            tracks.push_back(r);
        }
        db.sortDatabase(-1);
        w->midi->output().attach(&out, platform::midi::Endpoint{20, 0, QStringLiteral("Controller"),
                                                                QStringLiteral("Controller"), true,
                                                                QString(), QString()});
    }
    ~MidiProgram() {
        alertSeam.reset();
        program.finish(0);
        MIDIcc::reset();
    }

    MIDIcontrolCodes& window() { return w->midi->mapping(); }
    // Maps a function to a status and number ("36s" for the shift layer).
    void map(const char* function, int status, const QString& code) {
        window().mapping().SetCode(QLatin1String(function), QString::number(status), code);
        window().updateValues();
    }
    void map(const char* function, int status, int number) {
        map(function, status, QString::number(number));
    }
    // One packet from the controller, handled by the next main-loop MIDI step.
    void send(std::initializer_list<int> bytes) {
        QByteArray packet;
        for (int b : bytes) packet.append(char(b));
        w->midi->queue().appendPacket(packet);
        w->midi->midiInput();
    }
    // A button mapped on note `note`: pressed and released.
    void press(int note) {
        send({0x90, note, 127});
        send({0x80, note, 0});
    }
    void settle(int ms = 50) {
        waitUntil(
            [] {
                QCoreApplication::processEvents();
                return false;
            },
            ms);
    }
    bool until(const std::function<bool()>& done, int ms = 10000) {
        return waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return done();
            },
            ms);
    }
    std::vector<QByteArray> sentSince(std::size_t from) const {
        std::vector<QByteArray> bytes;
        for (std::size_t i = from; i < out.sent.size(); ++i) bytes.push_back(out.sent[i].second);
        return bytes;
    }
    Controler& deck(bool left) { return left ? *w->ControllerLeft : *w->ControllerRight; }
    // The left deck loads directly; the right deck's record becomes the playlist's next row,
    // which the cueing puts on that deck.
    void load(bool left, int track) {
        const std::int64_t record = tracks[std::size_t(track)];
        deck(left).Load(record);
        if (!left) w->cueNext(true);
        const bool loaded = until([&] { return deck(left).dbRecord() == record; });
        ZuList* l = w->cPlaylist()->list();
        EXPECT_TRUE(loaded) << "rows " << l->listCount << " cue " << l->cueOffset << " first "
                            << (l->cueCount() > 0 ? l->CuedRecord(1) : -9) << " next is right "
                            << (w->DeckNext == w->ControllerRight) << " started "
                            << w->playlistStarted;
        settle();
    }

    // A settings store before the program's own, so that the data folder can be written (a
    // failed write would put up the modal error report and stall every wait below).
    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* w = nullptr;
    MidiSystemDouble out;
    QuietAlert alert;
    std::unique_ptr<ScopedSeam<encodedecode::AlertService>> alertSeam;
    std::vector<std::int64_t> tracks;
};

QByteArray bytes(int a, int b, int c) { return QByteArray{} + char(a) + char(b) + char(c); }

TEST(MidiFunctionsProgram, DeckButtonsActOnTheirDeckAndLightItsLamps) {
    MidiProgram p;
    ASSERT_NE(p.w, nullptr);
    ASSERT_TRUE(p.w->midi);
    p.load(true, 0);
    for (bool left : {true}) {
        SCOPED_TRACE(left ? "left deck" : "right deck");
        const QString side = left ? QStringLiteral("Left") : QStringLiteral("Right");
        const int base = left ? 0 : 40;  // each deck's notes
        int n = base;
        std::map<QString, int> note;
        for (const char* f : {"PlayPause", "Play", "Pause", "StopCue", "Rewind", "FastForward",
                              "BendDown", "BendUp", "PreviewMode", "AutoBPMmatch", "BPMtap",
                              "PitchLock", "Cue", "PitchReturn", "TimeToggle", "Break"}) {
            note[QLatin1String(f)] = ++n;
            p.map((side + QLatin1String(f)).toLatin1().constData(), 144, n);
        }
        p.map((side + QStringLiteral("SeekWheel")).toLatin1().constData(), 176, base + 1);
        for (const char* lamp : {"PlayPause", "Cue", "PitchLock", "Preview"})
            p.map((QStringLiteral("out") + side + QLatin1String(lamp)).toLatin1().constData(), 144,
                  100 + (left ? 0 : 10) + int(note.size() % 7) + int(qstrlen(lamp)));
        Controler& d = p.deck(left);
        if (d.dbRecord() < 1) p.load(left, left ? 0 : 1);
        d.cuebutt_click();
        ASSERT_TRUE(d.cuebutt->value()) << "a cued deck stands at its cue point";

        // Play Pause at the cue point plays; again pauses; again resumes.
        std::size_t sent = p.out.sent.size();
        p.press(note["PlayPause"]);
        EXPECT_TRUE(d.playing);
        EXPECT_FALSE(p.sentSince(sent).empty()) << "the play lamp went on";
        p.press(note["PlayPause"]);
        EXPECT_FALSE(d.playing);
        p.press(note["PlayPause"]);
        EXPECT_TRUE(d.playing);
        p.press(note["Pause"]);
        EXPECT_FALSE(d.playing);
        p.press(note["Pause"]);  // not playing: nothing
        EXPECT_FALSE(d.playing);
        p.press(note["Play"]);
        EXPECT_TRUE(d.playing);
        p.press(note["StopCue"]);
        EXPECT_FALSE(d.playing);
        EXPECT_TRUE(d.cuebutt->value());

        // Fast forward and rewind: five seconds each way, the stutter off.
        const double at = d.CueMark;
        p.press(note["FastForward"]);
        EXPECT_NEAR(d.CueMark, at + 5, 0.5);
        p.press(note["Rewind"]);
        EXPECT_NEAR(d.CueMark, at, 0.5);
        EXPECT_FALSE(d.studder && d.studder->isActive());

        // The bends of a playing deck last while the button is held; the release returns.
        d.play_click();
        p.send({0x90, note["BendUp"], 127});
        EXPECT_GT(d.bendReturnPitch(), 0);
        p.send({0x80, note["BendUp"], 0});  // the release starts the return glide
        p.send({0x90, note["BendDown"], 100});
        EXPECT_GT(d.bendReturnPitch(), 0);
        p.send({0x90, note["BendDown"], 0});
        d.cuebutt_click();

        // The seek wheel, absolute (its first value lies outside the centre band): the end.
        if (left) {
            p.send({0xB0, base + 1, 127});
            EXPECT_NEAR(d.CurPos->value(), d.CurPos->maximum(), 0.01);
            p.send({0xB0, base + 1, 0});
            EXPECT_NEAR(d.CurPos->value(), d.CurPos->minimum(), 0.01);
        }

        ZuButtonMod::ZuButton* cue =
            left ? p.w->mixerWin->mixPreviewButtLeft() : p.w->mixerWin->mixPreviewButtRight();
        const bool routed = cue->value();
        p.press(note["PreviewMode"]);
        EXPECT_NE(cue->value(), routed);
        p.press(note["PreviewMode"]);
        EXPECT_EQ(cue->value(), routed);

        const bool lock = d.keyLock();
        p.press(note["PitchLock"]);
        EXPECT_NE(d.keyLock(), lock);
        const bool small = d.timeRemainDisplaySmall();
        p.press(note["TimeToggle"]);
        EXPECT_NE(d.timeRemainDisplaySmall(), small);

        // Cue takes the place heard as the cue point: on a playing deck it lies between the
        // place heard before the press and after it, however long the press takes.
        p.press(note["FastForward"]);
        d.CueMark = 0;
        const double heardBefore = d.player()->HeardPosition();
        p.press(note["Cue"]);
        const double heardAfter = d.player()->HeardPosition();
        EXPECT_GE(d.CueMark, heardBefore - 1e-6);
        EXPECT_LE(d.CueMark, heardAfter + 1e-6);
        // Pitch return glides the rate back to the track's own.
        p.w->outpitch[std::size_t(d.Channel)] = 1.05;
        d.pitchBar_click();
        p.press(note["PitchReturn"]);
        EXPECT_TRUE(waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return std::abs(p.w->outpitch[std::size_t(d.Channel)] - 1.0) < 0.001;
            },
            30000));

        // The match with an empty opposite deck says so and changes no rate.
        p.press(note["AutoBPMmatch"]);
        EXPECT_TRUE(p.alert.alerts.contains(
            QStringLiteral("There\u2019s no track in the opposite deck to match.")));
        EXPECT_DOUBLE_EQ(p.w->outpitch[std::size_t(d.Channel)], 1.0);
        // The tap starts a stopped deck; the break pauses a playing one along its ramp.
        p.press(note["BPMtap"]);
        EXPECT_TRUE(d.playing);
        p.press(note["Break"]);
        EXPECT_FALSE(d.playing);
        d.cuebutt_click();
    }
    // The right deck's codes reach the right deck only.
    p.map("RightPitchLock", 144, 90);
    p.map("RightTimeToggle", 144, 91);
    p.map("RightPreviewMode", 144, 92);
    const bool leftLock = p.deck(true).keyLock(), rightLock = p.deck(false).keyLock();
    const bool rightSmall = p.deck(false).timeRemainDisplaySmall();
    p.press(90);
    p.press(91);
    p.press(92);
    EXPECT_NE(p.deck(false).keyLock(), rightLock);
    EXPECT_EQ(p.deck(true).keyLock(), leftLock);
    EXPECT_NE(p.deck(false).timeRemainDisplaySmall(), rightSmall);
    EXPECT_TRUE(p.w->mixerWin->mixPreviewButtRight()->value());
}

TEST(MidiFunctionsProgram, FadersKnobsAndWheelsMoveTheMixerAndTheDecks) {
    MidiProgram p;
    ASSERT_NE(p.w, nullptr);
    Mixer& mixer = *p.w->mixerWin;
    MIDIcontrolCodes& window = p.window();
    p.map("Crossfader", 176, 1);
    p.map("LeftJogWheel", 176, 2);
    p.map("LeftJogWheelPressure", 176, 3);
    p.map("RightJogWheel", 176, 4);
    p.map("RightJogWheelPressure", 176, 5);
    p.map("LeftPitchTempo", 224, 0);  // a 14-bit fader sent as a pitch bend
    p.map("RightPitchTempo", 176, 6);
    p.map("LeftGain", 176, 7);
    p.map("RightGain", 176, 8);
    p.map("LeftBass", 176, 9);
    p.map("LeftMid", 176, 10);
    p.map("LeftTreble", 176, 11);
    p.map("RightBass", 176, 12);
    p.map("RightMid", 176, 13);
    p.map("RightTreble", 176, 14);
    p.map("MasterVolume", 176, 15);
    p.map("PreviewVolume", 176, 16);
    p.map("RightSeekWheel", 176, 17);
    window.crossfaderMode->setCurrentIndex(2);
    window.pitchMode->setCurrentIndex(2);
    window.gainMode->setCurrentIndex(2);
    window.jogWheelMode->setCurrentIndex(1);
    p.load(true, 0);

    // The absolute crossfader follows until a segue moves the on-screen one; then it must
    // catch it below 5 first.
    p.send({0xB0, 1, 127});
    EXPECT_EQ(mixer.pan()->value(), 256);
    p.send({0xB0, 1, 64});
    EXPECT_EQ(mixer.pan()->value(), 129);
    p.w->midiCrossFaderOutOfSync = true;
    mixer.pan()->setValue(0, true);
    p.send({0xB0, 1, 100});
    EXPECT_EQ(mixer.pan()->value(), 0);
    p.send({0xB0, 1, 1});
    p.send({0xB0, 1, 100});
    EXPECT_EQ(mixer.pan()->value(), 202);

    // Jog on a standing deck scrubs its wave viewer; at the rim of a playing deck it bends.
    // The viewers turned off in the preferences: the first jog message ticks the box again,
    // whose own action stores the setting and shows the strips.
    WaveViewer& strip = *mixer.waveView(0);
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    QCheckBox* viewers = shell->window().advanced().box(QStringLiteral("disWaveViewer"));
    ASSERT_NE(viewers, nullptr);
    viewers->setChecked(false);
    ASSERT_TRUE(strip.isHidden());
    p.send({0xB0, 2, 66});
    EXPECT_TRUE(viewers->isChecked());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::WaveViewerOff), QStringLiteral("0"));
    EXPECT_TRUE(p.w->displayWaveView) << "the main loop updates the strips again";
    EXPECT_FALSE(strip.isHidden()) << "the first jog message shows the wave viewers";
    EXPECT_NEAR(strip.MouseWheelPosition, 4.0, 0.5);
    p.deck(true).play_click();
    p.send({0xB0, 2, 65});
    EXPECT_GT(p.deck(true).bendReturnPitch(), 0);
    const double before = strip.MouseWheelPosition;
    p.send({0xB0, 3, 60});  // the wheel's top held: a scrub even while playing
    EXPECT_NE(strip.MouseWheelPosition, before);
    p.deck(true).cuebutt_click();
    p.send({0xB0, 4, 70});
    EXPECT_DOUBLE_EQ(mixer.waveView(1)->MouseWheelPosition, 24) << "6 x 4 ms on the right";
    p.send({0xB0, 5, 62});
    EXPECT_LT(mixer.waveView(1)->MouseWheelPosition, 24);

    // Tempo: the left a 14-bit fader (the bend's second byte is its high part), the right a
    // 7-bit one; neither moves the other deck.
    p.send({0xE0, 0, 0});
    EXPECT_EQ(p.deck(true).pitchFineBar->value(), 12399);
    EXPECT_EQ(p.deck(true).pitchFineBar->minimum(), 7600);
    const int rightKnob = p.deck(false).pitchFineBar->value();
    p.send({0xE0, 0x7F, 0x7F});
    EXPECT_EQ(p.deck(true).pitchFineBar->value(), 7600);
    EXPECT_EQ(p.deck(false).pitchFineBar->value(), rightKnob);
    p.send({0xB0, 6, 0});
    EXPECT_EQ(p.deck(false).pitchFineBar->value(), 11199);

    // Gains set the decks' output levels; a deck on the cue output sets the preview volume.
    p.send({0xB0, 7, 50});
    EXPECT_EQ(mixer.leftOutLevel()->value(), std::min(200, mixer.leftOutLevel()->maximum()));
    p.send({0xB0, 8, 20});
    EXPECT_EQ(mixer.rightOutLevel()->value(), 80);
    EXPECT_EQ(p.w->outvolset[std::size_t(p.deck(false).Channel)], 80);
    mixer.mixPreview_click(1, true);
    ASSERT_TRUE(mixer.mixPreviewButtRight()->value());
    p.send({0xB0, 8, 30});
    EXPECT_EQ(mixer.rightOutLevel()->value(), 80);
    EXPECT_EQ(p.w->previewVol()->value(), 120);
    mixer.mixPreview_click(1, true);

    // The six equalizer bands.
    const std::pair<int, ZuRotaryKnob*> bands[] = {{9, mixer.BassLeft()},  {10, mixer.MidLeft()},
                                                   {11, mixer.TrebLeft()}, {12, mixer.BassRight()},
                                                   {13, mixer.MidRight()}, {14, mixer.TrebRight()}};
    for (const auto& [number, knob] : bands) {
        p.send({0xB0, number, 0});
        EXPECT_EQ(knob->value(), -2016) << number;
        p.send({0xB0, number, 63});
        EXPECT_EQ(knob->value(), 0) << number;
    }

    p.send({0xB0, 15, 64});
    EXPECT_EQ(p.w->volControl()->value(), 151);
    p.send({0xB0, 16, 64});
    EXPECT_EQ(p.w->previewVol()->value(), 256);

    // A relative seek wheel (first turn in the centre band): +100 s after four steps.
    p.map("LeftSeekWheel", 176, 17);
    Controler& left = p.deck(true);
    left.CurPos->setValue(0);
    for (int i = 0; i < 3; ++i) p.send({0xB0, 17, 65});
    EXPECT_NEAR(left.CurPos->value(), 0, 0.01);
    p.send({0xB0, 17, 65});
    EXPECT_NEAR(left.CurPos->value(), left.CurPos->maximum(), 0.01)
        << "clamped to the 20-second track";
}

// A relative gain control moves the deck's stored level (0-768) by its step, above the
// fader's middle (256) as below it: a step down lowers it and a rest (64) changes nothing.
TEST(MidiFunctionsProgram, RelativeGainStepsTheStoredLevelAboveTheFadersMiddle) {
    MidiProgram p;
    ASSERT_NE(p.w, nullptr);
    Mixer& mixer = *p.w->mixerWin;
    p.map("LeftGain", 176, 7);
    p.map("RightGain", 176, 8);
    const struct {
        const char* what;
        int mode;  // 0 Delta Edge, 1 Delta Center
        int from, value, level, fader;
    } cases[] = {
        {"edge, small step down", 0, 400, 127, 390, 323},
        {"edge, coarse step down", 0, 400, 65, 350, 303},
        {"edge, rest", 0, 400, 64, 400, 328},
        {"edge, small step up", 0, 400, 1, 410, 333},
        {"edge, up to the top", 0, 760, 2, 768, 512},
        {"centre, one down", 1, 401, 63, 400, 328},
        {"centre, one up onto an odd level", 1, 400, 64, 401, 328},
        {"centre, accelerated down", 1, 300, 60, 292, 274},
        {"below the middle too", 1, 200, 66, 203, 203},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.window().gainMode->setCurrentIndex(c.mode);
        for (const bool left : {true, false}) {
            const std::size_t channel = std::size_t(p.deck(left).Channel);
            mixer.setDeckLevel(left, c.from);
            ASSERT_EQ(p.w->outvolset[channel], c.from);
            p.send({0xB0, left ? 7 : 8, c.value});
            EXPECT_EQ(p.w->outvolset[channel], c.level) << (left ? "left" : "right");
            ZuKnob* fader = left ? mixer.leftOutLevel() : mixer.rightOutLevel();
            EXPECT_EQ(fader->value(), c.fader) << (left ? "left" : "right");
        }
    }
}

TEST(MidiFunctionsProgram, ShiftPadsAndPadModes) {
    MidiProgram p;
    ASSERT_NE(p.w, nullptr);
    p.map("LeftShift", 144, 60);
    p.map("RightShift", 144, 61);
    const char* loops[] = {"LoopIn", "LoopOut", "LoopExit", "LoopReloop", "LoopHalf", "LoopDouble"};
    for (int side = 0; side < 2; ++side) {
        const QString s = side == 0 ? QStringLiteral("Left") : QStringLiteral("Right");
        const int base = side == 0 ? 10 : 30;
        for (int i = 0; i < 6; ++i)
            p.map((s + QLatin1String(loops[i])).toLatin1().constData(), 144, base + i);
        for (int m = 1; m <= 5; ++m)  // the memories share the loop pads' notes
            p.map((s + QStringLiteral("CueMem%1").arg(m)).toLatin1().constData(), 144,
                  base + m - 1);
        p.map((s + QStringLiteral("LoopMode")).toLatin1().constData(), 144, base + 8);
        p.map((s + QStringLiteral("CueMemMode")).toLatin1().constData(), 144, base + 9);
    }
    p.map("LeftPlay", 144, QStringLiteral("70s"));  // on the shift layer only
    p.load(true, 0);
    Controler& left = p.deck(true);

    // The shift buttons light both lamps together and select the shifted layer.
    std::size_t sent = p.out.sent.size();
    p.send({0x90, 60, 127});
    EXPECT_EQ(p.sentSince(sent),
              (std::vector<QByteArray>{bytes(144, 60, 127), bytes(144, 61, 127)}));
    p.press(70);
    EXPECT_TRUE(left.playing);
    sent = p.out.sent.size();
    p.send({0x80, 61, 0});  // the other shift button's release ends it as well
    EXPECT_EQ(p.sentSince(sent), (std::vector<QByteArray>{bytes(144, 60, 0), bytes(144, 61, 0)}));
    left.cuebutt_click();
    p.press(70);
    EXPECT_FALSE(left.playing) << "unshifted, the note is mapped to nothing";

    // Loop pads, in loop mode (the start mode).
    left.CurPos->setValue(2);
    p.settle();
    p.press(10);
    EXPECT_EQ(left.loopButt->Caption(), QStringLiteral("Out"));
    left.CurPos->setValue(6);
    p.settle();
    p.press(11);
    EXPECT_EQ(left.loopButt->Caption(), QStringLiteral("Exit"));
    const double length = left.LoopDuration();
    EXPECT_GT(length, 0);
    p.press(14);
    EXPECT_NEAR(left.LoopDuration(), length / 2, 0.05);
    p.press(15);
    EXPECT_NEAR(left.LoopDuration(), length, 0.05);
    p.press(12);
    EXPECT_EQ(left.loopButt->Caption(), QStringLiteral("Loop"));
    p.press(13);
    EXPECT_EQ(left.loopButt->Caption(), QStringLiteral("Exit")) << "reloop restarts the loop";
    p.press(13);
    EXPECT_EQ(left.loopButt->Caption(), QStringLiteral("Loop")) << "reloop leaves a playing loop";

    // The memory mode switch: the first press already moves the memory mode on ("Set"); the
    // pads then store and, back in "Mem", recall memories.
    p.press(19);
    EXPECT_EQ(p.w->midi->dispatcher().state().leftPadsMode, QStringLiteral("mem"));
    EXPECT_EQ(left.memSet->Caption(), QStringLiteral("Set"));
    left.CurPos->setValue(9);
    p.settle();
    p.press(12);  // memory 3 stored at 9 s
    for (int i = 0; i < 2 && left.memSet->Caption() != QStringLiteral("Mem"); ++i) p.press(19);
    EXPECT_EQ(left.memSet->Caption(), QStringLiteral("Mem"));
    left.CurPos->setValue(1);
    p.settle();
    p.press(12);  // memory 3 recalled
    EXPECT_NEAR(left.CueMark, 9, 0.1);
    // The left loop pads do nothing now; the right deck's still work.
    p.press(10);
    EXPECT_EQ(left.loopButt->Caption(), QStringLiteral("Loop"));
    p.press(18);
    EXPECT_EQ(p.w->midi->dispatcher().state().leftPadsMode, QStringLiteral("loop"));
    p.press(39);
    p.press(38);
    EXPECT_EQ(p.w->midi->dispatcher().state().rightPadsMode, QStringLiteral("loop"));
    // The other memory pads recall their memories too (none stored: the deck stays).
    for (int note : {10, 11, 13, 30, 31, 32, 33, 34}) p.send({0x90, note, 0});  // releases
    EXPECT_EQ(left.loopButt->Caption(), QStringLiteral("Loop"));
}

TEST(MidiFunctionsProgram, PlaylistTransportListsAndLoading) {
    MidiProgram p;
    ASSERT_NE(p.w, nullptr);
    int n = 0;
    std::map<QString, int> note;
    for (const char* f : {"PlaylistStart", "PlaylistStop", "AdvanceSegue", "GeneralPreview",
                          "PlaylistCueBack", "PlaylistCueForward", "MicOnOff", "AutoSegToggle",
                          "EventsToggle", "SelectLibrary", "SelectPlaylist", "PromoteSelectedTrack",
                          "LoadSelectedInLeftDeck", "LoadSelectedInRightDeck"}) {
        note[QLatin1String(f)] = ++n;
        p.map(f, 144, n);
    }
    p.map("ScrollSelectedList", 176, 20);
    p.map("MoveSelectedTrack", 176, 21);
    ZuList& playlist = *p.w->cPlaylist()->list();
    ZuList& library = *p.w->cLibrary()->list();
    for (std::int64_t r : p.tracks) playlist.insertRow(r, playlist.cueCount() + 1, false);
    // The library pane was filled when the window opened, before the tones were added.
    p.w->displaysongs(true);
    ASSERT_EQ(library.listCount, int(p.tracks.size()));

    // Loading the selected track into either deck.
    p.w->currentSelectedRecord = p.tracks[2];
    p.press(note["LoadSelectedInLeftDeck"]);
    EXPECT_EQ(p.deck(true).dbRecord(), p.tracks[2]);
    p.w->currentSelectedRecord = p.tracks[3];
    p.press(note["LoadSelectedInRightDeck"]);  // the idle deck's record: the next row
    EXPECT_EQ(playlist.CuedRecord(1), p.tracks[3]);

    // The switches.
    const bool autoseg = p.w->AutoSegIsOn;
    p.press(note["AutoSegToggle"]);
    EXPECT_NE(p.w->AutoSegIsOn, autoseg);
    AutomationSwitches& switches = Seam<AutomationSwitches>::get();
    const bool events = switches.EventsEnable();
    p.press(note["EventsToggle"]);
    EXPECT_NE(switches.EventsEnable(), events);
    // The talk-over's own press: lit at once, dark once the music is back up.
    const bool mic = p.w->playthru()->value();
    const double master = p.w->mastervol;
    ASSERT_GT(master, 0);
    p.press(note["MicOnOff"]);
    EXPECT_NE(p.w->playthru()->value(), mic);
    EXPECT_TRUE(p.until([&] { return p.w->mastervol < master; }));
    p.press(note["MicOnOff"]);
    EXPECT_TRUE(p.until([&] { return p.w->playthru()->value() == mic; }));

    // The lists: focus, scroll (a two's complement encoder: 1 down, 127 up), move rows.
    p.press(note["SelectPlaylist"]);
    EXPECT_EQ(p.w->ksel, 2);
    const int at = playlist.listIndex();
    EXPECT_GE(at, 1);
    // The first turn only tells the kind of encoder, and the rest of its batch is dropped.
    p.send({0xB0, 20, 1, 0xB0, 20, 1});
    EXPECT_EQ(playlist.listIndex(), at);
    p.send({0xB0, 20, 1});
    p.send({0xB0, 20, 1});
    EXPECT_EQ(playlist.listIndex(), at + 2);
    p.send({0xB0, 20, 127});
    EXPECT_EQ(playlist.listIndex(), at + 1);
    const std::int64_t moved = playlist.CuedRecord(at + 1);
    p.send({0xB0, 21, 1});
    EXPECT_EQ(playlist.listIndex(), at + 2);
    EXPECT_EQ(playlist.CuedRecord(at + 2), moved) << "the selected row moved down with it";
    p.press(note["SelectLibrary"]);
    EXPECT_EQ(p.w->ksel, 1);
    EXPECT_GE(library.listIndex(), 1);
    // Promote from the library: its selection is added to the playlist.
    const int before = playlist.listCount;
    p.w->currentSelectedRecord = library.selectedRecord;
    p.press(note["PromoteSelectedTrack"]);
    EXPECT_TRUE(waitUntil([&] {
        QCoreApplication::processEvents();
        return playlist.listCount == before + 1;
    }));

    // Transport on a stopped playlist: Stop does nothing.
    p.press(note["PlaylistStop"]);
    EXPECT_FALSE(p.w->playlistStarted);
    p.w->currentSelectedRecord = p.tracks[0];
    p.press(note["GeneralPreview"]);
    EXPECT_NE(p.w->previewRecord, 0);
    p.press(note["GeneralPreview"]);
    EXPECT_EQ(p.w->previewRecord, 0);
}

// Insert Break goes through the window's own insert: with list navigation mapped it goes in at
// the selected playlist row and, with no row selected, at the end; shift puts it just below
// the cue point. The new row becomes the current row. A break that would displace the track
// cued on an idle deck that is heard waits for the operator's answer.
TEST(MidiFunctionsProgram, InsertBreakPlacesTheBreakAsTheWindowsInsertDoes) {
    MidiProgram p;
    ASSERT_NE(p.w, nullptr);
    p.map("InsertBreakTrack", 144, 1);
    p.map("LeftShift", 144, 2);
    p.map("SelectPlaylist", 144, 3);
    p.map("ScrollSelectedList", 176, 20);
    auto answer = std::make_unique<ReplaceAnswer>();
    ReplaceAnswer& asked = *answer;
    p.w->playlistOperator = std::move(answer);
    ZuList& playlist = *p.w->cPlaylist()->list();
    for (std::int64_t r : p.tracks) playlist.insertRow(r, playlist.cueCount() + 1, false);
    p.w->cueNext(true);
    Controler& idle = *p.w->DeckNext;
    ASSERT_TRUE(p.until([&] { return idle.dbRecord() == p.tracks[0]; }, 10000));
    const auto rows = [&] {
        std::vector<std::int64_t> r;
        for (int i = 1; i <= playlist.cueCount(); ++i) r.push_back(playlist.CuedRecord(i));
        return r;
    };
    const std::vector<std::int64_t> t = p.tracks;

    // Nothing selected: at the end.
    playlist.listIndex(true, 0);
    p.press(1);
    EXPECT_EQ(rows(), (std::vector<std::int64_t>{t[0], t[1], t[2], t[3], -1}));
    EXPECT_EQ(playlist.listIndex(), 5) << "the break is the current row";
    // The second row selected: there.
    playlist.listIndex(true, 2);
    p.press(1);
    EXPECT_EQ(rows(), (std::vector<std::int64_t>{t[0], -1, t[1], t[2], t[3], -1}));
    EXPECT_EQ(playlist.listIndex(), 2);
    EXPECT_EQ(asked.asked, 0) << "no cued track was displaced";

    // Shift held while the idle deck plays in the open: the operator is asked first.
    idle.play_click();
    ASSERT_TRUE(p.until([&] { return idle.playing; }));
    p.w->mixlevel = 128;
    p.send({0x90, 2, 127});  // shift down
    p.press(1);
    EXPECT_EQ(asked.asked, 1);
    EXPECT_EQ(playlist.CuedRecord(1), t[0]) << "kept: the operator said no";
    asked.replace = true;
    p.press(1);
    EXPECT_EQ(asked.asked, 2);
    EXPECT_EQ(playlist.CuedRecord(1), -1) << "below the cue point once the operator agreed";
    EXPECT_EQ(playlist.listIndex(), 1);
    p.send({0x80, 2, 0});  // shift up
}

}  // namespace
