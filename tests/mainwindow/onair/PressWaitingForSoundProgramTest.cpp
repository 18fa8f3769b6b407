// The sound output held still (its device takes no sound, as a sound server stopped by a
// signal) in the program as main() builds it with imported MP3 tracks: a Segue, a Seg & Set,
// the slam key, the mixer's Advance or a Play pressed meanwhile is kept, told once however
// often it is pressed, and carried out once the output takes sound again: the next queued
// track goes on air with its fade, one segue for all the presses, and the play log holds what
// was heard. A transition the cueing queued for a dirty cue and gives back while the output
// stands still waits alike, and so does the one at the end of an Advance fade it stood still
// in. A stop of the playlist or a quit while it waits drops it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "../StationProgram.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/onair/CueNext.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "platform/Seam.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"
#include "support/AnsweringAlert.h"
#include "support/PlayLogLines.h"
#include "support/PostedBefore.h"

namespace {

NullAudioBackend& device() {
    return static_cast<NullAudioBackend&>(AudioEngine::instance().backend());
}

// Holds the device still until the end of the scope, and waits until the decks know it.
struct StillOutput {
    explicit StillOutput(form1& w) : w(w) {
        device().holdStill(device().defaultOutputDevice(), true);
        seen = waitUntil([&] { return onAirUnheard(); }, 10000);
    }
    ~StillOutput() { release(); }
    void release() { device().holdStill(device().defaultOutputDevice(), false); }
    bool onAirUnheard() const {
        Controler* deck = w.DeckNext ? w.DeckNext : w.ControllerRight;
        MyPlayer* player = avengine::host().player(deck->Channel);
        return player && player->outputLost();
    }
    form1& w;
    bool seen = false;
};

std::int64_t onAirRecord(StationProgram& s) {
    return s.w->DeckCurrent && s.w->DeckCurrent->playing ? s.w->DeckCurrent->dbRecord() : 0;
}

// A press kept for the output: held, and carried out only once the output takes sound.
bool pressKept(StationProgram& s) { return s.w->playlistCommands_->waitingPress.waiting(); }

// What its handling queued has run, the press is kept and nothing has started meanwhile:
// nothing else could start the track while the output stands still.
void keptWhileStill(StationProgram& s, std::int64_t awaited) {
    ASSERT_TRUE(postedBeforeRan());
    EXPECT_TRUE(pressKept(s)) << "the press is not kept for the output";
    EXPECT_NE(onAirRecord(s), awaited) << "nothing starts while the output stands still";
}

// Nothing is left that could start a track: no press kept, no transition queued or under
// way, the cue done with `next` on the idle deck.
bool settledWith(StationProgram& s, std::int64_t next) {
    return !pressKept(s) && s.fadesOver() && s.w->cueNextPostAction.isEmpty() &&
           s.w->DeckNext->dbRecord() == next && !s.w->cueNextIsDirty() && !s.w->nextSongInProgress;
}

// The three tracks imported and queued, the first on air and the second cued; what the
// operator is told is kept.
class FirstOnAirSecondCued : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(s.ready(3));
        s.queue({s.tracks[0], s.tracks[1], s.tracks[2]});
        ASSERT_TRUE(s.play());
        ASSERT_TRUE(s.cued(s.tracks[1]));
    }
    StationProgram s{3};
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts{&alert};
};

void focusPlaylist(StationProgram& s) {
    ZuList& list = s.playlist();
    list.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitUntil([&] { return list.hasFocus(); }, 30000));
}

void slamKey(ZuList& list) {
    QTest::keyClick(&list, Qt::Key_Space, Qt::AltModifier);
    QTest::keyRelease(&list, Qt::Key_Alt, Qt::NoModifier);
}

void pressSlamKey(StationProgram& s) {
    ASSERT_NO_FATAL_FAILURE(focusPlaylist(s));
    slamKey(s.playlist());
}

