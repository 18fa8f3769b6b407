// Insert on two track lists: where the left pane's selection goes in the play queue (the
// selected row, the cued row, an empty list, several selected rows), the replace warning,
// what category, load, break and marker rows become, the category line of a chosen
// category, the single-track file check, the adding guard, the ambient list and the
// requests list afterwards.
#include <gtest/gtest.h>

#include <QHash>
#include <deque>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "controls/ZuListModel.h"
#include "mainwindow/playlist/InsertTracks.h"

namespace {

using Index = std::int64_t;

// Every record is a 100 s track with a file, unless listed otherwise.
struct InsertRecords : ZuListLibrary {
    // A record not in the table reads as mark 0, so after an insert the marks hold what the list
    // code wrote through setInPlaylistMark.
    mutable QHash<Index, std::int64_t> marks;
    Index recordCount() const override { return 1000; }
    // Negative records, the special rows, last 0 s, so only real tracks can lengthen a list.
    double lengthSeconds(Index r) const override { return r >= 1 ? 100 : 0; }
    std::int64_t inPlaylistMark(Index r) const override { return marks.value(r, 0); }
    void setInPlaylistMark(Index r, std::int64_t m) override { marks[r] = m; }
    QString filepath(Index r) const override { return QStringLiteral("/music/%1.mp3").arg(r); }
};

// Stands in for the program around the insert: a test presets the answers in these fields, runs
// the insert, then reads the counters and call lists. Nothing resets them, so each case needs a
// bench of its own.
struct InsertFake : InsertPorts {
    bool keep = false;
    int warnings = 0;
    std::set<Index> missing;      // records whose file is gone
    std::set<Index> streams;      // records with an internet address
    std::vector<Index> lookedUp;  // file lookups asked
    int flashes = 0;
    QHash<QString, std::deque<Index>> rotation;
    std::vector<std::pair<Index, int>> ambient;  // (record, row) in call order
    int ambientRow = 3;
    int requestRemovals = 0;
    // Runs inside fileFound, while the outer insert is still under way; a test uses it to start a
    // second insert at that moment.
    std::function<void()> duringLookup;

