// The playlist's row commands on the row model: break rows at the three places, copies of
// the selected rows, removal of the selected rows (never the row on air), duplicate removal
// (the row on air keeps its place), the played marks, Add 5 Random's tail test and its bound,
// and the shuffle (only the rows it may move, each order about equally often).
#include <gtest/gtest.h>

#include <QHash>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <random>

#include "controls/ZuListModel.h"
#include "mainwindow/playlist/PlaylistEdits.h"

namespace {

using Index = std::int64_t;

// Records 1..50, each a 100 s track titled "T<n>" unless a title is given.
struct EditRecords : ZuListLibrary {
    mutable QHash<Index, std::int64_t> marks;
    QHash<Index, QString> titles;
    Index recordCount() const override { return 50; }
    double lengthSeconds(Index r) const override { return r >= 1 ? 100 : 0; }
    std::int64_t inPlaylistMark(Index r) const override { return marks.value(r, 0); }
    void setInPlaylistMark(Index r, std::int64_t m) override { marks[r] = m; }
    QString title(Index r) const override { return titles.value(r, QStringLiteral("T%1").arg(r)); }
    QString filepath(Index r) const override { return QStringLiteral("/music/%1.mp3").arg(r); }
};

struct EditFake : EditPorts {
    bool keep = false;
    bool answer = true;
    int warnings = 0, questions = 0, alerts = 0, flashes = 0, ticks = 0, waits = 0, hides = 0;
    QStringList progress;
    std::deque<std::int64_t> draws;  // given draws first, then the seeded generator
    std::mt19937_64 random{7};

    std::function<void()> whileAsked;  // what happens while the warning waits
    bool keepCuedTrack() override {
        ++warnings;
        if (whileAsked) whileAsked();
        return keep;
    }
    bool confirm(const QString&, const QString&) override {
        ++questions;
        return answer;
    }
    void alert(const QString&) override { ++alerts; }
    QStringList flashActions;
    void flash(int, const QString& action) override {
        ++flashes;
        if (!action.isEmpty()) flashActions << action;
    }
    void tick() override { ++ticks; }
    void showWait() override { ++waits; }
    void waitProgress(const QString& text) override { progress << text; }
    void hideWait() override { ++hides; }
    std::int64_t inRange(std::int64_t lo, std::int64_t hi) override {
        if (!draws.empty()) {
            const std::int64_t d = draws.front();
            draws.pop_front();
            return std::clamp(d, lo, hi);
        }
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
    }
};

// A playlist whose first `played` rows are history: the last of them is on air.
struct Bench {
    EditRecords records;
    ZuListModel playlist;
    ZuListModel left;
    EditFake fake;