void showMixer(StationProgram& s) {
    if (!s.w->mixerButt()->value()) s.w->mixer_click();
    ASSERT_TRUE(waitUntil([&] { return s.w->mixerWin && s.w->mixerWin->isVisible(); }, 30000));
}

struct Press {
    const char* name;
    std::function<void(StationProgram&)> press;
    // Pressed with the playlist playing (a segue), or stopped (its start).
    bool playing = true;
};
void PrintTo(const Press& p, std::ostream* out) { *out << p.name; }

const Press kPresses[] = {
    {"TheSegueButton", [](StationProgram& s) { OpenedProgram::press(s.w->Segway()); }},
    {"TheSegAndSetButton", [](StationProgram& s) { OpenedProgram::press(s.w->segandset()); }},
    {"TheSlamKey", pressSlamKey},
    {"TheMixersAdvanceButton",
     [](StationProgram& s) {
         ASSERT_NO_FATAL_FAILURE(showMixer(s));
         OpenedProgram::press(s.w->mixerWin->advance());
     }},
    {"PlayOnTheStoppedPlaylist", [](StationProgram& s) { OpenedProgram::press(s.w->play()); },
     false},
};

class PressWaitingForSoundProgram : public ::testing::TestWithParam<Press> {};

TEST_P(PressWaitingForSoundProgram, IsCarriedOutOnceTheOutputTakesSoundAgain) {
    StationProgram s(3);
    ASSERT_TRUE(s.ready(3));
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    const bool playing = GetParam().playing;
    const std::int64_t first = s.tracks[0];
    const std::int64_t second = s.tracks[1];
    s.queue({first, second, s.tracks[2]});
    if (playing) {
        ASSERT_TRUE(s.play());
    }
    ASSERT_TRUE(s.cued(playing ? second : first));
    const std::int64_t awaited = playing ? second : first;
    const QString told = playing ? TR::TRSegueWaitsForSound() : TR::TRPlayWaitsForSound();

    StillOutput still(*s.w);
    ASSERT_TRUE(still.seen) << "the decks see the output stand still";
    GetParam().press(s);
    GetParam().press(s);
    ASSERT_NO_FATAL_FAILURE(keptWhileStill(s, awaited));
    EXPECT_EQ(alert.shown.count(told), 1) << alert.shown.join(u'|').toStdString();

    still.release();
    EXPECT_TRUE(s.onAir(awaited)) << "the press is carried out once the output takes sound";
    EXPECT_TRUE(waitUntil([&] { return s.fadesOver(); }, 20000));
    const std::int64_t after = playing ? s.tracks[2] : second;
    EXPECT_TRUE(s.cued(after)) << "the row after it is next";
    EXPECT_TRUE(waitUntil([&] { return settledWith(s, after); }, 30000));
    EXPECT_EQ(onAirRecord(s), awaited) << "the second press queued no second segue";
    EXPECT_EQ(alert.shown.count(told), 1);
    EXPECT_TRUE(waitUntil([&] { return loggedPlaysOf(awaited) == 1; }, 30000))
        << "the track heard is logged once";
    EXPECT_EQ(loggedPlaysOf(s.tracks[2]), 0);
}

INSTANTIATE_TEST_SUITE_P(Presses, PressWaitingForSoundProgram, ::testing::ValuesIn(kPresses),
                         [](const ::testing::TestParamInfo<Press>& info) {
                             return std::string(info.param.name);
                         });

// The slam key pressed while the idle deck is cued again (as after an edit of the playlist)
// leaves its transition queued until the cue is done; the output stands still before it is.
// The queued transition then waits as a Segue pressed then does, in the same one press: told
// once, one segue once the output takes sound again, alone or with a Segue pressed meanwhile.
class QueuedTransitionWaitingForSoundProgram : public FirstOnAirSecondCued,
                                               public ::testing::WithParamInterface<bool> {};

