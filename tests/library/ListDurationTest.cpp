#include <gtest/gtest.h>

#include <QCoreApplication>

#include "../core/UiServicesDouble.h"
#include "LibrarySearchTestDb.h"
#include "library/CalcListDurationThread.h"
#include "library/ZuListRows.h"
#include "library/zuDbMod.h"

namespace {

using Rows = std::vector<zuDbData::Index>;

class ShownList : public ZuListRows {
  public:
    std::vector<double> shown;
    void TotalTimeDisplay(int row, bool force) override {
        EXPECT_EQ(row, -1);
        EXPECT_FALSE(force);
        shown.push_back(lengthInSeconds);
    }
};

class ListDuration : public ::testing::Test {
  protected:
    void SetUp() override {
        CalcListDurationThread::clearMemo();
        db.add({"a", "", "", "", "", "", "", "", "03:00.00"});                   // 1: 180 s
        db.add({"b", "", "", "", "", "", "", "", "02:00.00"});                   // 2: 120 s
        const auto vo = db.add({"vo", "", "", "", "", "", "", "", "00:10.00"});  // 3: 10 s
        db.fadeOverride(vo, 0, 2);
        const auto a = db.add({"c", "", "", "", "", "", "", "", "01:00.00"});  // 4: intro 4 s
        db.setColumnText(a, 4, ":04");
        const auto b = db.add({"d", "", "", "", "", "", "", "", "01:00.00"});  // 5: intro 30 s
        db.setColumnText(b, 4, ":30");
    }
    // Runs the list's thread to its end; the totals it showed.
    std::vector<double> total(const Rows& rows, int cueOffset, bool playlist) {
        list.setRows(rows);
        list.cueOffset = cueOffset;
        list.isPlaylist = playlist;
        list.shown.clear();
        CalcListDurationThread::calculateTotalListTime(list, thread, db);
        runEventsUntil([&] { return !thread->isRunning() && !list.shown.empty(); });
        QCoreApplication::processEvents();  // any message still queued
        return list.shown;
    }

    UiServicesDouble ui;
    TestDb db;
    ShownList list;
    std::unique_ptr<CalcListDurationThread> thread;
};

TEST_F(ListDuration, TotalsOfUpcomingRows) {
    struct Case {
        Rows rows;
        int cueOffset;
        bool playlist;
        double total;
    };
    const std::vector<Case> cases = {
        {{1, 2}, 0, true, 300},          {{1, 2}, 1, true, 120}, {{1, 2}, 2, true, 0},
        {{3, 4}, 0, true, 66},      // a voice-over adds its length less the next intro
        {{3, 5}, 0, true, 60},      // never less than 0
        {{4, 3}, 0, true, 60},      // on the last row it adds nothing
        {{3, -1, 4}, 0, true, 60},  // nor before a break row
        {{3, 4}, 0, false, 70},     // outside a playlist its full length
        {{0, -3, 1, -1}, 0, false, 180},
    };
    for (const auto& c : cases) {
        const auto shown = total(c.rows, c.cueOffset, c.playlist);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NEAR(shown.back(), c.total, 1e-3) << c.rows.size() << " " << c.cueOffset;
    }
}

TEST_F(ListDuration, PlaylistMarksFollowTheLastRowOfEachRecord) {
    db.inPlaylistMark(5, 0, 2);
    total({1, 2, 1, 5, 2}, 2, true);
    EXPECT_EQ(db.inPlaylistMark(1, 0), 1);  // above the cue point, then below it
    EXPECT_EQ(db.inPlaylistMark(2, 0), 1);
    EXPECT_EQ(db.inPlaylistMark(5, 0), 2);  // 2 stays
    total({1, 2}, 2, true);
    EXPECT_EQ(db.inPlaylistMark(1, 0), 0);
    total({1}, 0, false);  // a list that is not a playlist writes no mark
    EXPECT_EQ(db.inPlaylistMark(1, 0), 0);
}

TEST_F(ListDuration, ProgressEvery5000Rows) {
    const auto shown = total(Rows(12000, 2), 0, false);
    ASSERT_EQ(shown.size(), 3u);  // rows 5,000 and 10,000, then done
    // Each update shows the total the run has reached when it is handled: at least the rows
    // before the one it was posted at, never more than the whole list.
    EXPECT_GE(shown[0], 4999 * 120.0);
    EXPECT_GE(shown[1], 9999 * 120.0);
    EXPECT_GE(shown[1], shown[0]);
    EXPECT_LE(shown[1], 12000 * 120.0);
    EXPECT_NEAR(shown[2], 12000 * 120.0, 1e-3);
    EXPECT_EQ(total(Rows(12000, 2), 3000, false).size(), 3u);
}

TEST_F(ListDuration, MemoOfLargeListsNeverGivesAnOldTotal) {
    total(Rows(50000, 1), 0, false);
    EXPECT_EQ(CalcListDurationThread::memoSize(), 0u);
    Rows rows(50001, 1);
    EXPECT_NEAR(total(rows, 0, false).back(), 50001 * 180.0, 1e-3);
    EXPECT_EQ(CalcListDurationThread::memoSize(), 1u);
    EXPECT_NEAR(total(rows, 0, false).back(), 50001 * 180.0, 1e-3);  // remembered
    EXPECT_EQ(CalcListDurationThread::memoSize(), 1u);

    db.segueTime(1, 0, "01:00.00");  // a changed track length
    EXPECT_NEAR(total(rows, 0, false).back(), 50001 * 60.0, 1e-3);
    rows[7] = 2;  // a changed row between the sampled ones
    EXPECT_NEAR(total(rows, 0, false).back(), 50000 * 60.0 + 120, 1e-3);
}

TEST_F(ListDuration, RestartStopsTheRunInProgress) {
    list.setRows(Rows(400000, 1));
    CalcListDurationThread::calculateTotalListTime(list, thread, db);
    const auto shown = total({2}, 0, false);  // restarted at once on other rows
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_DOUBLE_EQ(shown[0], 120);
    thread.reset();  // destroying the list's thread stops it too
}

// A list's run over the library that is being replaced or closed ends before the library
// goes, and the list's next run reads the library open then.
TEST_F(ListDuration, ReplacingTheLibraryStopsTheRunsReadingTheOldOne) {
    auto old = std::make_unique<TestDb>();
    old->add({"a", "", "", "", "", "", "", "", "03:00.00"});
    TestDb& oldDb = *old;
    zuDbMod::setZuData(std::move(old));
    list.setRows(Rows(400000, 1));
    CalcListDurationThread::calculateTotalListTime(list, thread, oldDb);
    ASSERT_TRUE(thread->isRunning());
    auto replacement = std::make_unique<TestDb>();
    replacement->add({"b", "", "", "", "", "", "", "", "02:00.00"});
    TestDb& now = *replacement;
    zuDbMod::setZuData(std::move(replacement));  // the old library is destroyed here
    EXPECT_FALSE(thread->isRunning());
    list.setRows({1});
    list.shown.clear();
    CalcListDurationThread::calculateTotalListTime(list, thread, now);
    runEventsUntil([&] { return !thread->isRunning() && !list.shown.empty(); });
    QCoreApplication::processEvents();
    ASSERT_FALSE(list.shown.empty());
    EXPECT_DOUBLE_EQ(list.shown.back(), 120);
    thread.reset();
    zuDbMod::setZuData(nullptr);
}

}  // namespace
