// The actions against the on-air playlist: playlists opened and inserted through the load
// runner (the pass waits for the rows), tracks and category picks placed behind the
// priority rows or next, with their meta, and the dispatch by the leading verb.
#include <gtest/gtest.h>

#include "EventsSchedulerSupport.h"
#include "library/events/EventFlags.h"

using namespace events;
using eventstest::SchedulerWorld;

namespace {

using Records = std::vector<std::int64_t>;

// One flag's expected outcome for a track inserted at 10:00: the order of the waiting records, the
// meta its row must carry and the number of segues.
struct InsertFlagCase {
    const char* name;
    EventFlag flag;
    Records upcoming;  // after the row at 10:00, with one priority row waiting
    // An empty key means the case makes no claim about meta, and the test then skips that check.
    QString key, value;
    int segues;
};

}  // namespace

TEST(EventActions, InsertedTracksGoBehindPriorityRowsOrNextWithTheirFlagMeta) {
    // Record 8 holds the waiting priority row. Without an interrupt, 50 goes behind it and gives
    // {8, 50, 9}; with one, 50 goes in front and the playlist segues once. The block glyph is the
    // same in both positions.
    const InsertFlagCase cases[] = {
        {"no flag", EventFlag::None, {8, 50, 9}, {}, {}, 0},
        {"priority",
         EventFlag::Priority,
         {8, 50, 9},
         QStringLiteral("priority"),
         kPriorityGlyph,
         0},
        {"block", EventFlag::Block, {8, 50, 9}, QStringLiteral("blockEvents"), kBlockGlyph, 0},
        {"interrupt", EventFlag::Interrupt, {50, 8, 9}, {}, {}, 1},
        {"interrupt and block",
         EventFlag::InterruptBlock,
         {50, 8, 9},
         QStringLiteral("blockEvents"),
         kBlockGlyph,
         1},
    };
    // A new world for each case keeps rows, meta and the segue count of one flag out of the next.
    for (const auto& c : cases) {
        SchedulerWorld world;
        // The key is the text that follows "Insert Track: " in the event row, so this entry is
        // what makes the search succeed.
        world.library.tracks[QStringLiteral("Song Artist")] = 50;
        // Row 1 is the playing row, so row 2 is record 8, the first one waiting.
        world.playout.list.setRowMeta(2, QStringLiteral("priority"), kPriorityGlyph);
        world.row(QStringLiteral("10:00"), QStringLiteral("Insert Track: Song Artist"),
                  optionsCell(c.flag));
        world.at(QTime(10, 0, 0));
        EXPECT_EQ(world.playout.upcoming(), c.upcoming) << c.name;
        // The meta is read by row number, one more than the place among the waiting records: 50 in
        // front is row 2, and 50 behind record 8 is row 3.
        const int row = c.upcoming[0] == 50 ? 2 : 3;
        if (!c.key.isEmpty()) {
            EXPECT_EQ(world.playout.list.rowMeta(row, c.key), c.value) << c.name;
        }
        EXPECT_EQ(world.playout.segues, c.segues) << c.name;
        EXPECT_EQ(world.playout.list.CuedRecord(0), 7) << c.name << ": the playing row stays";
    }
}

TEST(EventActions, InsertTrackWithoutAMatchSaysSoAndChangesNothing) {
    SchedulerWorld world;
    // The world's library is given no tracks here, so the search for this name finds nothing.
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Track: Nobody Knows"));
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.upcoming(), (Records{8, 9}));
    // An assertion rather than an expectation, because the next check reads the first report and
    // must not run on an empty list.
    ASSERT_EQ(world.playout.reports.size(), 1);
    EXPECT_EQ(
        world.playout.reports[0],
        QStringLiteral(
            "Error: The Insert Track event could not find a match for \u201CNobody Knows\u201D"));
    EXPECT_EQ(world.playout.cueNexts, 0);
}

TEST(EventActions, InsertCategoryMarksItsRowsAndFollowsTheRotation) {
    SchedulerWorld world;
    // The picks rotate through this list: the first event takes 42 and the second 43.
    world.library.categories[QStringLiteral("Jingles")] = {42, 43};
    // Both Jingles events are priority rows and run in one pass in list order. The second sees 42
    // already waiting with the priority glyph and so goes behind it; without the flag it would go
    // in front.
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: Jingles"),
              optionsCell(EventFlag::Priority));
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: Jingles"),
              optionsCell(EventFlag::Priority));
    // This category has no entry in the library. The row must add nothing, which the four records
    // expected below confirm.
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: Empty"));
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.upcoming(), (Records{42, 43, 8, 9}))
        << "the second goes behind the first";
    EXPECT_EQ(world.playout.list.rowMeta(2, QStringLiteral("category")), QStringLiteral("Jingles"));
    // Row 3 is record 43, so the second pick has its own priority glyph and does not merely stand
    // behind the first.
    EXPECT_EQ(world.playout.list.rowMeta(3, QStringLiteral("priority")), kPriorityGlyph);
    EXPECT_GT(world.playout.list.draws, 0) << "the playlist is drawn with its new rows";
}

