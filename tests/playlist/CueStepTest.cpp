// Cue stepping on a playlist model: the cue offset moves one row, a track row that crosses
// the cue point moves its length and mark, break rows count as rows; and when a deck can
// be heard for the replace warning.
#include <gtest/gtest.h>

#include "../controls/FakeRecords.h"
#include "controls/ZuListModel.h"
#include "mainwindow/playlist/CueStep.h"

namespace {

struct CueStepFixture : ::testing::Test {
    FakeRecords records{5};
    ZuListModel list;
    int lastDelta = 0;

    // Rows of records (-1 a break), cue offset at `offset`, marks 1 for upcoming tracks.
    void fill(const std::vector<ZuListModel::Index>& rows, int offset) {
        list.library = &records;
        list.isPlaylist = true;
        for (ZuListModel::Index r : rows) list.addRow(r, false);
        list.cueOffset = offset;
        list.lengthInSeconds = 1000;
        for (int row = offset + 1; row <= list.listCount; ++row)
            if (rows[std::size_t(row - 1)] > 0) records.marks[rows[std::size_t(row - 1)]] = 1;
    }
};

TEST_F(CueStepFixture, AForwardStepPassesOverTheNextTrack) {
    fill({1, 2, 3}, 1);
    EXPECT_TRUE(cuestep::step(list, 1, lastDelta));
    EXPECT_EQ(list.cueOffset, 2);
    EXPECT_EQ(list.CuedRecord(1), 3);
    EXPECT_DOUBLE_EQ(list.lengthInSeconds, 1000 - records.lengthSeconds(2));
    EXPECT_EQ(records.marks.value(2), 0);
    EXPECT_EQ(list.listIndex(), 1);
    // A step of 0 repeats the last one given.
    EXPECT_TRUE(cuestep::step(list, 0, lastDelta));
    EXPECT_EQ(list.cueOffset, 3);
}

TEST_F(CueStepFixture, ABreakRowCountsAsARowAndLeavesLengthAndMarks) {
    fill({1, -1, 3}, 1);
    EXPECT_TRUE(cuestep::step(list, 1, lastDelta));
    EXPECT_EQ(list.cueOffset, 2);
    EXPECT_EQ(list.CuedRecord(1), 3);
    EXPECT_DOUBLE_EQ(list.lengthInSeconds, 1000);
    EXPECT_EQ(records.marks.value(3), 1);
}

TEST_F(CueStepFixture, StepsBackOverAPlayedTrackKeepItsPlayedMark) {
    fill({1, 2, 3}, 2);
    records.marks[2] = 2;
    records.marks[1] = 0;
    EXPECT_TRUE(cuestep::step(list, -1, lastDelta));
    EXPECT_EQ(list.cueOffset, 1);
    EXPECT_EQ(records.marks.value(2), 2);
    EXPECT_DOUBLE_EQ(list.lengthInSeconds, 1000 + records.lengthSeconds(2));
    EXPECT_TRUE(cuestep::step(list, -1, lastDelta));
    EXPECT_EQ(records.marks.value(1), 1);  // not played: upcoming again
}

TEST_F(CueStepFixture, AtEitherEndNothingMovesButTheFirstUpcomingRowIsSelected) {
    fill({1, 2}, 0);
    EXPECT_FALSE(cuestep::step(list, -1, lastDelta));
    EXPECT_EQ(list.cueOffset, 0);
    EXPECT_EQ(list.listIndex(), 1);
    list.cueOffset = 2;
    EXPECT_FALSE(cuestep::step(list, 1, lastDelta));
    EXPECT_EQ(list.cueOffset, 2);
    EXPECT_DOUBLE_EQ(list.lengthInSeconds, 1000);
}

TEST(CueStepAudible, ADeckIsHeardWhilePlayingShortOfItsEndCueDarkAndThroughTheCrossfader) {
    struct Case {
        bool playing;
        double position;
        bool cueLit;
        bool left;
        double mix;
        bool audible;
    };
    const Case cases[] = {
        {true, 10, false, false, 21, true},   {true, 10, false, false, 20, false},
        {true, 10, false, true, 234, true},   {true, 10, false, true, 235, false},
        {false, 10, false, true, 128, false}, {true, 60, false, true, 128, false},
        {true, 10, true, true, 128, false},
    };
    for (const Case& c : cases) {
        cuestep::DeckSound deck;
        deck.playing = c.playing;
        deck.position = c.position;
        deck.duration = 60;
        deck.cueLit = c.cueLit;
        deck.left = c.left;
        EXPECT_EQ(cuestep::audible(deck, c.mix), c.audible)
            << "left " << c.left << " mix " << c.mix << " position " << c.position;
    }
}

}  // namespace
