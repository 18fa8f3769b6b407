// A DAC-3 plugged into the program as main() builds it with imported MP3 tracks, its input
// reports as the device sends them: the segue control (lamps lit meanwhile) segues, or with
// the mixer shown runs the mixer's Advance; the jog wheel scrubs the cued deck in the mixer's
// strip; the playlist key moves the selected playlist row first; the request key notes the
// library's track as a request; pitch reset glides a fader's rate back; BPM match sets the
// deck's rate to the other deck's tempo; cue stops the deck on air at its cue; the headphone
// key puts the deck in the mixer's preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../StationProgram.h"
#include "app/ControllerDevices.h"
#include "controls/ZuButton.h"
#include "controls/cPlaylistControl.h"
#include "decks/DeckControllerSink.h"
#include "mainwindow/devices/ControllerHardware.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/requests/NoteRequestDialog.h"
#include "platform/Seam.h"
#include "platform/hid/HidDevices.h"
#include "playback/MyPlayer.h"
#include "support/AnsweringAlert.h"
#include "support/Dac3Device.h"
#include "support/ProgramOpening.h"

namespace {

// The device's sections and what its reports carry: each report holds the state of every
// control, so a button's report carries the fader where it stands and the wheel where it is.
struct Dac3 {
    enum Section { Left = 0, Right = 255 };
    explicit Dac3(StationProgram& s)
        : s(s), hardware([w = s.w] { return w; }, std::make_unique<Dac3Device>(written)) {
        EXPECT_TRUE(hardware.DAC3OpenDevice());
    }
    void report(int section, int bit, bool segue = false, int multiplier = 0) {
        const std::uint32_t word = bit < 0 ? 0xFFFFFFFFu : ~(1u << bit);
        QByteArray r(9, '\0');
        r[0] = char(section);
        for (int i = 0; i < 4; ++i) r[1 + i] = char((word >> (8 * i)) & 0xFF);
        r[5] = char(segue ? 253 : 0);
        r[6] = char(jog);
        r[7] = char(multiplier);
        r[8] = char(section == Left ? faderLeft : faderRight);
        hardware.ReceivedData(r);
    }
    void press(int section, int bit) {
        report(section, bit);
        report(section, -1);
    }
    void fader(int section, int position) {
        (section == Left ? faderLeft : faderRight) = position;
        report(section, -1);
    }
    void turn(int section, int to, int multiplier) {
        jog = to;
        report(section, -1, false, multiplier);
    }
    int sectionOf(const Controler* deck) const {
        return deck == s.w->ControllerLeft ? Left : Right;
    }

