// Commands that wait for the idle deck's cue, on the program as main() builds it with imported
// MP3 tracks, while another transition comes before they run: the main loop's own segue at the
// end of the track on air (automation switched back on past its segue point), or a Segue
// given while the playlist stands stopped (a web command, a MIDI key, a file opened from the
// desktop). The slam key's transition, Play on the stopped playlist and Play on the idle deck
// were asked for before that transition: run after it, they would do again what it did (the
// row after on air at once, the playlist stopped again, a second track on air). Each is
// dropped: one transition, the row after it cued and silent, and the play log holds the one
// track that was heard.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>

#include "../StationProgram.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/onair/CueNext.h"
#include "support/PlayLogLines.h"

namespace {

// The idle deck is cued and nothing waits for it: whatever was queued has run or was dropped.
bool settled(StationProgram& s) {
    return s.w->cueNextPostAction.isEmpty() && s.w->cueNextStep == 0 && !s.w->cueNextIsDirty() &&
           !s.w->nextSongInProgress && s.fadesOver();
}

std::int64_t onAirRecord(StationProgram& s) {
    return s.w->DeckCurrent && s.w->DeckCurrent->playing ? s.w->DeckCurrent->dbRecord() : 0;
}

void slamKey(StationProgram& s) {
    ZuList& list = s.playlist();
    list.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitUntil([&] { return list.hasFocus(); }, 30000));
    QTest::keyClick(&list, Qt::Key_Space, Qt::AltModifier);
    QTest::keyRelease(&list, Qt::Key_Alt, Qt::NoModifier);
}

// Pressed while the track on air plays past its segue point with automation off, the idle
// deck being cued again; automation then comes back on, and the main loop's segue is due at
// once.
struct PressBeforeTheSegue {
    const char* name;
    const char* queued;  // its command's name in the cueing's queue
    std::function<void(StationProgram&)> press;
};
void PrintTo(const PressBeforeTheSegue& p, std::ostream* out) { *out << p.name; }

const PressBeforeTheSegue kPresses[] = {
    {"TheSlamKey", "nextsongMixerAdvance", [](StationProgram& s) { slamKey(s); }},
    {"PlayOnTheIdleDeck", "play_click",
     [](StationProgram& s) { OpenedProgram::press(s.w->DeckNext->playbutt); }},
};

class CommandOvertakenByTheMainLoopsSegueProgram
    : public ::testing::TestWithParam<PressBeforeTheSegue> {};

TEST_P(CommandOvertakenByTheMainLoopsSegueProgram, IsDroppedAndOneTrackFollows) {
    StationProgram s(4);
    ASSERT_TRUE(s.ready(4));
    const auto& t = s.tracks;
    zuDbMod::zuData().segueTime(t[0], 0, QStringLiteral("00:03.00"));
    s.queue({t[0], t[1], t[2], t[3]});
    ASSERT_TRUE(s.play());
    ASSERT_TRUE(s.cued(t[1]));
    s.w->autoseg_click();
    ASSERT_FALSE(s.w->AutoSegIsOn);
    ASSERT_TRUE(waitUntil([&] { return s.w->movieticks > 3.5; }, 20000)) << s.w->movieticks;
    ASSERT_TRUE(s.onAir(t[0])) << "automation off: the track plays on past its segue point";

    // No event is handled between these steps: the command waits for the cue when the main
    // loop's segue becomes due.
    const int segues = s.w->segueCount;
    s.w->cueNext(true);
    ASSERT_TRUE(s.w->cueNextIsDirty());
    ASSERT_NO_FATAL_FAILURE(GetParam().press(s));
    ASSERT_TRUE(s.w->cueNextPostAction.contains(
        onair::CueNext::queuedText(QString::fromLatin1(GetParam().queued), segues)))
        << s.w->cueNextPostAction.join(u'|').toStdString();
    s.w->autoseg_click();
    ASSERT_TRUE(s.w->AutoSegIsOn);

    ASSERT_TRUE(s.onAir(t[1]));
    EXPECT_TRUE(waitUntil([&] { return settled(s); }, 20000));
    EXPECT_EQ(s.w->segueCount, segues + 1) << "one transition";
    EXPECT_EQ(onAirRecord(s), t[1]);
    EXPECT_EQ(s.w->DeckNext->dbRecord(), t[2]) << "the row after it waits cued";
    EXPECT_FALSE(s.w->DeckNext->playing) << "no second track on air";
    EXPECT_TRUE(waitUntil([&] { return loggedPlaysOf(t[1]) == 1; }, 30000));
    EXPECT_EQ(loggedPlaysOf(t[2]), 0);
}

INSTANTIATE_TEST_SUITE_P(Presses, CommandOvertakenByTheMainLoopsSegueProgram,
                         ::testing::ValuesIn(kPresses),
                         [](const ::testing::TestParamInfo<PressBeforeTheSegue>& info) {
                             return std::string(info.param.name);
                         });

// Play pressed on the stopped playlist after a Segue that starts it, both while the idle deck
// is cued again: the Segue starts the playlist, and the Play that waited behind it would
// have stopped it again at once.
TEST(PlayOvertakenByASegueThatStartsTheStoppedPlaylistProgram, IsDroppedAndThePlaylistPlaysOn) {
    StationProgram s(3);
    ASSERT_TRUE(s.ready(3));
    const auto& t = s.tracks;
    s.queue({t[0], t[1], t[2]});
    ASSERT_TRUE(s.cued(t[0]));

    const int segues = s.w->segueCount;
    s.w->cueNext(true);
    ASSERT_TRUE(s.w->cueNextIsDirty());
    s.w->segway_click();
    OpenedProgram::press(s.w->play());
    ASSERT_EQ(s.w->cueNextPostAction.size(), 2) << s.w->cueNextPostAction.join(u'|').toStdString();
    EXPECT_FALSE(s.w->playlistStarted);

    ASSERT_TRUE(s.onAir(t[0]));
    EXPECT_TRUE(waitUntil([&] { return settled(s); }, 20000));
    EXPECT_TRUE(s.w->playlistStarted) << "the playlist plays on";
    EXPECT_EQ(s.w->segueCount, segues + 1);
    EXPECT_EQ(onAirRecord(s), t[0]);
    EXPECT_EQ(s.w->DeckNext->dbRecord(), t[1]);
    EXPECT_TRUE(waitUntil([&] { return loggedPlaysOf(t[0]) == 1; }, 30000));
    EXPECT_EQ(loggedPlaysOf(t[1]), 0);
}

}  // namespace
