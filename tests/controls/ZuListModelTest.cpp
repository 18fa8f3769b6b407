// The track list's rows: appending, the cue point, start times, clearing with the
// in-playlist marks, meta texts, the change test, and the cursor and selection rules of a
// click with its modifier keys.
#include <gtest/gtest.h>

#include "FakeRecords.h"
#include "controls/ZuListModel.h"
#include "platform/Seam.h"

namespace {

using Index = ZuListModel::Index;

// A model whose modifier keys and events a test sets and counts.
struct TestModel : ZuListModel {
    // What modifiers() hands the model. It is empty at first, so a press counts as a plain click
    // until a test sets it.
    Qt::KeyboardModifiers keys;
    int changes = 0;
    std::vector<int> counts;
    Qt::KeyboardModifiers modifiers() const override { return keys; }
    void raiseChange() override { ++changes; }
    void raiseCountChanged(int count) override { counts.push_back(count); }
};

// The host's answers are plain fields, all at rest at first: nothing playing, not started, no
// position and no length. A test sets just those it needs.
struct FakeHost : ZuListHostDefaults {
    Index playing = 0;
    bool started = false;
    double position = 0, segue = 0;
    int lengthReads = 0;
    int comingUp = 0;
    Index currentPlayingRecord() const override { return playing; }
    bool playlistStarted() const override { return started; }
    double movieticks() const override { return position; }
    double currentDeckLengthSegueTime() const override {
        // The getter is const, so the count goes through a const_cast; the object itself is never
        // const here. The start-time test uses the count to show that the length is kept between
        // calls.
        ++const_cast<FakeHost*>(this)->lengthReads;
        return segue;
    }
    void saveComingUp() override { ++comingUp; }
};

class ZuListModelTest : public ::testing::Test {
  protected:
    ZuListModelTest() : seam(&host) { list.library = &records; }
    void fill(std::initializer_list<Index> rows) {
        for (Index r : rows) list.addRow(r, false);
    }
    FakeRecords records{1000};
    FakeHost host;
    // Declared after host, whose address it holds, so it is gone before host is destroyed.
    ScopedSeam<ZuListHost> seam;
    TestModel list;
};

TEST_F(ZuListModelTest, AddRowKeepsLengthAndMarksForTracksOnly) {
    list.isPlaylist = true;
    records.fields[5].length = 200;
    // Only 5 is a track. The negative numbers and 0 still take a row, which makes listCount 5, but
    // they add no length and leave no mark.
    fill({5, -1, -3, -5, 0});
    EXPECT_EQ(list.listCount, 5);
    EXPECT_DOUBLE_EQ(list.lengthInSeconds, 200);
    EXPECT_EQ(records.marks.value(5), 1);
    EXPECT_EQ(records.marks.size(), 1);
}

TEST_F(ZuListModelTest, AddRowBehindACueOffsetPastTheEndBecomesTheNextRow) {
    fill({1, 2});
    // Two rows and an offset of 5: the append first pulls the offset back to 2, the count before
    // the new row. Row 3 then lies at 2 + 1, where CuedRecord(1) finds it.
    list.cueOffset = 5;
    list.addRow(3, false);
    EXPECT_EQ(list.cueOffset, 2);
    EXPECT_EQ(list.CuedRecord(1), 3);
}

TEST_F(ZuListModelTest, AddRowWithRevealScrollsTheNewRowIntoView) {
    list.isPlaylist = true;
    list.rowCount = 4;
    // With 10 rows and 4 in view the last one shows at the bottom when the list is scrolled by 10
    // - 4 = 6. Each revealed row takes the selection over from the one before, so a single row
    // stays selected.
    for (Index r = 1; r <= 10; ++r) list.addRow(r, true);
    EXPECT_EQ(list.ScrollPosition, 6);
    EXPECT_EQ(list.selectedRow, 10);
    EXPECT_EQ(list.selCount, 1);
    EXPECT_EQ(list.counts.back(), 10);

    TestModel small;
    small.library = &records;
    small.rowCount = 20;
    small.addRow(1, true);
    small.addRow(2, true);
    // All rows fit, and 2 - 20 would be negative: the position is held at 0.
    EXPECT_EQ(small.ScrollPosition, 0);
}

TEST_F(ZuListModelTest, AddRowBeyondThePreparedRowsGrowsAllArraysTogether) {
    // Fills exactly the rows prepared in advance, so the append that follows has to make room in
    // every array. If one lagged behind, a row's record, meta text and selection flag would no
    // longer share an index.
    list.setRows(std::vector<Index>(ZuListModel::kPreparedRows, 7));
    list.addRow(8, false, QStringLiteral("category"), QStringLiteral("Rock"));
    EXPECT_EQ(list.listCount, ZuListModel::kPreparedRows + 1);
    EXPECT_EQ(list.listRecords.size(), list.rowMetaRaw.size());
    EXPECT_EQ(list.listRecords.size(), list.selectedRows.size());
    EXPECT_EQ(list.rowMeta(list.listCount, QStringLiteral("CATEGORY")), QStringLiteral("Rock"));
}

TEST_F(ZuListModelTest, CuedRecordCountsFromTheCuePoint) {
    host.playing = 77;
    fill({11, 12, 13, 14});
    EXPECT_EQ(list.CuedRecord(0), 77);  // nothing at the cue point: the track on air
    // With an offset of 3, CuedRecord(n) reads row 3 + n: 0 gives row 3 and 1 gives row 4.
    list.cueOffset = 3;
    EXPECT_EQ(list.CuedRecord(0), 13);
    EXPECT_EQ(list.CuedRecord(1), 14);
    // 4 - 3 + 1 = 2 asks for row 5, one past the last, and gets 0 rather than a leftover.
    EXPECT_EQ(list.CuedRecord(list.listCount - list.cueOffset + 1), 0);
    list.setCuedRecord(5, 99);  // beyond the last row: nothing changes
    EXPECT_EQ(list.listRecords[5], 0);
    list.setCuedRecord(1, 15);
    EXPECT_EQ(list.CuedRecord(1), 15);
}

TEST_F(ZuListModelTest, StartTimeAddsTheRowsBeforeAndTheRestOfTheCurrentTrack) {
    records.fields[1].length = 100;
    records.fields[2].length = 50;
    records.fields[3].length = 20;
    fill({1, 2, 3});
    EXPECT_DOUBLE_EQ(list.calcSelTime(1), 0);  // not started: nothing on air
    // The lengths of rows 1 and 2, 100 + 50; a row's own length is not part of its start time.
    EXPECT_DOUBLE_EQ(list.calcSelTime(3), 150);

    host.started = true;
    host.playing = 500;
    host.segue = 240;
    host.position = 40;
    // The track on air has 240 - 40 = 200 seconds left until its segue. Row 1 starts then, and row
    // 3 starts 150 later, at 350.
    EXPECT_DOUBLE_EQ(list.calcSelTime(1), 200);
    EXPECT_DOUBLE_EQ(list.calcSelTime(3), 350);
    EXPECT_EQ(host.lengthReads, 1);  // read again only when the playing record changes
}

TEST_F(ZuListModelTest, DeleteAllRowsClearsRowsSelectionAndPlaylistMarks) {
    list.isPlaylist = true;
    fill({1, 2, 3});
    list.setSelected(2, true);
    list.deleteAllRows(false);
    EXPECT_EQ(list.listCount, 0);
    EXPECT_EQ(list.selCount, 0);
    EXPECT_DOUBLE_EQ(list.lengthInSeconds, 0);
    EXPECT_TRUE(records.marks.isEmpty());
    // The array keeps its places after clearing, so the flag itself has to be reset; otherwise a
    // new row 2 would come up selected.
    EXPECT_EQ(list.selectedRows[2], 0);
}

TEST_F(ZuListModelTest, AssigningCueCountOnlyTellsTheCount) {
    fill({1, 2, 3});
    list.cueOffset = 1;
    // The value assigned is ignored: rows and cue point stay, and the count told is that of the
    // pending rows, 3 - 1 = 2.
    list.setCueCount(42);
    EXPECT_EQ(list.listCount, 3);
    EXPECT_EQ(list.cueOffset, 1);
    EXPECT_EQ(list.counts.back(), 2);
}

TEST_F(ZuListModelTest, MetaKeysIgnoreCaseAndKeepOtherLines) {
    // Each line is a key, a TAB and a value, ended by a carriage return. Replacing a value must
    // leave the other lines and their order alone.
    const QString meta = QStringLiteral("category\tPop\rrules\tignore\r");
    const QString changed =
        ZuListModel::metaWith(meta, QStringLiteral("category"), QStringLiteral("Rock"));
    EXPECT_EQ(changed, QStringLiteral("category\tRock\rrules\tignore\r"));
    EXPECT_EQ(ZuListModel::metaValue(changed, QStringLiteral("CATEGORY")), QStringLiteral("Rock"));
    EXPECT_EQ(ZuListModel::metaValue(changed, QStringLiteral("priority")), QString());
    // Without a key there is nothing to set and the text comes back as it was. An empty value, as
    // in the next check, still writes its line.
    EXPECT_EQ(ZuListModel::metaWith(meta, QString(), QStringLiteral("x")), meta);
    EXPECT_EQ(ZuListModel::metaWith(QString(), QStringLiteral("rules"), QString()),
              QStringLiteral("rules\t\r"));
    // A line without a TAB is its key with an empty value: the first line of a key decides.
    EXPECT_EQ(ZuListModel::metaValue(QStringLiteral("category\rcategory\tRock\r"),
                                     QStringLiteral("category")),
              QString());
}

TEST_F(ZuListModelTest, TheChangeTestSeesCountAndUpcomingRecordsOnly) {
    list.isPlaylist = true;
    for (Index r = 1; r <= 40; ++r) list.addRow(r, false);
    // It takes two calls to settle: the first answers for the new count, the second for the
    // records. Only from the third on does an unchanged list read as unchanged.
    EXPECT_TRUE(list.isDirtySinceLastAsked(20));
    EXPECT_TRUE(list.isDirtySinceLastAsked(20));  // first hash of the rows
    EXPECT_FALSE(list.isDirtySinceLastAsked(20));
    list.setSelected(3, true);
    EXPECT_FALSE(list.isDirtySinceLastAsked(20));
    list.listRecords[30] = 999;  // beyond the first 21 pending rows
    EXPECT_FALSE(list.isDirtySinceLastAsked(20));
    list.listRecords[10] = 999;
    EXPECT_TRUE(list.isDirtySinceLastAsked(20));
}

TEST_F(ZuListModelTest, DrawTellsChangesOnceAndRestartsTheComingUpDelay) {
    list.isPlaylist = true;
    fill({1, 2, 3});
    list.Draw();  // the new count
    list.Draw();  // the first look at the upcoming records
    // The two draws above each restart the coming-up write, yet Change is raised once for both.
    EXPECT_EQ(list.changes, 1);
    EXPECT_EQ(host.comingUp, 2);
    const size_t counts = list.counts.size();
    list.Draw();
    EXPECT_EQ(list.changes, 1);
    EXPECT_EQ(host.comingUp, 2);
    EXPECT_EQ(list.counts.size(), counts);
    list.listIndex(true, 2);  // a selection change: Change, but no coming-up write
    EXPECT_EQ(list.changes, 2);
    EXPECT_EQ(host.comingUp, 2);
    list.listRecords[2] = 9;
    list.Draw();
    EXPECT_EQ(host.comingUp, 3);
}

// Selection after a press on `position` with the given keys, from rows 1..6 with the
// selection `before`.
struct ClickCase {
    const char* what;
    bool playlist;
    std::vector<int> before;
    int position;
    Qt::KeyboardModifiers keys;
    std::vector<int> after;
    // 0 when the press leaves no cursor, as when Command takes the row out.
    int cursor;
};

TEST_F(ZuListModelTest, ClickSelectionRules) {
    const ClickCase cases[] = {
        {"plain on an unselected row", true, {2, 3}, 5, {}, {5}, 5},
        {"plain on a selected row keeps the selection", true, {2, 3}, 3, {}, {2, 3}, 3},
        {"command adds", true, {2}, 4, Qt::ControlModifier, {2, 4}, 4},
        {"command removes and leaves no cursor", true, {2, 4}, 4, Qt::ControlModifier, {2}, 0},
        {"shift from the first selected row above",
         true,
         {2},
         5,
         Qt::ShiftModifier,
         {2, 3, 4, 5},
         5},
        {"shift down to the first selected row below",
         true,
         {5},
         2,
         Qt::ShiftModifier,
         {2, 3, 4, 5},
         2},
        {"shift with nothing selected toggles", true, {}, 3, Qt::ShiftModifier, {3}, 3},
        {"library: plain replaces", false, {1}, 6, {}, {6}, 6},
    };
    for (const ClickCase& c : cases) {
        // A new model for each case, so that no selection or cursor carries over from the one
        // before.
        TestModel m;
        m.library = &records;
        m.isPlaylist = c.playlist;
        m.rowCount = 10;
        // The records 101 to 106 are all different. In a library list the selection follows
        // records, so a repeated one would show up as a second selected row.
        for (Index r = 1; r <= 6; ++r) m.addRow(100 + r, false);
        for (int row : c.before) m.setSelected(row, true);
        m.keys = c.keys;
        m.listIndex(false, c.position);
        std::vector<int> selected;
        for (int row = 1; row <= 6; ++row) {
            if (m.Selected(row)) selected.push_back(row);
        }
        EXPECT_EQ(selected, c.after) << c.what;
        EXPECT_EQ(m.listIndex(), c.cursor) << c.what;
    }
}

TEST_F(ZuListModelTest, LibrarySelectionFollowsRecords) {
    fill({7, 8, 7, 9});
    list.setSelected(1, true);
    EXPECT_TRUE(list.Selected(3));  // the same record in another row
    // Rows 1 and 3 both hold record 7 and both read as selected, but they count once.
    EXPECT_EQ(list.selCount, 1);
    // From here each row has its own selection: taking row 3 out leaves row 1 in, although both
    // hold record 7.
    list.allowDupSelection = true;
    list.setSelected(3, false);
    EXPECT_TRUE(list.Selected(1));
}

}  // namespace

namespace {

TEST_F(ZuListModelTest, TheLibrarysRowViewReachesTheListsOwnBookkeeping) {
    fill({4, 5, 6});
    ZuListRows& rows = list;  // as the sort and search code hold it
    rows.listIndex(false, 2);
    EXPECT_EQ(list.selCount, 1);
    EXPECT_TRUE(list.Selected(2));
    const int changes = list.changes;
    // The swap takes the cursor along with its row, from 2 to 3. Together with the draw it raises
    // Change once, not once for each call.
    rows.swapRow(2, 3);
    rows.Draw();
    EXPECT_EQ(list.changes, changes + 1);
    EXPECT_EQ(rows.listIndex(), 3);
}

}  // namespace
