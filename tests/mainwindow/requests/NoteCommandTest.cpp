// The note command on a model window: noting a new request (with and without a note, with
// the requests view shown), changing and dropping a request's note, cancelling, refusing
// rows that hold no track, both removals with the main loop served every 50 rows, and one
// track named by another list taken off.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>

#include "mainwindow/requests/NoteCommand.h"

namespace {

using Index = NotePorts::Index;

struct NoteWindowFake : NotePorts {
    Index selected = 0;
    // An empty optional is a cancelled dialog, while an empty string is a confirmed dialog without
    // a note; the command treats the two differently. Once the queue runs out, further questions
    // are answered as cancelled.
    std::deque<std::optional<QString>> answers;  // the dialog's results, in turn
    std::vector<std::pair<Index, bool>> asked;   // (record, isRequest)
    std::vector<Index> requestList;
    QHash<Index, QString> noteTable;
    std::set<Index> highlighted;
    // What `ksel()` reports. The tests expect a focus of 1 to flash with mode 0 and a focus of 2
    // with mode 1.
    int focus = 1;
    bool viewOn = false;
    std::vector<Index> viewRows;
    std::vector<Row> rows;
    std::vector<std::pair<int, QString>> flashes;
    int ticks = 0;
    int redraws = 0;
    // Runs inside `mainloop()`, so a test can change the window's state while a removal is still
    // under way.
    std::function<void()> onTick;