    // True means the operator keeps the cued track and the insert is given up. The question is
    // counted whatever the answer, so a case can tell "asked and replaced" from "not asked".
    bool keepCuedTrack() override {
        ++warnings;
        return keep;
    }
    // The address form is what sets a stream apart: a record in `streams` gets an http location,
    // and the insert then asks for no file even if the record is also in `missing`.
    QString location(Index r) override {
        return streams.count(r) ? QStringLiteral("http://radio.example/%1").arg(r)
                                : QStringLiteral("/music/%1.mp3").arg(r);
    }
    bool fileFound(Index r) override {
        // Noted before the hook runs, so a nested insert that got as far as its own file check
        // would add a second entry.
        lookedUp.push_back(r);
        if (duringLookup) duringLookup();
        return !missing.count(r);
    }
    void flashBothLists() override { ++flashes; }
    QString categoryName(int number) override {
        return number == 7 ? QStringLiteral("Jazz") : QString();
    }
    // Hands out each track once, front first. The name is lowercased for the lookup, so "Jazz" and
    // then "jazz" draw 501 and 502 from the same queue. A name without tracks gives -1; "Broken",
    // in exactly that case, throws.
    Index nextOfCategory(const QString& name) override {
        if (name == QLatin1String("Broken")) throw std::runtime_error("rotation failed");
        std::deque<Index>& tracks = rotation[name.toLower()];
        if (tracks.empty()) return -1;
        const Index next = tracks.front();
        tracks.pop_front();
        return next;
    }
    // The same row is answered each time, so the order of the ambientInsert calls alone decides
    // the order in the ambient list.
    int ambientInsertRow() override { return ambientRow; }
    void ambientInsert(Index record, int row) override { ambient.emplace_back(record, row); }
    void takeOffRequests() override { ++requestRemovals; }
};

// A left pane row. Records from 1 up are tracks; negative ones are special rows, for which `meta`
// can carry meaning: a -4 row names there the category to draw a track from.
struct LeftRow {
    Index record;
    QString meta;
};

// One insert and its outcome. Left rows and playlist rows count from 1, but `queueSelected` counts
// from the cue point, and `expectedQueue` is the whole playlist, the played row included.
struct InsertCase {
    const char* name;
    std::vector<Index> queue;        // playlist rows; row 1 plays (cue offset 1)
    // With cue offset 1, position 1 is row 2, the cued row. In {10, 11, 12, 13} position 3 is row
    // 4, record 13, so the new rows land between 12 and 13. Of several positions the last counts:
    // 2, 3, 4 in a list of five put the new row above row 5.
    std::vector<int> queueSelected;  // positions from the cue point
    // In the previewed playlist case seven rows become five: -4 "Jazz" draws 501, -5 is dropped,
    // -1 and -3 go in as they are, -4 "jazz" draws 502, -4 "Empty" finds no track and is left out,
    // and track 5 goes in.
    std::vector<LeftRow> left;
    std::vector<int> leftSelected;  // left rows
    // The chosen category's number, the left pane's view and the right pane's view. Category 7
    // stamps its line on the rows in the category and library views, but not in "search all"; -1,
    // several categories, leaves each row its own meta.
    inserttracks::Views views;
    // The answer given to the replace warning. It matters only where the cued row, position 1, is
    // selected.
    bool keepCued;
    std::vector<Index> expectedQueue;
    std::vector<QString> expectedMetas;  // of the rows that went in, in order
    // The warning comes before the left selection is looked at: it is counted even in the case
    // where nothing is selected on the left.
    int expectedWarnings;
};

// The case's name stands for it in test names and messages.
void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

// This line takes the place of a row's own meta text rather than being added to it: a row that
// came with "priority\tx\r" is expected to hold just this.
const QString kJazzLine = QStringLiteral("category\tJazz\r");

// Two lists over the same records, the ports and the adding guard.
struct InsertBench {
    // Fills a fresh bench; it appends, so a second call would add to the rows already there. The
    // lists get their library before their first row.
    void build(const std::vector<Index>& queue, const std::vector<int>& queueSelected,
               const std::vector<LeftRow>& leftRows, const std::vector<int>& leftSelected) {
        playlist.library = &records;
        playlist.isPlaylist = true;
        for (Index r : queue) playlist.addRow(r, false);
        // Row 1 counts as played and row 2 is cued; an empty list has no played row. This must be
        // set before the selection below, which is placed relative to it.
        playlist.cueOffset = queue.empty() ? 0 : 1;
        for (int p : queueSelected) playlist.setSelected(playlist.cueOffset + p, true);
        left.library = &records;
        for (const LeftRow& row : leftRows) {
            left.addRow(row.record, false);
            // Rows count from 1, so after addRow the list count is the index of the row just
            // added.
            left.rowMetaRaw[static_cast<size_t>(left.listCount)] = row.meta;
        }
        for (int r : leftSelected) left.setSelected(r, true);
        // The key is lowercase because nextOfCategory lowercases the name it looks up.
        fake.rotation[QStringLiteral("jazz")] = {501, 502};
    }
    // Each insert on a bench shares the one `noAddNow`, so an insert started inside another meets
    // the guard the outer one holds.
    bool insert(const inserttracks::Views& views) {
        return inserttracks::run(left, playlist, views, noAddNow, fake);
    }
    std::vector<Index> queueRecords() const {
        std::vector<Index> out;
        for (int r = 1; r <= playlist.listCount; ++r) out.push_back(playlist.recordAt(r));
        return out;
    }
    // These are plain playlist rows from 1, not positions from the cue point as in
    // `queueSelected`.
    std::vector<int> selectedRows() {
        std::vector<int> out;
        for (int r = 1; r <= playlist.listCount; ++r)
            if (playlist.Selected(r)) out.push_back(r);
        return out;
    }