TEST_P(QueuedTransitionWaitingForSoundProgram, ComesOnceTheOutputTakesSoundAgain) {
    const bool segueMeanwhile = GetParam();
    const std::int64_t second = s.tracks[1];
    ASSERT_NO_FATAL_FAILURE(focusPlaylist(s));

    // No event is handled between these steps: the transition is queued before the
    // output stands still, and comes back only after.
    const QString queued =
        onair::CueNext::queuedText(QStringLiteral("nextsongMixerAdvance"), s.w->segueCount);
    s.w->cueNext(true);
    slamKey(s.playlist());
    ASSERT_TRUE(s.w->cueNextPostAction.contains(queued));
    StillOutput still(*s.w);
    ASSERT_TRUE(still.seen);
    ASSERT_TRUE(s.w->cueNextPostAction.contains(queued))
        << "the stall is seen before the cueing gives the transition back";

    EXPECT_TRUE(s.cued(second));
    EXPECT_TRUE(waitUntil([&] { return s.w->cueNextPostAction.isEmpty(); }, 30000));
    EXPECT_TRUE(
        waitUntil([&] { return alert.shown.count(TR::TRSegueWaitsForSound()) == 1; }, 30000))
        << "the queued transition waits, told: " << alert.shown.join(u'|').toStdString();
    if (segueMeanwhile) OpenedProgram::press(s.w->Segway());
    ASSERT_NO_FATAL_FAILURE(keptWhileStill(s, second));
    EXPECT_EQ(alert.shown.count(TR::TRSegueWaitsForSound()), 1);

    still.release();
    EXPECT_TRUE(s.onAir(second)) << "the transition comes once the output takes sound";
    EXPECT_TRUE(waitUntil([&] { return s.fadesOver(); }, 20000));
    EXPECT_TRUE(s.cued(s.tracks[2]));
    EXPECT_TRUE(waitUntil([&] { return settledWith(s, s.tracks[2]); }, 30000));
    EXPECT_EQ(onAirRecord(s), second) << "one segue, however many waited";
    EXPECT_TRUE(waitUntil([&] { return loggedPlaysOf(second) == 1; }, 30000));
    EXPECT_EQ(loggedPlaysOf(s.tracks[2]), 0);
}

INSTANTIATE_TEST_SUITE_P(Queued, QueuedTransitionWaitingForSoundProgram, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithASeguePressedMeanwhile"
                                                           : "Alone");
                         });

// The output stands still while the mixer's Advance sweeps its fade: the transition at the
// sweep's end waits for the output as a Segue pressed then would, told once.
class AdvanceSweptWhileTheOutputStandsStillProgram : public FirstOnAirSecondCued {};

TEST_F(AdvanceSweptWhileTheOutputStandsStillProgram, ComesOnceTheOutputTakesSoundAgain) {
    const std::int64_t second = s.tracks[1];
    ASSERT_NO_FATAL_FAILURE(showMixer(s));

    // The press runs the whole sweep: the output is held still from within it.
    std::optional<StillOutput> still;
    QTimer duringSweep;
    QObject::connect(&duringSweep, &QTimer::timeout, [&] {
        if (still || !s.w->mixerWin->sweeping()) return;
        still.emplace(*s.w);
    });
    duringSweep.start(5);
    OpenedProgram::press(s.w->mixerWin->advance());
    duringSweep.stop();
    ASSERT_TRUE(still && still->seen) << "the output stood still during the sweep";
    EXPECT_TRUE(
        waitUntil([&] { return alert.shown.count(TR::TRSegueWaitsForSound()) == 1; }, 30000))
        << "the transition waits, told: " << alert.shown.join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(keptWhileStill(s, second));

    still->release();
    EXPECT_TRUE(s.onAir(second)) << "the transition comes once the output takes sound";
    EXPECT_TRUE(s.cued(s.tracks[2]));
    EXPECT_EQ(alert.shown.count(TR::TRSegueWaitsForSound()), 1);
    EXPECT_TRUE(waitUntil([&] { return loggedPlaysOf(second) == 1; }, 30000));
    EXPECT_EQ(loggedPlaysOf(s.tracks[2]), 0);
}