    Index currentSelectedRecord() override { return selected; }
    std::optional<QString> askNote(Index record, bool isRequest) override {
        asked.emplace_back(record, isRequest);
        // The answer is copied out before the pop, and the queue is tested first because `front()`
        // on an empty deque is undefined.
        std::optional<QString> answer = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    // This is a reference to the live list, so `appendRequest` or `removeRequest` can invalidate
    // iterators a caller still holds into it.
    const std::vector<Index>& requests() override { return requestList; }
    void appendRequest(Index r) override { requestList.push_back(r); }
    // Takes out all equal entries and does nothing for a record that is not listed.
    void removeRequest(Index r) override { std::erase(requestList, r); }
    QHash<Index, QString>& notes() override { return noteTable; }
    void setHighlight(Index r, bool on) override {
        // `insert` and `erase` return different types, so both branches are cast to void to make
        // the conditional compile.
        on ? void(highlighted.insert(r)) : void(highlighted.erase(r));
    }
    int ksel() override { return focus; }
    bool requestsViewOn() override { return viewOn; }
    void appendRequestsViewRow(Index r) override { viewRows.push_back(r); }
    // Copies the whole request list, whereas `appendRequestsViewRow` adds one row. The difference
    // lets the tests tell an append from a refill.
    void refillRequestsView() override { viewRows = requestList; }
    // Returned by value, so the caller keeps its rows even if `rows` changes during a tick.
    std::vector<Row> leftRows() override { return rows; }
    void flash(int mode, const QString& action) override { flashes.emplace_back(mode, action); }
    void mainloop() override {
        ++ticks;
        if (onTick) onTick();
    }
    void redrawLists() override { ++redraws; }
};

// Each case starts with record 3 already requested and record 7 selected. A `flashMode` of -1
// means that no flash is expected.
TEST(NoteCommand, NotingANewTrack) {
    struct NewCase {
        const char* name;
        std::optional<QString> answer;
        bool viewOn;
        int focus;
        bool becomesRequest;
        bool hasNote;
        std::vector<Index> viewRows;
        int flashMode;
    } cases[] = {
        {"with a note", QStringLiteral("For Anna"), false, 1, true, true, {}, 0},
        {"with an empty note", QString(), false, 2, true, false, {}, 1},
        {"with the requests view shown", QStringLiteral("x"), true, 1, true, true, {7}, 0},
        {"a note reading *cancel is a cancel",
         QStringLiteral("*CANCEL"),
         false,
         1,
         false,
         false,
         {},
         -1},
        {"cancelled", std::nullopt, true, 1, false, false, {}, -1},
    };
    for (const NewCase& c : cases) {
        SCOPED_TRACE(c.name);
        NoteWindowFake w;
        w.selected = 7;
        w.requestList = {3};
        w.answers = {c.answer};
        w.viewOn = c.viewOn;
        w.focus = c.focus;
        notecommand::run(w, false, false);

        EXPECT_EQ(w.asked, (std::vector<std::pair<Index, bool>>{{7, false}}));
        // Seeding record 3 makes the order visible: the new request goes to the end, giving 3, 7.
        EXPECT_EQ(w.requestList,
                  c.becomesRequest ? std::vector<Index>({3, 7}) : std::vector<Index>({3}));
        EXPECT_EQ(w.highlighted.count(7), c.becomesRequest ? 1u : 0u);
        EXPECT_EQ(w.noteTable.contains(7), c.hasNote);
        if (c.hasNote) {
            // Dereferencing is sound here because the cases with `hasNote` set all carry an
            // answer.
            EXPECT_EQ(w.noteTable.value(7), *c.answer);
        }
        // With the view shown, the request list is 3, 7 but the view holds just 7. The command
        // therefore appended one row; a refill would have given 3, 7.
        EXPECT_EQ(w.viewRows, c.viewRows);
        EXPECT_EQ(w.redraws, c.becomesRequest ? 1 : 0);
        if (c.flashMode >= 0) {
            EXPECT_EQ(w.flashes, (std::vector<std::pair<int, QString>>{{c.flashMode, {}}}));
        } else {
            EXPECT_TRUE(w.flashes.empty());
        }
    }
}

// Three answers for a record that is already a request: new text replaces the note, empty text
// drops it from the table, and a cancel keeps the old words.
TEST(NoteCommand, ARequestsNoteIsReplacedOrDropped) {
    struct EditCase {
        std::optional<QString> answer;
        std::optional<QString> noteAfter;
    } cases[] = {
        {QStringLiteral("new words"), QStringLiteral("new words")},
        {QString(), std::nullopt},
        {std::nullopt, QStringLiteral("old words")},
    };
    for (const EditCase& c : cases) {
        NoteWindowFake w;
        w.selected = 7;
        w.requestList = {7};
        w.highlighted = {7};
        w.noteTable.insert(7, QStringLiteral("old words"));
        w.answers = {c.answer};
        notecommand::run(w, false, false);

        // The dialog is told true because record 7 is already in the request list; a new track
        // gets false.
        EXPECT_EQ(w.asked, (std::vector<std::pair<Index, bool>>{{7, true}}));
        EXPECT_EQ(w.requestList, std::vector<Index>({7}));  // it stays a request
        EXPECT_EQ(w.highlighted.count(7), 1u);
        EXPECT_EQ(w.noteTable.contains(7), c.noteAfter.has_value());
        if (c.noteAfter) {
            EXPECT_EQ(w.noteTable.value(7), *c.noteAfter);
        }
        EXPECT_EQ(w.redraws, 0);  // nothing to repaint
        EXPECT_TRUE(w.flashes.empty());
    }
}

TEST(NoteCommand, NoTrackSelectedDoesNothing) {
    // Zero and negative record numbers both count as no selection.
    for (const Index selected : {Index{0}, Index{-1}, Index{-3}}) {
        NoteWindowFake w;
        w.selected = selected;
        w.answers = {QStringLiteral("x")};
        notecommand::run(w, false, false);
        EXPECT_TRUE(w.asked.empty());
        EXPECT_TRUE(w.requestList.empty());
    }
    // Nor does a removal asked for while nothing is selected.
    NoteWindowFake w;
    // `selected` stays 0 here, so the ticked row for record 4 is not enough: the command returns
    // before removing or redrawing anything.
    w.requestList = {4};
    w.rows = {{4, true}};
    notecommand::run(w, true, true);
    EXPECT_EQ(w.requestList, std::vector<Index>({4}));
    EXPECT_EQ(w.redraws, 0);
}

// Both cases take records 1 and 3 off and leave 2. The plain removal keeps highlights and notes,
// while the clearing one leaves just record 2 highlighted and no notes.
TEST(NoteCommand, RemovalTakesSelectedRowsOff) {
    struct RemovalCase {
        const char* name;
        bool clearNote;
        bool viewOn;
        std::vector<Index> requestsAfter;
        std::set<Index> highlightedAfter;
        std::vector<Index> notesAfter;
    } cases[] = {
        {"plain, after inserting", false, false, {2}, {1, 2, 3}, {1, 3}},
        {"with clearing", true, true, {2}, {2}, {}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        NoteWindowFake w;
        w.selected = 1;
        w.focus = 1;
        w.viewOn = c.viewOn;
        w.requestList = {1, 2, 3};
        w.highlighted = {1, 2, 3};
        w.noteTable = {{1, QStringLiteral("a")}, {3, QStringLiteral("c")}};
        // Row 4 selects record 1 again: it finds nothing left to remove.
        w.rows = {{1, true}, {2, false}, {3, true}, {1, true}};
        notecommand::run(w, true, c.clearNote);

        EXPECT_EQ(w.requestList, c.requestsAfter);
        EXPECT_EQ(w.highlighted, c.highlightedAfter);
        const QList<Index> keys = w.noteTable.keys();
        std::vector<Index> notes(keys.begin(), keys.end());
        // `QHash` gives its keys in no fixed order, so they are sorted before the comparison.
        std::sort(notes.begin(), notes.end());
        EXPECT_EQ(notes, c.notesAfter);
        EXPECT_TRUE(w.asked.empty());
        // One redraw covers the whole batch, however many rows were removed.
        EXPECT_EQ(w.redraws, 1);
        if (c.viewOn) {
            EXPECT_EQ(
                w.flashes,
                (std::vector<std::pair<int, QString>>{{0, QStringLiteral("removeFromRequests")}}));
        } else {
            EXPECT_TRUE(w.flashes.empty());
        }
    }
}

// A current record exists but no row is ticked. The request survives, yet the flash and the redraw
// still happen, unlike when no record is current.
TEST(NoteCommand, RemovalWithNothingSelectedStillFlashesAndRedraws) {
    NoteWindowFake w;
    w.selected = 5;
    w.focus = 2;
    w.viewOn = true;
    w.requestList = {5};
    w.rows = {{5, false}};
    notecommand::run(w, true, true);
    EXPECT_EQ(w.requestList, std::vector<Index>({5}));
    EXPECT_EQ(w.flashes,
              (std::vector<std::pair<int, QString>>{{1, QStringLiteral("removeFromRequests")}}));
    EXPECT_EQ(w.redraws, 1);
}

// Another list's menu names its track: the left pane's selected rows stay requests.
TEST(NoteCommand, RemovingOneTrackLeavesTheLeftSelection) {
    // `selected` is left at 0, so `removeTrack` works from the record it is given. Rows 4 and 9
    // are ticked to show that the left selection is ignored.
    for (const bool viewOn : {false, true}) {
        NoteWindowFake w;
        w.viewOn = viewOn;
        w.requestList = {4, 7, 9};
        w.viewRows = w.requestList;
        w.noteTable = {{7, QStringLiteral("for Ann")}, {9, QStringLiteral("for Bo")}};
        w.highlighted = {4, 7, 9};
        w.rows = {{4, true}, {7, false}, {9, true}};
        notecommand::removeTrack(w, 7);
        EXPECT_EQ(w.requestList, std::vector<Index>({4, 9}));
        EXPECT_EQ(w.highlighted, std::set<Index>({4, 9}));
        EXPECT_EQ(w.noteTable.keys(), QList<Index>({9}));
        // With the view on, it is refilled to 4, 9; with it off, the seeded rows 4, 7, 9 stay
        // untouched.
        EXPECT_EQ(w.viewRows, viewOn ? w.requestList : std::vector<Index>({4, 7, 9}));
        EXPECT_TRUE(w.flashes.empty());
        EXPECT_EQ(w.redraws, 1);
    }
}

// With 120 rows the loop is served after 50 and 100, and the last 20 rows bring no further tick.
// The first tick empties `rows` with 70 still to go, so an empty request list at the end shows
// that the removal worked from its own copy.
TEST(NoteCommand, LongRemovalsServeTheMainLoopFromASnapshot) {
    NoteWindowFake w;
    w.selected = 1;
    for (Index r = 1; r <= 120; ++r) {
        w.requestList.push_back(r);
        w.rows.push_back({r, true});
    }
    // A track transition in a tick rebuilds the view: the rows already read still count.
    w.onTick = [&w] { w.rows.clear(); };
    notecommand::run(w, true, false);
    EXPECT_EQ(w.ticks, 2);  // after rows 50 and 100
    EXPECT_TRUE(w.requestList.empty());
}

}  // namespace
