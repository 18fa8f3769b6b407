// Row editing of a track list: insert, move, swap, replace and remove against a table of
// cases, with record, meta text and selection kept together, the running total after each
// edit (a removal leaves it to the count it restarts), the in-playlist marks, and refused
// edits that leave the list untouched.
#include <gtest/gtest.h>

#include <functional>

#include "FakeRecords.h"
#include "controls/ZuListModel.h"
#include "platform/Seam.h"

namespace {

using Index = ZuListModel::Index;

// The list model with its surroundings under the test's control. Edits read the modifier keys from
// a field, which starts with none held, so the real keyboard cannot change a result. Each count
// the model raises is kept in order for a test to look at.
struct EditModel : ZuListModel {
    Qt::KeyboardModifiers keys;
    std::vector<int> counts;
    Qt::KeyboardModifiers modifiers() const override { return keys; }
    void raiseCountChanged(int count) override { counts.push_back(count); }
};

// Records with a file path unless listed in `noFile`; every track is 100 s long.
struct EditRecords : FakeRecords {
    // A record listed here has an empty path, which a purge takes as having no file.
    std::set<Index> noFile;
    EditRecords() : FakeRecords(1000) {}
    // Record numbers below 1 stand for special rows and add nothing to a total.
    double lengthSeconds(Index r) const override { return r >= 1 ? 100 : 0; }
    QString filepath(Index r) const override {
        return noFile.count(r) ? QString() : QStringLiteral("/music/%1.mp3").arg(r);
    }
};

// One edit with the list before and after it. The rows hold record numbers, while the selections
// hold row numbers, which start at 1.
struct EditCase {
    const char* name;
    bool playlist;
    int cueOffset;
    std::vector<Index> rows;
    std::vector<int> selected;  // row numbers
    std::function<void(EditModel&)> edit;
    std::vector<Index> expected;
    std::vector<int> expectedSelected;
    bool countedAfresh = false;  // a removal: the total waits for the count it restarts
};

std::vector<Index> recordsOf(const ZuListModel& list) {
    std::vector<Index> out;
    // Rows run from 1 to listCount inclusive, so the loop does not start at 0.
    for (int r = 1; r <= list.listCount; ++r) out.push_back(list.recordAt(r));
    return out;
}

std::vector<int> selectedOf(ZuListModel& list) {
    std::vector<int> out;
    for (int r = 1; r <= list.listCount; ++r)
        if (list.Selected(r)) out.push_back(r);
    return out;
}

class ZuListEditingTest : public ::testing::TestWithParam<EditCase> {
  protected:
    // Sets up the list in an order that matters: the rows come first, because the metas and the
    // selection are set by row number.
    void build(const EditCase& c) {
        list.library = &records;
        list.isPlaylist = c.playlist;
        // In a playlist adding the rows also builds the running total, so only a library list is
        // given one below.
        for (Index r : c.rows) list.addRow(r, false);
        // Each row's meta names its record, to see that metas travel with their rows.
        for (int r = 1; r <= list.listCount; ++r)
            list.setRowMeta(r, QStringLiteral("id"), QString::number(list.recordAt(r)));
        // Library lists get their total from the duration count; start them at it.
        if (!c.playlist) {
            for (Index r : c.rows) list.lengthInSeconds += r >= 1 ? 100 : 0;
        }
        list.cueOffset = c.cueOffset;
        for (int r : c.selected) list.setSelected(r, true);
        // rowCount is otherwise worked out while painting, and nothing is painted here.
        list.rowCount = 3;
    }
    EditRecords records;
    EditModel list;
};

TEST_P(ZuListEditingTest, RowsMetasAndSelectionAfterTheEdit) {
    const EditCase& c = GetParam();
    build(c);
    c.edit(list);
    EXPECT_EQ(recordsOf(list), c.expected);
    // A meta left behind by a move would name another record than the one now in its row.
    for (int r = 1; r <= list.listCount; ++r) {
        EXPECT_EQ(list.rowMeta(r, QStringLiteral("id")), QString::number(list.recordAt(r)))
            << "row " << r;
    }
    EXPECT_EQ(selectedOf(list), c.expectedSelected);
    // The running total is that of the rows now in the list (a library list's total comes
    // from its count, which the build starts it at), or the one before a removal.
    double total = 0;
    // Every real track counts 100. Removing one of five tracks therefore leaves the total at 500
    // and not 400, because the rows before the edit are summed for such a case.
    for (Index r : c.countedAfresh ? c.rows : recordsOf(list)) total += r >= 1 ? 100 : 0;
    EXPECT_DOUBLE_EQ(list.lengthInSeconds, total);
}

// A moved block lands after a target below it and before a target above it. Rows 2 and 3 moved to
// 6 end up in rows 5 and 6, since two rows above the target have left. In a library list a removal
// takes the record and not just the row: with {1, 2, 3, 2} and row 2 selected, both rows of record
// 2 go.
const EditCase kCases[] = {
    {"insertAtCurrentWithNoneCurrentGoesFirst",
     true,
     0,
     {1, 2, 3},
     {},
     [](EditModel& l) { l.insertRow(9, -1, false, QStringLiteral("id"), QStringLiteral("9")); },
     {9, 1, 2, 3},
     {}},
    {"insertOnePastTheEndAppends",
     true,
     1,
     {1, 2, 3},
     {},
     [](EditModel& l) {
         // One past the last row is the highest position an insertion accepts; it appends.
         l.insertRow(9, l.cueCount() + 1, false, QStringLiteral("id"), QStringLiteral("9"));
     },
     {1, 2, 3, 9},
     {}},
    {"insertBeyondTheEndIsRefused",
     true,
     0,
     {1, 2, 3},
     {2},
     [](EditModel& l) { l.insertRow(9, 7, true); },
     {1, 2, 3},
     {2}},
    {"insertRowsClearsTheSelection",
     true,
     0,
     {1, 2, 3},
     {3},
     [](EditModel& l) {
         // Each record brings its own meta text, a key and a value parted by a tab and closed by a
         // carriage return. The two rows go in before row 2, in the order given.
         l.insertRows({7, 8}, 2, {QStringLiteral("id\t7\r"), QStringLiteral("id\t8\r")}, false);
     },
     {1, 7, 8, 2, 3},
     {}},
    {"moveRowUpShiftsTheRowsBetween",
     true,
     0,
     {1, 2, 3, 4, 5},
     {2},
     [](EditModel& l) { l.moveRow(5, 2); },
     {1, 5, 2, 3, 4},
     {2}},
    {"moveRowOutOfRangeIsRefused",
     false,
     0,
     {1, 2, 3},
     {},
     [](EditModel& l) { l.moveRow(2, 9); },
     {1, 2, 3},
     {}},
    {"moveSelectedDownLandsAfterTheTarget",
     true,
     0,
     {1, 2, 3, 4, 5, 6, 7},
     {2, 3},
     [](EditModel& l) { l.moveSelectedRows(6); },
     {1, 4, 5, 6, 2, 3, 7},
     {5, 6}},
    {"moveSelectedUpLandsBeforeTheTarget",
     true,
     0,
     {1, 2, 3, 4, 5, 6},
     {4, 5},
     [](EditModel& l) { l.moveSelectedRows(1); },
     {4, 5, 1, 2, 3, 6},
     {1, 2}},
    {"moveSelectedInALibraryListKeepsTheTotal",
     false,
     0,
     {1, 2, 3, 4},
     {1},
     [](EditModel& l) { l.moveSelectedRows(4); },
     {2, 3, 4, 1},
     {4}},
    {"moveWithNothingSelectedSelectsTheTarget",
     true,
     0,
     {1, 2, 3},
     {},
     [](EditModel& l) { l.moveSelectedRows(2); },
     {1, 2, 3},
     {2}},
    {"swapKeepsTheCurrentRowOnItsTrack",
     true,
     0,
     {1, 2, 3},
     {1},
     [](EditModel& l) {
         l.swapRow(1, 3);
         // Record 1 has moved to row 3, and the current row goes there with it.
         EXPECT_EQ(l.selectedRow, 3);
     },
     {3, 2, 1},
     {3}},
    {"replaceAdjustsTheTotal",
     true,
     0,
     {1, 2, 3},
     {},
     [](EditModel& l) {
         l.replaceTrack(2, 8, false);
         // The common check expects each meta to name the record in its row, so the case writes
         // the new record's number itself.
         l.setRowMeta(2, QStringLiteral("id"), QStringLiteral("8"));
     },
     {1, 8, 3},
     {}},
    {"removeKeepsTheCurrentTrack",
     true,
     0,
     {1, 2, 3, 4, 5},
     {2},
     [](EditModel& l) {
         // Row 4 with record 4 is made current and row 2 above it is removed. The current row must
         // drop to 3 while its record stays 4.
         l.selectedRow = 4;
         l.selectedRecord = 4;
         l.removeSelectedRows(false, false);
         EXPECT_EQ(l.selectedRow, 3);
         EXPECT_EQ(l.selectedRecord, 4);
     },
     {1, 3, 4, 5},
     {},
     true},
    {"removeInThePlayedPartLowersTheCueOffset",
     true,
     2,
     {1, 2, 3, 4},
     {},
     [](EditModel& l) {
         // The flag is written straight into the array, so the row is flagged without going
         // through setSelected.
         l.selectedRows[1] = 1;  // a played row still flagged
         l.removeSelectedRows(false, false);
         // One of the two rows before the cue point is gone, so the offset falls from 2 to 1.
         EXPECT_EQ(l.cueOffset, 1);
         EXPECT_EQ(l.ScrollPosition, 0);
     },
     {2, 3, 4},
     {},
     true},
    {"removeFromALibraryList",
     false,
     0,
     {1, 2, 3, 2},
     {2},
     [](EditModel& l) { l.removeSelectedRows(false, false); },
     {1, 3},
     {},
     true},
    {"purgeKeepsSpecialRowsAndDropsRowsWithoutAFile",
     false,
     0,
     {1, -1, 0, 13, -3, 2},
     {},
     [](EditModel& l) {
         // The library pointer has a base type; the cast holds because build set it to an
         // EditRecords. Record 13 loses its file, so its row goes along with the one of record 0,
         // while -1 and -3 stay.
         static_cast<EditRecords*>(l.library)->noFile = {13};
         l.removeSelectedRows(true, false);
     },
     {1, -1, -3, 2},
     {},
     true},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ZuListEditingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ZuListMarksTest : public ::testing::Test {
  protected:
    // Marks belong to playlists, so the list is one from the start, before any row is added.
    ZuListMarksTest() {
        list.library = &records;
        list.isPlaylist = true;
    }
    EditRecords records;
    EditModel list;
};

TEST_F(ZuListMarksTest, InsertionMarksPendingAndSwapsAndReplacementsLeaveTheMarks) {
    records.marks[4] = 2;  // played before: pending again once inserted
    for (Index r : {1, 2, 3}) list.addRow(r, false);
    // The fourth track brings the total to 400. The swap and the replacement below leave it there,
    // since all tracks are equally long.
    list.insertRow(4, 1, false);
    EXPECT_EQ(records.marks.value(4), 1);
    EXPECT_DOUBLE_EQ(list.lengthInSeconds, 400);
    list.cueOffset = 1;
    list.swapRow(1, 3);
    EXPECT_EQ(records.marks.value(4), 1);
    EXPECT_EQ(records.marks.value(2), 1);
    list.replaceTrack(2, 8, false);
    EXPECT_EQ(records.marks.value(1), 1);
    // The replacement gives the new record no mark and takes none away from record 1.
    EXPECT_EQ(records.marks.value(8), 0);
    EXPECT_DOUBLE_EQ(list.lengthInSeconds, 400);
}

TEST_F(ZuListMarksTest, ReplacingWithSelectMakesTheRowCurrentAndFlashesTheSelection) {
    struct FlashHost : ZuListHostDefaults {
        int flashes = 0;
        void selectButtFlash(int times, const QString& action, bool queued) override {
            // The comparison adds 1 only for a single, unnamed and unqueued flash, so a call with
            // other arguments is not counted.
            flashes += times == 1 && action.isEmpty() && !queued;
        }
    } host;
    // The host is declared before the seam and so outlives it: the seam is undone first when the
    // test ends.
    ScopedSeam<ZuListHost> seam(&host);
    for (Index r : {1, 2, 3}) list.addRow(r, false);
    list.replaceTrack(3, 7, true);
    EXPECT_EQ(list.listIndex(), 3);
    EXPECT_EQ(list.selectedRecord, 7);
    EXPECT_EQ(host.flashes, 1);
}

// A removed track is unmarked, then marked again from a kept pending row past the next one;
// the next row itself waits for the count.
TEST_F(ZuListMarksTest, RemovingADuplicateMarksItAgainFromAKeptRowPastTheNextOne) {
    // With rows {6, 5, 5}, removing row 3 leaves a 5 in row 2, past the next row, so the mark
    // comes back.
    for (Index r : {6, 5, 5}) list.addRow(r, false);
    list.setSelected(3, true);
    list.removeSelectedRows(false, false);
    EXPECT_EQ(records.marks.value(5), 1);
    list.addRow(5, false);
    list.setSelected(2, true);
    list.removeSelectedRows(false, false);
    EXPECT_EQ(recordsOf(list), (std::vector<Index>{6, 5}));
    EXPECT_EQ(records.marks.value(5), 1);
    list.setSelected(1, true);
    list.removeSelectedRows(false, false);
    EXPECT_EQ(records.marks.value(6), 0);
    EXPECT_EQ(records.marks.value(5), 1);
    // The list is now {5, 5}. Once row 2 is removed the only 5 left is in row 1, the next row, so
    // its mark stays at 0 until the count.
    list.addRow(5, false);
    list.setSelected(2, true);
    list.removeSelectedRows(false, false);
    EXPECT_EQ(records.marks.value(5), 0);  // its kept row is the next one
}

TEST_F(ZuListMarksTest, APlayedMarkStays) {
    for (Index r : {5, 6}) list.addRow(r, false);
    // A removal clears only the pending mark 1; the played mark 2 stays.
    records.marks[5] = 2;
    list.setSelected(1, true);
    list.removeSelectedRows(false, false);
    EXPECT_EQ(records.marks.value(5), 2);
    // The last count raised is that of the one row left.
    EXPECT_EQ(list.counts.back(), 1);
}

TEST_F(ZuListMarksTest, FirstRowWithoutAMetaKeyCountsFromTheCuePoint) {
    for (Index r : {1, 2, 3, 4}) list.addRow(r, false);
    list.cueOffset = 1;
    list.setRowMeta(2, QStringLiteral("resumeAfter"), QStringLiteral("1"));
    // The answer counts from the cue point: row 3 is the first without the key, and 3 - 1 = 2.
    // Upper and lower case in the key make no difference.
    EXPECT_EQ(list.firstRowWithoutMetaKey(QStringLiteral("RESUMEAFTER")), 2);
    list.setRowMeta(3, QStringLiteral("resumeAfter"), QStringLiteral("1"));
    list.setRowMeta(4, QStringLiteral("resumeAfter"), QStringLiteral("1"));
    // Every row after the cue point now has the key, so the answer is one past the end: 5 - 1 = 4.
    EXPECT_EQ(list.firstRowWithoutMetaKey(QStringLiteral("resumeAfter")), 4);
}

}  // namespace