    StationProgram& s;
    QList<QByteArray> written;
    ControllerHardware hardware;
    // Plugged in: the program's controllers and its decks' feedback are this device's.
    ScopedSeam<ControllerDevices> devices{&hardware};
    ScopedSeam<DeckControllerSink> feedback{&hardware};
    int faderLeft = 0, faderRight = 0, jog = 0;
};

struct Case {
    const char* name;
    std::function<void(StationProgram&, Dac3&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Three tracks queued, the first one on air and the second cued.
void firstOnAir(StationProgram& s) {
    s.queue({s.tracks[0], s.tracks[1], s.tracks[2]});
    ASSERT_TRUE(s.play());
    ASSERT_TRUE(s.cued(s.tracks[1]));
}

// The mixer shown or hidden (it opens shown), by Playback > Mixer when it is not; the notice
// of the small screen read.
void mixerShown(StationProgram& s, bool shown) {
    if (s.w->mixerButt()->value() != shown) {
        AnsweringAlert notice;
        ScopedSeam<encodedecode::AlertService> alerts(&notice);
        ASSERT_TRUE(programopening::chooseInTheMainWindow(s.w, "PlaybackMixer"));
    }
    ASSERT_EQ(s.w->mixerButt()->value(), shown);
    if (shown) {
        ASSERT_TRUE(waitUntil([&] { return s.w->mixerWin->isVisible(); }, 30000));
    }
}

double outpitch(StationProgram& s, const Controler* deck) {
    return s.w->outpitch[std::size_t(deck->Channel)];
}

std::vector<std::int64_t> waiting(StationProgram& s) {
    std::vector<std::int64_t> rows;
    for (int p = 1; p <= s.playlist().cueCount(); ++p) rows.push_back(s.playlist().CuedRecord(p));
    return rows;
}

const Case kCases[] = {
    {"TheSegueControlSeguesWithItsLampLitMeanwhile",
     [](StationProgram& s, Dac3& dac) {
         firstOnAir(s);
         mixerShown(s, false);
         dac.written.clear();
         dac.report(Dac3::Left, -1, true);
         EXPECT_TRUE(s.onAir(s.tracks[1]));
         const qsizetype on = dac.written.indexOf(QByteArray("\x70\x1A\x03", 3));
         const qsizetype off = dac.written.indexOf(QByteArray("\x70\x0A\x03", 3));
         EXPECT_GE(on, 0) << "the segue lamp was lit";
         EXPECT_GT(off, on) << "and put out after the segue";
     }},
    {"TheSegueControlRunsTheMixersAdvanceWhileTheMixerShows",
     [](StationProgram& s, Dac3& dac) {
         firstOnAir(s);
         mixerShown(s, true);
         // The crossfader in the middle: the slam fade throws it to the deck it brings on,
         // the Advance button greyed while it runs.
         Mixer& mixer = *s.w->mixerWin;
         mixer.pan()->setValue(128);
         ASSERT_EQ(s.w->mixlevel, 128);
         bool advancing = false;
         QTimer watch;
         QObject::connect(&watch, &QTimer::timeout,
                          [&] { advancing = advancing || !mixer.advance()->isEnabled(); });
         watch.start(1);
         dac.report(Dac3::Left, -1, true);
         ASSERT_TRUE(s.onAir(s.tracks[1]));
         watch.stop();
         EXPECT_TRUE(advancing) << "the mixer's Advance ran";
         const bool toLeft = s.w->DeckCurrent == s.w->ControllerLeft;
         EXPECT_TRUE(
             waitUntil([&] { return toLeft ? s.w->mixlevel <= 1 : s.w->mixlevel >= 255; }, 30000))
             << s.w->mixlevel;
     }},
    {"TheJogWheelScrubsTheCuedDeckInTheMixersStrip",
     [](StationProgram& s, Dac3& dac) {
         s.queue({s.tracks[0], s.tracks[1]});
         ASSERT_TRUE(s.cued(s.tracks[0]));
         mixerShown(s, true);
         Controler* deck = s.w->DeckNext;
         const double before = deck->player()->GetPosition();
         // A quarter turn with the multiplier at 100: a stopped deck goes a whole second on.
         dac.turn(dac.sectionOf(deck), 10, 100);
         EXPECT_TRUE(waitUntil([&] { return deck->player()->GetPosition() > before + 0.5; }, 30000))
             << deck->player()->GetPosition() << " from " << before;
         EXPECT_FALSE(deck->playing) << "the scrub leaves the deck paused";
     }},
    {"ThePlaylistKeyMovesTheSelectedPlaylistRowFirst",
     [](StationProgram& s, Dac3& dac) {
         const auto& t = s.tracks;
         s.queue({t[0], t[1], t[2]});
         ASSERT_TRUE(s.cued(t[0]));
         s.playlist().listIndex(true, 3);
         s.w->ksel = 2;
         dac.press(dac.sectionOf(s.w->DeckNext), 0);
         EXPECT_TRUE(waitUntil(
             [&] {
                 return waiting(s) == std::vector<std::int64_t>{t[2], t[0], t[1]};
             },
             30000));
         EXPECT_TRUE(s.cued(t[2]));
     }},
    {"TheRequestKeyTakesTheSelectedTrackAsARequestWithItsNote",
     [](StationProgram& s, Dac3& dac) {
         s.w->displaysongs(true);
         ZuList& library = *s.w->cLibrary()->list();
         ASSERT_TRUE(waitUntil([&] { return library.listCount == 3; }, 30000));
         for (int row = 1; row <= library.listCount; ++row)
             if (library.recordAt(row) == s.tracks[1]) library.listIndex(true, row);
         s.w->currentSelectedRecord = s.tracks[1];
         s.w->ksel = 1;
         auto* poll = new QTimer(s.w);
         QObject::connect(poll, &QTimer::timeout, [poll] {
             auto* dialog = dynamic_cast<NoteRequestDialog*>(QApplication::activeModalWidget());
             if (!dialog) return;
             poll->stop();
             poll->deleteLater();
             QTest::keyClicks(dialog->note(), QStringLiteral("For Ann"));
             QTest::keyClick(dialog->note(), Qt::Key_Return);
         });
         poll->start(10);
         dac.press(Dac3::Left, 2);
         ASSERT_EQ(s.w->requests(), std::vector<std::int64_t>{s.tracks[1]});
         EXPECT_EQ(s.w->requestNotes.value(s.tracks[1]), QStringLiteral("For Ann"));
     }},
    {"PitchResetGlidesTheFadersRateBackToNormal",
     [](StationProgram& s, Dac3& dac) {
         s.queue({s.tracks[0]});
         ASSERT_TRUE(s.cued(s.tracks[0]));
         Controler* deck = s.w->DeckNext;
         const int section = dac.sectionOf(deck);
         dac.fader(section, 255);
         ASSERT_NEAR(outpitch(s, deck), 1.12, 1e-9);
         dac.press(section, 3);
         EXPECT_TRUE(waitUntil([&] { return outpitch(s, deck) == 1.0; }, 30000))
             << outpitch(s, deck);
         EXPECT_EQ(deck->pitchTB->text(), QStringLiteral("0%"));
     }},
    {"BpmMatchSetsTheCuedDecksRateToTheTempoOnAir",
     [](StationProgram& s, Dac3& dac) {
         const std::vector<std::int64_t> beat = s.importTracks(
             {{QStringLiteral("Beat 120.mp3"), 30, 500, {}, QStringLiteral("Beat 120"), {}, 120},
              {QStringLiteral("Beat 110.mp3"), 30, 600, {}, QStringLiteral("Beat 110"), {}, 110}});
         ASSERT_GT(beat[0], 0);
         ASSERT_GT(beat[1], 0);
         s.queue({beat[0], beat[1]});
         ASSERT_TRUE(s.play());
         ASSERT_TRUE(s.cued(beat[1]));
         Controler* cued = s.w->DeckNext;
         dac.press(dac.sectionOf(cued), 5);
         // 110 BPM played at 120: 10909 ten-thousandths of its speed.
         EXPECT_NEAR(outpitch(s, cued), 1.0909, 1e-9);
         EXPECT_NEAR(outpitch(s, s.w->DeckCurrent), 1.0, 1e-9) << "the deck on air keeps its rate";
     }},
    {"TheCueKeyStopsTheDeckOnAirAtItsCue",
     [](StationProgram& s, Dac3& dac) {
         firstOnAir(s);
         Controler* onAir = s.w->DeckCurrent;
         dac.press(dac.sectionOf(onAir), 30);
         EXPECT_TRUE(waitUntil([&] { return !onAir->playing; }, 30000));
         EXPECT_TRUE(onAir->cuebutt->value());
     }},
    {"TheHeadphoneKeyPutsTheDeckInTheMixersPreviewAndTakesItOut",
     [](StationProgram& s, Dac3& dac) {
         firstOnAir(s);
         Mixer& mixer = *s.w->mixerWin;
         dac.press(Dac3::Left, 29);
         EXPECT_TRUE(waitUntil([&] { return mixer.mixPreviewButtLeft()->value(); }, 30000));
         EXPECT_FALSE(mixer.mixPreviewButtRight()->value());
         dac.press(Dac3::Left, 29);
         EXPECT_TRUE(waitUntil([&] { return !mixer.mixPreviewButtLeft()->value(); }, 30000));
     }},
};

class Dac3RoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(Dac3RoadsProgram, Case) {
    StationProgram station;
    ASSERT_TRUE(station.ready(3));
    Dac3 dac(station);
    GetParam().run(station, dac);
}

INSTANTIATE_TEST_SUITE_P(Roads, Dac3RoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