TEST(EventActions, RowsAreDispatchedByTheirLeadingVerb) {
    SchedulerWorld world;
    // The title itself contains "Playlist:". A search for that word anywhere in the row would
    // wrongly start a playlist load instead of looking up the track.
    world.library.tracks[QStringLiteral("Best Playlist: Ever")] = 55;
    world.library.tracks[QStringLiteral("Old Song Artist")] = 56;
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Track: Best Playlist: Ever"));
    // "Insert Media" must reach the same track lookup as "Insert Track", here with a title that
    // begins with "Old".
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Media: Old Song Artist"));
    world.at(QTime(10, 0, 0));
    // Neither row has a flag, so each goes straight behind the playing row: first {55, 8, 9}, then
    // {56, 55, 8, 9}.
    EXPECT_EQ(world.playout.upcoming(), (Records{56, 55, 8, 9})) << "each plays next";
    EXPECT_TRUE(world.playout.loads.empty());
}

TEST(EventActions, PlaylistRowsLoadThroughTheRunnerAndThePassWaitsForTheRows) {
    SchedulerWorld world;
    world.library.categories[QStringLiteral("After")] = {99};
    // The "Randomized" wording has to arrive as the randomize option, with only "Morning" left as
    // the playlist's name.
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Randomized Playlist: Morning"),
              optionsCell(EventFlag::Priority));
    // This second row is due in the same pass and shows whether the pass really stops at the load.
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: After"));
    world.at(QTime(10, 0, 0));
    ASSERT_EQ(world.playout.loads.size(), 1u);
    const auto& load = world.playout.loads[0];
    EXPECT_EQ(load.name, QStringLiteral("Morning"));
    // An insertion adds to the running list, so it loads at the top and must not clear; the open
    // in the next test expects the reverse for clearing.
    EXPECT_TRUE(load.options.insertAtTop);
    EXPECT_FALSE(load.options.clearList);
    EXPECT_TRUE(load.options.randomize);
    EXPECT_EQ(load.options.useMetaKey, QStringLiteral("priority"));
    EXPECT_EQ(world.playout.caption, QStringLiteral("Main")) << "an insertion keeps the caption";
    EXPECT_EQ(world.playout.loadnextName, QStringLiteral("Next"));
    // The pass is suspended, not finished: it waits for the load, and its guard stays set until it
    // can go on.
    EXPECT_TRUE(world.scheduler.waitingForLoad());
    EXPECT_TRUE(world.scheduler.guardSet());

    world.at(QTime(10, 0, 1));
    EXPECT_EQ(world.playout.upcoming(), (Records{8, 9})) << "later rows wait for the load";
    // The runner placed the playlist's row with the event's meta.
    world.playout.list.insertRow(30, 1, false, QStringLiteral("priority"), kPriorityGlyph);
    // The fake runner does not load by itself. The test places row 30 by hand and then clears this
    // flag, in that order, so that the rows are there when the waiting pass resumes.
    world.playout.loadBusy = false;
    world.at(QTime(10, 0, 2));
    EXPECT_FALSE(world.scheduler.waitingForLoad());
    // The held category row now runs and finds 30 waiting with the priority glyph, so 99 goes
    // behind it and ahead of 8.
    EXPECT_EQ(world.playout.upcoming(), (Records{30, 99, 8, 9}));
    EXPECT_GE(world.playout.cueNexts, 1);
}

TEST(EventActions, OpenAndAmbientRowsAndOlderLoadWords) {
    SchedulerWorld world;
    // "Load Playlist" is the older wording for opening a playlist; it replaces the list instead of
    // inserting into it.
    world.row(QStringLiteral("10:00"), QStringLiteral("Load Playlist: Night"),
              optionsCell(EventFlag::Resume));
    world.row(QStringLiteral("10:01"), QStringLiteral("Start Ambient Randomized Playlist: Loops"),
              optionsCell(EventFlag::Interrupt));
    world.at(QTime(10, 0, 0));
    ASSERT_EQ(world.playout.loads.size(), 1u);
    EXPECT_EQ(world.playout.loads[0].name, QStringLiteral("Night"));
    EXPECT_TRUE(world.playout.loads[0].options.clearList);
    // The meta key follows the event's flag: Resume gives "resumeAfter" where Priority gave
    // "priority" in the test above.
    EXPECT_EQ(world.playout.loads[0].options.useMetaKey, QStringLiteral("resumeAfter"));
    EXPECT_EQ(world.playout.loadnextName, QStringLiteral("Night")) << "an open keeps the name";
    // The load has to end before 10:01, since later rows wait for as long as it is busy.
    world.playout.loadBusy = false;
    world.at(QTime(10, 1, 0));
    EXPECT_EQ(world.playout.ambient, QStringList{QStringLiteral("Loops shuffled")});
    // The ambient row has the Interrupt flag, yet starting an ambient playlist must not segue the
    // main one.
    EXPECT_EQ(world.playout.segues, 0);
}
