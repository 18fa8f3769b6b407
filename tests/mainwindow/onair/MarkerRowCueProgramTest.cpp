// A marker row that comes up as the next row on the program's window: the cueing steps past
// it as Cue Position Forward does, so the playlist selects the row now next (the one the idle
// deck then holds) instead of still showing the marker as next.
#include "../TonesProgram.h"
#include "decks/Controler.h"

namespace {

class MarkerRowCueProgram : public TonesProgram {
  protected:
    int trackCount() const override { return 2; }
};

TEST_F(MarkerRowCueProgram, TheCueStepsPastTheMarkerAndSelectsTheRowAfterIt) {
    ASSERT_TRUE(waitUntil(
        [&] { return w->DeckNext->dbRecord() == tracks[0] && w->cueNextStep == 0; }, 30000));
    playlist->insertRow(-3, 1, false);
    playlist->listIndex(true, 0);
    ASSERT_EQ(playlist->CuedRecord(1), -3);

    ASSERT_TRUE(waitUntil([&] { return playlist->cueOffset == 1; }, 30000));
    EXPECT_EQ(playlist->CuedRecord(0), -3) << "the marker is passed over";
    EXPECT_EQ(playlist->listIndex(), 1) << "the row after the marker is selected as next";
    EXPECT_EQ(playlist->selectedRecord, tracks[0]);
    EXPECT_TRUE(waitUntil(
        [&] { return w->DeckNext->dbRecord() == tracks[0] && w->cueNextStep == 0; }, 30000));
    EXPECT_EQ(playlist->cueOffset, 1) << "one step only";
}

}  // namespace