    void build(const std::vector<Index>& rows, int cueOffset, const std::vector<int>& selected) {
        playlist.library = &records;
        playlist.isPlaylist = true;
        for (Index r : rows) playlist.addRow(r, false);
        playlist.cueOffset = cueOffset;
        for (int row : selected) playlist.setSelected(row, true);
    }
    void buildLeft(const std::vector<Index>& rows) {
        left.library = &records;
        for (Index r : rows) left.addRow(r, false);
    }
    std::vector<Index> rows() const {
        std::vector<Index> out;
        for (int r = 1; r <= playlist.listCount; ++r) out.push_back(playlist.recordAt(r));
        return out;
    }
    std::vector<int> selectedRows() {
        std::vector<int> out;
        for (int r = 1; r <= playlist.listCount; ++r)
            if (playlist.Selected(r)) out.push_back(r);
        return out;
    }
};

// ---- Break rows ----

struct BreakCase {
    const char* name;
    std::vector<Index> rows;  // row 1 on air (cue offset 1) unless empty
    std::vector<int> selected;
    bool atCue;
    bool lastPosition;  // the Last Position item: the selection cleared first
    bool keepCued;
    std::vector<Index> expected;
    int expectedWarnings;
};
void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

class BreakRows : public ::testing::TestWithParam<BreakCase>, public Bench {};

TEST_P(BreakRows, GoWhereTheCommandSays) {
    const BreakCase& c = GetParam();
    build(c.rows, c.rows.empty() ? 0 : 1, c.selected);
    fake.keep = c.keepCued;
    if (c.lastPosition) playlist.listIndex(true, 0);
    const bool inserted = playlistedits::insertBreak(playlist, c.atCue, QString(), fake);
    EXPECT_EQ(rows(), c.expected);
    EXPECT_EQ(fake.warnings, c.expectedWarnings);
    EXPECT_EQ(inserted, !c.keepCued);
    if (!inserted) return;
    // The new break is the only selected row, with no meta line.
    const std::vector<int> selected = selectedRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(playlist.recordAt(selected[0]), -1);
    EXPECT_TRUE(playlist.rowMetaRaw[static_cast<size_t>(selected[0])].isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Places, BreakRows,
    ::testing::Values(
        // Rows: 9 on air, then A=1, B=2, C=3 upcoming.
        BreakCase{"SelectionGetsTheBreakBeforeIt",
                  {9, 1, 2, 3},
                  {3},
                  false,
                  false,
                  false,
                  {9, 1, -1, 2, 3},
                  0},
        BreakCase{"NextPositionAsksTheReplaceWarning",
                  {9, 1, 2, 3},
                  {4},
                  true,
                  false,
                  false,
                  {9, -1, 1, 2, 3},
                  1},
        BreakCase{
            "NextPositionKeptChangesNothing", {9, 1, 2, 3}, {}, true, false, true, {9, 1, 2, 3}, 1},
        BreakCase{
            "LastPositionAppends", {9, 1, 2, 3}, {3}, false, true, false, {9, 1, 2, 3, -1}, 0},
        BreakCase{"LastPositionOfAnEmptyPlaylist", {}, {}, false, true, false, {-1}, 0},
        BreakCase{"NoUpcomingRowsGivesPositionOne", {9}, {}, true, false, false, {9, -1}, 0}));

// A segue while the replace warning waits takes the cued row on air: a break asked for above
// the cued row still goes next, as the rows stand when the warning is answered, never after
// the last row.
TEST(BreakRowsAfterASegue, GoNextAsTheRowsStandWhenTheWarningIsAnswered) {
    struct Case {
        const char* name;
        std::vector<Index> rows;  // row 1 on air
        std::vector<int> selected;
        bool atCue;
        std::vector<Index> expected;
    };
    for (const Case& c : {
             Case{"NextPosition", {9, 1, 2, 3}, {}, true, {9, 1, -1, 2, 3}},
             Case{"TheCuedRowSelected", {9, 1, 2, 3}, {2}, false, {9, 1, -1, 2, 3}},
             Case{"TheLastRowWentOnAir", {9, 1}, {}, true, {9, 1, -1}},
         }) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.build(c.rows, 1, c.selected);
        b.fake.whileAsked = [&] { ++b.playlist.cueOffset; };
        ASSERT_TRUE(playlistedits::insertBreak(b.playlist, c.atCue, QString(), b.fake));
        EXPECT_EQ(b.fake.warnings, 1);
        EXPECT_EQ(b.rows(), c.expected);
        EXPECT_EQ(b.selectedRows(), std::vector<int>{3});
    }
}

TEST(BreakRowsTrigger, TriggerTextIsStoredAsGivenAndASecondBreakGoesAboveTheFirst) {
    Bench b;
    b.build({9, 1, 2}, 1, {3});
    const QString trigger = QStringLiteral(" 1 0 0 3 x ");
    ASSERT_TRUE(playlistedits::insertBreak(b.playlist, false, trigger, b.fake));
    EXPECT_EQ(b.playlist.rowMetaRaw[3], QStringLiteral("serialtrigger\t") + trigger + u'\r');
    ASSERT_TRUE(playlistedits::insertBreak(b.playlist, false, QString(), b.fake));
    EXPECT_EQ(b.rows(), (std::vector<Index>{9, 1, -1, -1, 2}));
    EXPECT_TRUE(b.playlist.rowMetaRaw[3].isEmpty());
}

// ---- Duplicating, removing ----

struct RowsCase {
    const char* name;
    std::vector<Index> rows;
    int cueOffset;
    std::vector<int> selected;
    std::vector<Index> expected;
    std::vector<int> expectedSelected;
    int expectedCueOffset;
};
void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

class DuplicateRows : public ::testing::TestWithParam<RowsCase>, public Bench {};

TEST_P(DuplicateRows, CopiesGoBelowTheLastSelectedRow) {
    const RowsCase& c = GetParam();
    build(c.rows, c.cueOffset, c.selected);
    playlistedits::duplicateSelectedRows(playlist, fake);
    EXPECT_EQ(rows(), c.expected);
    EXPECT_EQ(selectedRows(), c.expectedSelected);
    EXPECT_EQ(playlist.cueOffset, c.expectedCueOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, DuplicateRows,
    ::testing::Values(
        RowsCase{"OneRow", {9, 1, 2, 3}, 1, {3}, {9, 1, 2, 2, 3}, {4}, 1},
        RowsCase{"TwoApartMakeOneBlock", {9, 1, 2, 3}, 1, {2, 4}, {9, 1, 2, 3, 1, 3}, {5, 6}, 1},
        RowsCase{"NothingSelected", {9, 1, 2}, 1, {}, {9, 1, 2}, {}, 1}));

TEST(DuplicateRowsMeta, ABreakRowIsCopiedWithItsMeta) {
    Bench b;
    b.build({9, 1, -1, 2}, 1, {});
    b.playlist.rowMetaRaw[3] = QStringLiteral("serialtrigger\tabc\r");
    b.playlist.listIndex(true, 2);
    playlistedits::duplicateSelectedRows(b.playlist, b.fake);
    EXPECT_EQ(b.rows(), (std::vector<Index>{9, 1, -1, -1, 2}));
    EXPECT_EQ(b.playlist.rowMetaRaw[4], QStringLiteral("serialtrigger\tabc\r"));
}

class RemoveRows : public ::testing::TestWithParam<RowsCase>, public Bench {};

// Flags are set straight on the rows, as a selection made before a segue leaves them.
TEST_P(RemoveRows, OnlyUpcomingRowsGo) {
    const RowsCase& c = GetParam();
    build(c.rows, c.cueOffset, {});
    for (int row : c.selected) playlist.selectedRows[static_cast<size_t>(row)] = 1;
    playlist.selCount = static_cast<int>(c.selected.size());
    const Index onAir = playlist.CuedRecord(0);
    const std::vector<char> flagsAtFlash = playlist.selectedRows;
    bool removing = false;
    const bool flashed = playlistedits::removeSelectedRows(playlist, fake, removing);
    EXPECT_FALSE(removing);
    EXPECT_EQ(flashed, c.expected != c.rows);
    // The rows go once the flash ends, by the flags it took as it began.
    if (flashed) {
        EXPECT_EQ(fake.flashActions, QStringList{QStringLiteral("removefromPlaylist")});
        EXPECT_EQ(rows(), c.rows) << "nothing goes before the flash has shown the rows";
        playlistedits::removeFlashedRows(playlist, flagsAtFlash, fake);
    }
    EXPECT_EQ(fake.waits, 0);
    EXPECT_EQ(rows(), c.expected);
    EXPECT_EQ(playlist.cueOffset, c.expectedCueOffset);
    EXPECT_EQ(playlist.CuedRecord(0), onAir);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, RemoveRows,
    ::testing::Values(
        RowsCase{"UpcomingRows", {8, 9, 1, 2, 3}, 2, {3, 5}, {8, 9, 2}, {}, 2},
        // The row on air and a played row still carry the flag of an earlier
        // selection: they stay, the upcoming selected row goes.
        RowsCase{"OnAirAndPlayedFlagsIgnored", {8, 9, 1, 2, 3}, 2, {1, 2, 4}, {8, 9, 1, 3}, {}, 2},
        RowsCase{"OnlyTheRowOnAir", {8, 9, 1}, 2, {2}, {8, 9, 1}, {}, 2}));

TEST(RemoveCuedRow, AsksTheReplaceWarningAndKeepsTheRowWhenTold) {
    Bench b;
    b.build({9, 1, 2}, 1, {2});
    bool removing = false;
    b.fake.keep = true;
    EXPECT_FALSE(playlistedits::removeSelectedRows(b.playlist, b.fake, removing));
    EXPECT_TRUE(b.fake.flashActions.isEmpty());
    b.fake.keep = false;
    // A removal already under way (its warning still open) keeps a second one out.
    removing = true;
    EXPECT_FALSE(playlistedits::removeSelectedRows(b.playlist, b.fake, removing));
    EXPECT_TRUE(b.fake.flashActions.isEmpty());
    removing = false;
    EXPECT_TRUE(playlistedits::removeSelectedRows(b.playlist, b.fake, removing));
    EXPECT_EQ(b.fake.flashActions.size(), 1);
    EXPECT_EQ(b.fake.warnings, 3);
    playlistedits::removeFlashedRows(b.playlist, b.playlist.selectedRows, b.fake);
    EXPECT_EQ(b.rows(), (std::vector<Index>{9, 2}));
}

TEST(RemoveFlashedRows, MoreThanTwoHundredRowsGoBehindTheWaitSheet) {
    for (const int count : {200, 201}) {
        Bench b;
        std::vector<Index> rows(std::size_t(count) + 1, 5);
        std::vector<int> selected;
        for (int row = 2; row <= count + 1; ++row) selected.push_back(row);
        b.build(rows, 1, selected);
        playlistedits::removeFlashedRows(b.playlist, b.playlist.selectedRows, b.fake);
        EXPECT_EQ(b.rows(), std::vector<Index>{5}) << count;
        EXPECT_EQ(b.fake.waits, count > 200 ? 1 : 0) << count;
        EXPECT_EQ(b.fake.hides, b.fake.waits) << count;
    }
}

// ---- Duplicate removal ----

class RemoveDuplicates : public ::testing::TestWithParam<RowsCase>, public Bench {};

TEST_P(RemoveDuplicates, FirstRowOfEachTrackStays) {
    const RowsCase& c = GetParam();
    build(c.rows, c.cueOffset, c.selected);
    const Index onAir = playlist.CuedRecord(0);
    ASSERT_TRUE(playlistedits::removeDuplicateRows(playlist, false, fake));
    EXPECT_EQ(rows(), c.expected);
    EXPECT_EQ(playlist.cueOffset, c.expectedCueOffset);
    EXPECT_EQ(playlist.CuedRecord(0), onAir);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(fake.waits, 1);
    EXPECT_EQ(fake.hides, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RemoveDuplicates,
    ::testing::Values(
        RowsCase{"LaterCopiesGo", {1, 2, 1, 3, 2, 1}, 0, {}, {1, 2, 3}, {}, 0},
        RowsCase{"BreaksAndMarkersStay", {1, -1, -1, -3, -3, 1}, 0, {}, {1, -1, -1, -3, -3}, {}, 0},
        // D is the only upcoming row: the cue offset follows the rows dropped above it.
        RowsCase{"CueOffsetFollows", {1, 2, 1, 3, 1, 4}, 5, {}, {1, 2, 3, 1, 4}, {}, 4},
        RowsCase{"UpcomingCopyOfAPlayedTrackGoes", {1, 2, 3, 1}, 2, {4}, {1, 2, 3}, {}, 2},
        RowsCase{"Empty", {}, 0, {}, {}, {}, 0}));

TEST(RemoveDuplicatesMeta, TheFirstRowKeepsItsMetaAndAnswersDecide) {
    Bench b;
    b.build({1, 1}, 0, {});
    b.playlist.rowMetaRaw[1] = QStringLiteral("priority\t1\r");
    b.playlist.rowMetaRaw[2] = QStringLiteral("priority\t2\r");
    b.fake.answer = false;
    EXPECT_FALSE(playlistedits::removeDuplicateRows(b.playlist, false, b.fake));
    EXPECT_EQ(b.playlist.listCount, 2);
    EXPECT_TRUE(playlistedits::removeDuplicateRows(b.playlist, true, b.fake));
    EXPECT_EQ(b.fake.questions, 1);
    EXPECT_EQ(b.rows(), (std::vector<Index>{1}));
    EXPECT_EQ(b.playlist.rowMetaRaw[1], QStringLiteral("priority\t1\r"));
}

TEST(RemoveDuplicatesTicks, TheMainLoopRunsEveryHundredRows) {
    Bench b;
    std::vector<Index> rows(250, 5);
    b.build(rows, 0, {});
    playlistedits::removeDuplicateRows(b.playlist, true, b.fake);
    EXPECT_EQ(b.fake.ticks, 3);
    EXPECT_EQ(b.fake.progress, (QStringList{"0%", "40%", "80%"}));
    EXPECT_EQ(b.rows(), (std::vector<Index>{5}));
}

// A segue during a main-loop pass of the scan moves the cue point on: the cued row, a copy
// of a played track, is now on air and stays where it is.
TEST(RemoveDuplicatesTicks, ASegueDuringTheScanKeepsTheNewRowOnAir) {
    struct SegueingFake : EditFake {
        ZuListModel* list = nullptr;
        void tick() override {
            if (ticks++ == 0) ++list->cueOffset;
        }
    };
    Bench b;
    b.build({1, 2, 1, 3, 3}, 2, {});
    SegueingFake fake;
    fake.list = &b.playlist;
    playlistedits::removeDuplicateRows(b.playlist, true, fake);
    EXPECT_EQ(b.rows(), (std::vector<Index>{1, 2, 1, 3}));
    EXPECT_EQ(b.playlist.cueOffset, 3);
}

// ---- Played marks ----

TEST(ClearPlayedMarks, PlayedMarksGoAndUpcomingTracksAreMarked) {
    Bench b;
    b.build({1, 2, -1, 3, 1}, 2, {});
    b.records.marks = {{1, 2}, {2, 2}, {3, 1}, {7, 2}, {8, 1}};
    playlistedits::clearPlayedMarks(b.playlist);
    const QHash<Index, std::int64_t> expected{{1, 1}, {2, 0}, {3, 1}, {7, 0}, {8, 1}};
    EXPECT_EQ(b.records.marks, expected);
    playlistedits::clearPlayedMarks(b.playlist);
    EXPECT_EQ(b.records.marks, expected);
}

TEST(SaveAsCategory, TheCategoryIsAppendedOnce) {
    const QString b = QStringLiteral("B");
    EXPECT_EQ(playlistedits::withCategory(QString(), b), QStringLiteral("B"));
    EXPECT_EQ(playlistedits::withCategory(QStringLiteral("A"), b), QStringLiteral("A/B"));
    EXPECT_EQ(playlistedits::withCategory(QStringLiteral("A/B"), b), QStringLiteral("A/B"));
    EXPECT_EQ(playlistedits::withCategory(QStringLiteral("B/A"), b), QStringLiteral("B/A"));
    EXPECT_EQ(playlistedits::withCategory(QStringLiteral("AB"), b), QStringLiteral("AB/B"));
}

// ---- Add 5 Random ----

TEST(AddRandom, TailWindowStart) {
    EXPECT_EQ(playlistedits::randomTailStart(20, 10), 15);
    EXPECT_EQ(playlistedits::randomTailStart(20, 7), 16);
    EXPECT_LE(playlistedits::randomTailStart(3, 10), 1);
}

TEST(AddRandom, FewerThanSixRowsOnlyAlerts) {
    Bench b;
    b.build({9, 1}, 1, {2});
    b.buildLeft({1, 2, 3, 4, 5});
    EXPECT_FALSE(playlistedits::addRandomTracks(b.left, b.playlist, QString(), b.fake));
    EXPECT_EQ(b.fake.alerts, 1);
    EXPECT_EQ(b.rows(), (std::vector<Index>{9, 1}));
    EXPECT_EQ(b.selectedRows(), (std::vector<int>{2}));
}

TEST(AddRandom, DrawsAgainWhileTheTitleStandsInTheTail) {
    Bench b;
    b.build({}, 0, {});
    b.buildLeft({1, 2, 3, 4, 5, 6, -1, -4});
    b.records.titles[2] = QStringLiteral("t1");  // the same title as record 1, other case
    // Draws are indexes into the six track rows: 1, 1 (again), 2 (same title), 3, 3, 4, 6, 5.
    b.fake.draws = {0, 0, 1, 2, 2, 3, 5, 4};
    ASSERT_TRUE(playlistedits::addRandomTracks(b.left, b.playlist, QStringLiteral("Jazz"), b.fake));
    EXPECT_EQ(b.rows(), (std::vector<Index>{1, 3, 4, 6, 5}));
    EXPECT_EQ(b.fake.ticks, 8);
    EXPECT_EQ(b.playlist.rowMetaRaw[1], QStringLiteral("category\tJazz\r"));
    EXPECT_EQ(b.selectedRows(), (std::vector<int>{5}));
}

TEST(AddRandom, EveryTitleInTheTailStillEnds) {
    Bench b;
    b.build({9, 1}, 1, {});
    b.buildLeft({1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(playlistedits::addRandomTracks(b.left, b.playlist, QString(), b.fake));
    EXPECT_EQ(b.rows(), (std::vector<Index>{9, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(b.fake.ticks, 5);
    EXPECT_TRUE(b.playlist.rowMetaRaw[3].isEmpty());
}

// ---- Shuffle ----

TEST(Shuffle, OnlySelectedRowsMoveAndHistoryStays) {
    Bench b;
    b.build({8, 9, 1, 2, 3, 4, 5}, 2, {4, 6});
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(playlistedits::shuffleRows(b.playlist, true, b.fake));
        const std::vector<Index> r = b.rows();
        EXPECT_EQ(std::vector<Index>(r.begin(), r.begin() + 3), (std::vector<Index>{8, 9, 1}));
        EXPECT_EQ(r[4], 3);
        EXPECT_EQ(r[6], 5);
        EXPECT_EQ(b.selectedRows(), (std::vector<int>{4, 6}));
    }
    // The cued row (row 3) is not among them: no replace warning.
    EXPECT_EQ(b.fake.warnings, 0);
}

TEST(Shuffle, QuestionsAndRowsThatCannotMove) {
    Bench b;
    b.build({9, 1}, 1, {});
    // One upcoming row: the question is asked, and then nothing moves.
    EXPECT_FALSE(playlistedits::shuffleRows(b.playlist, false, b.fake));
    EXPECT_EQ(b.fake.questions, 1);
    EXPECT_EQ(b.fake.warnings, 1);
    EXPECT_EQ(b.fake.waits, 0);

    Bench c;
    c.build({9, 1, 2, 3}, 1, {});
    c.fake.answer = false;
    EXPECT_FALSE(playlistedits::shuffleRows(c.playlist, false, c.fake));
    EXPECT_EQ(c.fake.questions, 1);
    c.fake.keep = true;
    EXPECT_FALSE(playlistedits::shuffleRows(c.playlist, true, c.fake));
    EXPECT_EQ(c.rows(), (std::vector<Index>{9, 1, 2, 3}));
}

// Every order of three upcoming rows comes out about as often as the others (the naive
// swap with any place favours some orders by a third).
TEST(Shuffle, EachOrderIsAboutEquallyLikely) {
    Bench b;
    b.build({9, 1, 2, 3}, 1, {});
    std::map<std::vector<Index>, int> seen;
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        playlistedits::shuffleRows(b.playlist, true, b.fake);
        ++seen[b.rows()];
    }
    ASSERT_EQ(seen.size(), 6u);
    double chi = 0;
    for (const auto& [order, n] : seen) chi += std::pow(n - runs / 6.0, 2) / (runs / 6.0);
    EXPECT_LT(chi, 20.5);  // 5 degrees of freedom, p = 0.001
}

TEST(Shuffle, ASingleSelectedTrackStaysTheOnlySelection) {
    Bench b;
    b.build({9, 1, 2, 3, 4}, 1, {});
    b.playlist.listIndex(true, 3);
    ASSERT_TRUE(playlistedits::shuffleRows(b.playlist, true, b.fake));
    const std::vector<int> selected = b.selectedRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(b.playlist.recordAt(selected[0]), 3);
}

}  // namespace