    // The lists point at these records. Declared first, they are destroyed last and outlive both
    // lists.
    InsertRecords records;
    ZuListModel playlist, left;
    InsertFake fake;
    bool noAddNow = false;
};

// GoogleTest makes a new fixture for each case, so lists and counters start empty every time.
class InsertTracksTest : public ::testing::TestWithParam<InsertCase>, public InsertBench {};

// Number 0 means no chosen category, so rows keep their own meta texts.
const inserttracks::Views kLibraryView{0, QStringLiteral("library"), QStringLiteral("playlist")};

TEST_P(InsertTracksTest, RowsGoInAboveTheirPlace) {
    const InsertCase& c = GetParam();
    build(c.queue, c.queueSelected, c.left, c.leftSelected);
    fake.keep = c.keepCued;
    const std::vector<Index> before = queueRecords();

    const bool inserted = insert(c.views);

    EXPECT_EQ(queueRecords(), c.expectedQueue);
    EXPECT_EQ(fake.warnings, c.expectedWarnings);
    EXPECT_FALSE(noAddNow);
    // The queue has been compared by now, so an insert that reports false must also have left the
    // requests list alone.
    if (!inserted) {
        EXPECT_EQ(fake.requestRemovals, 0);
        return;
    }
    // The rows that went in are the playlist's selection, with their meta texts.
    const int count = playlist.listCount - static_cast<int>(before.size());
    // The old selection has to be gone: in "AboveTheSelectedRow" row 4 was selected before, and
    // afterwards rows 4 and 5 are, the two new ones, while record 13 has moved to row 6
    // unselected.
    const std::vector<int> selected = selectedRows();
    ASSERT_EQ(static_cast<int>(selected.size()), count);
    std::vector<QString> metas;
    for (int row : selected) metas.push_back(playlist.rowMetaRaw[static_cast<size_t>(row)]);
    EXPECT_EQ(metas, c.expectedMetas);
    EXPECT_EQ(fake.flashes, 1);
    EXPECT_EQ(fake.requestRemovals, 1);
}

// The case names become part of the test names, so each must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Positions, InsertTracksTest,
    ::testing::Values(InsertCase{"NothingSelectedGoesAboveTheCuedRow",
                                 {10, 11, 12},
                                 {},
                                 {{1, "a"}, {2, "b"}},
                                 {1, 2},
                                 kLibraryView,
                                 false,
                                 {10, 1, 2, 11, 12},
                                 {"a", "b"},
                                 0},
                      InsertCase{"AboveTheSelectedRow",
                                 {10, 11, 12, 13},
                                 {3},
                                 {{1, "a"}, {2, "b"}, {3, "c"}},
                                 {1, 3},
                                 kLibraryView,
                                 false,
                                 {10, 11, 12, 1, 3, 13},
                                 {"a", "c"},
                                 0},
                      InsertCase{"CuedRowSelectedAsksAndReplaces",
                                 {10, 11},
                                 {1},
                                 {{1, ""}},
                                 {1},
                                 kLibraryView,
                                 false,
                                 {10, 1, 11},
                                 {""},
                                 1},
                      InsertCase{"CuedRowSelectedAndKeptChangesNothing",
                                 {10, 11},
                                 {1},
                                 {{1, ""}},
                                 {1},
                                 kLibraryView,
                                 true,
                                 {10, 11},
                                 {},
                                 1},
                      InsertCase{"KeptEvenWithNothingSelectedOnTheLeft",
                                 {10, 11},
                                 {1},
                                 {{1, ""}},
                                 {},
                                 kLibraryView,
                                 true,
                                 {10, 11},
                                 {},
                                 1},
                      InsertCase{"NothingSelectedOnTheLeft",
                                 {10, 11},
                                 {2},
                                 {{1, ""}},
                                 {},
                                 kLibraryView,
                                 false,
                                 {10, 11},
                                 {},
                                 0},
                      InsertCase{"EmptyPlaylistGetsItsFirstRows",
                                 {},
                                 {},
                                 {{1, ""}, {2, ""}},
                                 {1, 2},
                                 kLibraryView,
                                 false,
                                 {1, 2},
                                 {"", ""},
                                 0},
                      InsertCase{"SeveralSelectedShrinkToTheCurrentRow",
                                 {10, 11, 12, 13, 14},
                                 {2, 3, 4},
                                 {{1, ""}},
                                 {1},
                                 kLibraryView,
                                 false,
                                 {10, 11, 12, 13, 1, 14},
                                 {""},
                                 0},
                      InsertCase{"PreviewedPlaylistRowsResolved",
                                 {10, 11},
                                 {},
                                 {{-4, "Jazz"},
                                  {-5, "Next Hour"},
                                  {-1, "serialtrigger\tx\r"},
                                  {-3, "Top of hour"},
                                  {-4, "jazz"},
                                  {-4, "Empty"},
                                  {5, "m\tv\r"}},
                                 {1, 2, 3, 4, 5, 6, 7},
                                 kLibraryView,
                                 false,
                                 {10, 501, -1, -3, 502, 5, 11},
                                 {"Jazz", "serialtrigger\tx\r", "Top of hour", "jazz", "m\tv\r"},
                                 0},
                      InsertCase{"ChosenCategoryMarksEveryRow",
                                 {10},
                                 {},
                                 {{1, "priority\tx\r"}, {2, ""}},
                                 {1, 2},
                                 {7, QStringLiteral("Category"), QStringLiteral("playlist")},
                                 false,
                                 {10, 1, 2},
                                 {kJazzLine, kJazzLine},
                                 0},
                      InsertCase{"ChosenCategoryInTheLibraryView",
                                 {10},
                                 {},
                                 {{5, ""}},
                                 {1},
                                 {7, QStringLiteral("library"), QStringLiteral("playlist")},
                                 false,
                                 {10, 5},
                                 {kJazzLine},
                                 0},
                      InsertCase{"ChosenCategoryElsewhereKeepsOwnMetas",
                                 {10},
                                 {},
                                 {{1, "own"}},
                                 {1},
                                 {7, QStringLiteral("search all"), QStringLiteral("playlist")},
                                 false,
                                 {10, 1},
                                 {"own"},
                                 0},
                      InsertCase{"SeveralCategoriesKeepOwnMetas",
                                 {10},
                                 {},
                                 {{1, "own"}},
                                 {1},
                                 {-1, QStringLiteral("category"), QStringLiteral("playlist")},
                                 false,
                                 {10, 1},
                                 {"own"},
                                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The file check applies when exactly one track is selected. The expected lookups show whether it
// was asked at all, which the queue alone cannot tell.
TEST(InsertTracks, SingleTrackFileCheck) {
    struct FileCase {
        std::vector<int> selected;
        std::set<Index> missing, streams;
        std::vector<Index> expectedQueue;
        std::vector<Index> expectedLookups;
    } cases[] = {
        {{1}, {}, {}, {10, 1}, {1}},           // found
        {{1}, {1}, {}, {10}, {1}},             // gone: nothing goes in
        {{1}, {1}, {1}, {10, 1}, {}},          // a stream needs no file
        {{1, 2}, {1, 2}, {}, {10, 1, 2}, {}},  // two tracks: no file is looked at
    };
    for (const FileCase& c : cases) {
        InsertBench b;
        b.build({10}, {}, {{1, ""}, {2, ""}, {-1, ""}}, c.selected);
        b.fake.missing = c.missing;
        b.fake.streams = c.streams;
        b.insert(kLibraryView);
        EXPECT_EQ(b.queueRecords(), c.expectedQueue);
        EXPECT_EQ(b.fake.lookedUp, c.expectedLookups);
        // The queue starts with one row, so more than one means the insert went through and the
        // requests were taken off once.
        EXPECT_EQ(b.fake.requestRemovals, c.expectedQueue.size() > 1 ? 1 : 0);
        EXPECT_FALSE(b.noAddNow);
    }
}

TEST(InsertTracks, AnAddWhileTheMissingFileAlertWaitsDoesNothing) {
    InsertBench b;
    b.build({10}, {}, {{1, ""}}, {1});
    b.fake.missing = {1};
    // Starts as true so that the test also fails if the hook never runs.
    bool innerInserted = true;
    b.fake.duringLookup = [&] { innerInserted = b.insert(kLibraryView); };
    b.insert(kLibraryView);
    EXPECT_FALSE(innerInserted);
    // One lookup, the outer one: the inner insert was turned away before its own file check.
    EXPECT_EQ(b.fake.lookedUp.size(), 1u);
    EXPECT_FALSE(b.noAddNow);

    b.noAddNow = true;  // another add runs
    // With the file found again, only the guard can still stop this insert.
    b.fake.missing.clear();
    EXPECT_FALSE(b.insert(kLibraryView));
    EXPECT_EQ(b.queueRecords(), std::vector<Index>({10}));
}

// The first row's category throws while a good track is also selected. That track must not be in
// the queue afterwards, so rows have to be resolved before any goes in.
TEST(InsertTracks, AFailureReleasesTheAddingGuard) {
    InsertBench b;
    b.build({10}, {}, {{-4, "Broken"}, {1, ""}}, {1, 2});
    EXPECT_THROW(b.insert(kLibraryView), std::runtime_error);
    EXPECT_FALSE(b.noAddNow);
    EXPECT_EQ(b.queueRecords(), std::vector<Index>({10}));  // all rows or none
}

TEST(InsertTracks, AmbientListTakesTheRowsInLeftPaneOrder) {
    InsertBench b;
    b.build({10, 11}, {}, {{1, ""}, {2, ""}, {3, ""}}, {1, 2, 3});
    // The right pane's view sends the rows to the ambient list; the play queue stays as it was,
    // yet the requests are still taken off.
    b.insert({0, QStringLiteral("library"), QStringLiteral("Ambient")});
    // Last first at one row leaves them in the left pane's order.
    EXPECT_EQ(b.fake.ambient, (std::vector<std::pair<Index, int>>{{3, 3}, {2, 3}, {1, 3}}));
    EXPECT_EQ(b.queueRecords(), std::vector<Index>({10, 11}));
    EXPECT_EQ(b.fake.requestRemovals, 1);
}

TEST(InsertTracks, InsertedTracksAreMarkedAndCounted) {
    InsertBench b;
    b.build({10, 11}, {}, {{1, ""}, {2, ""}}, {1, 2});
    // Taken after the build, so the two starting rows are not part of the difference: two new
    // tracks of 100 s make 200.
    const double before = b.playlist.lengthInSeconds;
    b.insert(kLibraryView);
    EXPECT_EQ(b.records.marks.value(1), 1);
    EXPECT_EQ(b.records.marks.value(2), 1);
    EXPECT_DOUBLE_EQ(b.playlist.lengthInSeconds, before + 200);
}

}  // namespace