// Automation comes back on while the output stands still, the track on air past its segue
// point: the main loop's segue is kept as a press is. Once the output takes sound the main
// loop's own segue, due still, may come before the kept one is given back: one segue, the row
// after it cued and silent.
TEST(MainLoopSegueWaitingForSoundProgram, ComesOnceTheOutputTakesSoundAgain) {
    StationProgram s(3);
    ASSERT_TRUE(s.ready(3));
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    const auto& t = s.tracks;
    zuDbMod::zuData().segueTime(t[0], 0, QStringLiteral("00:03.00"));
    s.queue({t[0], t[1], t[2]});
    ASSERT_TRUE(s.play());
    ASSERT_TRUE(s.cued(t[1]));
    s.w->autoseg_click();
    ASSERT_TRUE(waitUntil([&] { return s.w->movieticks > 3.5; }, 20000)) << s.w->movieticks;
    const int segues = s.w->segueCount;

    StillOutput still(*s.w);
    ASSERT_TRUE(still.seen);
    s.w->autoseg_click();
    ASSERT_TRUE(s.w->AutoSegIsOn);
    ASSERT_TRUE(
        waitUntil([&] { return alert.shown.count(TR::TRSegueWaitsForSound()) == 1; }, 30000))
        << "the main loop's segue waits, told: " << alert.shown.join(u'|').toStdString();
    still.release();

    EXPECT_TRUE(s.onAir(t[1]));
    EXPECT_TRUE(waitUntil(
        [&] {
            return !s.w->playlistCommands_->waitingPress.waiting() && s.fadesOver() &&
                   s.w->cueNextPostAction.isEmpty() && s.w->DeckNext->dbRecord() == t[2] &&
                   !s.w->cueNextIsDirty() && !s.w->nextSongInProgress;
        },
        20000));
    EXPECT_EQ(s.w->segueCount, segues + 1) << "one segue";
    EXPECT_EQ(onAirRecord(s), t[1]);
    EXPECT_TRUE(waitUntil([&] { return loggedPlaysOf(t[1]) == 1; }, 30000));
    EXPECT_EQ(loggedPlaysOf(t[2]), 0);
    EXPECT_EQ(alert.shown.count(TR::TRSegueWaitsForSound()), 1);
}

// A waiting segue is not carried out after a stop of the playlist (it would start it again)
// nor after a quit.
struct Dropping {
    const char* name;
    std::function<void(StationProgram&)> drop;
};
void PrintTo(const Dropping& d, std::ostream* out) { *out << d.name; }

const Dropping kDroppings[] = {
    {"AStopOfThePlaylist", [](StationProgram& s) { OpenedProgram::press(s.w->play()); }},
    {"AQuit", [](StationProgram&) { encodedecode::setQuitnow(true); }},
};

class DroppedWaitingSegueProgram : public FirstOnAirSecondCued,
                                   public ::testing::WithParamInterface<Dropping> {};

TEST_P(DroppedWaitingSegueProgram, StartsNothingOnceTheOutputTakesSound) {
    {
        StillOutput still(*s.w);
        ASSERT_TRUE(still.seen);
        OpenedProgram::press(s.w->Segway());
        ASSERT_EQ(alert.shown.count(TR::TRSegueWaitsForSound()), 1);
        GetParam().drop(s);
    }
    // Once dropped, nothing is kept that the output's sound could carry out.
    EXPECT_TRUE(waitUntil([&] { return !pressKept(s); }, 30000)) << "the segue still waits";
    ASSERT_TRUE(postedBeforeRan());
    EXPECT_NE(onAirRecord(s), s.tracks[1]) << "the dropped segue came";
    EXPECT_EQ(loggedPlaysOf(s.tracks[1]), 0);
    encodedecode::setQuitnow(false);
}

INSTANTIATE_TEST_SUITE_P(Droppings, DroppedWaitingSegueProgram, ::testing::ValuesIn(kDroppings),
                         [](const ::testing::TestParamInfo<Dropping>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
