// Record slots: allocation and growth (on the main thread only), clearing and compaction.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "LibrarySeamDoubles.h"
#include "core/RuntimeException.h"
#include "library/zuDb.h"

namespace {

// Opens the store's protected side to these tests. Each of the two overrides runs its callback if
// one is set and falls through to the base class otherwise, so a test that sets nothing gets the
// real behaviour.
class SlotsDb : public zuDb {
  public:
    using zuDb::rec;
    // Sets the bound alone and sizes no table here, so making room for the records is left to
    // newRecord.
    void prepareForLoad() { songMaxRecordSpace_ = 10000; }
    // Takes the mode first and the position second, the reverse of dissort.
    Index order(int mode, Index position) const { return dissort(position, mode); }
    // Stand-ins for the rotation refresh and the removal offer of empty categories.
    std::function<void()> refreshStandIn;
    std::function<void()> offerRemoval;
    void shoeboxRefresh() override {
        if (refreshStandIn) {
            refreshStandIn();
        } else {
            zuDb::shoeboxRefresh();
        }
    }
    void removeCategoryDialog() override {
        if (offerRemoval) {
            offerRemoval();
        } else {
            zuDb::removeCategoryDialog();
        }
    }
};

TEST(RecordSlotsTest, GrowthAtTheCapacityKeepsValues) {
    SlotsDb db;
    db.prepareForLoad();
    // Runs from 1 to 9999, so the next allocation takes slot 10000, the last within the bound, and
    // the one after it is the first that has to grow the tables.
    for (int i = 1; i < 10000; ++i) db.newRecord();
    db.title(5, 0, QStringLiteral("five"));
    db.mixMemory(5, 2, 0, 42);
    EXPECT_EQ(db.newRecord(), 10000);
    EXPECT_EQ(db.songMaxRecordSpace(), 10000);
    EXPECT_EQ(db.newRecord(), 10001);
    EXPECT_EQ(db.songMaxRecordSpace(), 20000);
    EXPECT_EQ(db.title(5, 0), QStringLiteral("five"));
    EXPECT_EQ(db.mixMemory(5, 2, 0), 42);
    // 20000 is the last slot after growth. A write past the bound would be dropped and read back
    // empty, so this pins the new upper edge.
    db.title(20000, 0, QStringLiteral("last"));
    EXPECT_EQ(db.title(20000, 0), QStringLiteral("last"));
    for (const int mode : zuDb::kMaintainedSortModes) EXPECT_EQ(db.order(mode, 10001), 10001);
    // Modes 4 and 0 are not among the maintained orders, so the new record gets no entry there and
    // the position reads 0.
    EXPECT_EQ(db.order(4, 10001), 0);
    EXPECT_EQ(db.order(0, 10001), 0);
}

// The store belongs to the main thread: allocation from a worker is refused (a debug build
// stops there), and the main thread's allocations go on from where they were.
TEST(RecordSlotsTest, WritersRunOnTheMainThreadOnly) {
    SlotsDb db;
    ASSERT_EQ(db.newRecord(), 1);
    auto allocateOnAWorker = [&db] {
        // Starts at -1 so that a refusal, which returns 0, can be told from a thread that assigned
        // nothing.
        zuDb::Index got = -1;
        std::thread worker([&] { got = db.newRecord(); });
        worker.join();
        return got;
    };
#ifdef NDEBUG
    EXPECT_EQ(allocateOnAWorker(), 0);
    // The exception has to be caught inside the thread's own function: one leaving it would end
    // the whole process through std::terminate.
    std::thread writer(
        [&] { EXPECT_THROW(db.title(1, 0, QStringLiteral("x")), RuntimeException); });
    writer.join();
    EXPECT_TRUE(db.title(1, 0).isEmpty());
#else
    // A death test makes the call in a child process, so the checks below find the parent's store
    // with its one record, as in the other build.
    EXPECT_DEATH(allocateOnAWorker(), "off the main thread");
#endif
    EXPECT_EQ(db.recordCount(), 1);
    EXPECT_EQ(db.newRecord(), 2);
}

TEST(RecordSlotsTest, ClearKeepsTheOtherValues) {
    SlotsDb db;
    for (int i = 0; i < 5; ++i) db.newRecord();
    db.rec(3).song[0] = QStringLiteral("zero");
    db.title(3, 0, QStringLiteral("t"));
    db.filepath(3, 0, QStringLiteral("/m/t.mp3"));
    db.UniqueID(3, 0, QStringLiteral("1-2"));
    db.mixMemory(3, 1, 0, 7);
    db.fileID(3, 0, 99);
    zuDb::Index cleared = -1;
    db.setRecordClearedHandler([&](zuDb::Index r) { cleared = r; });
    // Lowers the flag after the setup writes, so that a raised one below can only come from
    // clearRecord.
    db.libraryChanged(false);
    db.clearRecord(-1, 0);
    // One past the bound, and -1 above: both are ignored, with neither the handler called nor the
    // library marked as changed.
    db.clearRecord(db.songMaxRecordSpace() + 1, 0);
    EXPECT_FALSE(db.libraryChanged());
    EXPECT_EQ(cleared, -1);

    db.clearRecord(3, 0);
    EXPECT_EQ(cleared, 3);
    EXPECT_TRUE(db.libraryChanged());
    EXPECT_EQ(db.title(3, 0), QString());
    EXPECT_EQ(db.filepath(3, 0), QString());
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("/m/t.mp3")), -1);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("1-2")), -1);
    // Column 0, the mix memory and the file ID survive a clear, and the slot still counts as a
    // track until compaction drops it.
    EXPECT_EQ(db.rec(3).song[0], QStringLiteral("zero"));
    EXPECT_EQ(db.mixMemory(3, 1, 0), 7);
    EXPECT_EQ(db.fileID(3, 0), 99u);
    EXPECT_EQ(db.trackCount(), 5);
}

TEST(RecordSlotsTest, ClearBySortPosition) {
    SlotsDb db;
    for (int i = 0; i < 5; ++i) {
        const auto r = db.newRecord();
        db.filepath(r, 0, QStringLiteral("/m/%1").arg(r));
    }
    db.sortDatabaseNew(2);  // any order: the position's record is the one cleared
    // Looked up before the clear, as the record number at position 3 of order 2. clearRecord gets
    // the position and has to reach the same record.
    const zuDb::Index target = db.order(2, 3);
    db.clearRecord(3, 2);
    EXPECT_EQ(db.filepath(target, 0), QString());
}

TEST(RecordSlotsTest, CompactionKeepsOrderAndCleansLists) {
    SlotsDb db;
    for (int i = 0; i < 10; ++i) {
        const auto r = db.newRecord();
        db.filepath(r, 0, QStringLiteral("/m/%1").arg(r));
    }
    db.clearRecord(4, 0);
    db.clearRecord(7, 0);
    // Holds a cleared record twice, another once and 0, which stands for no record. The predicate
    // calls all of these empty, which leaves 2 and 9.
    std::vector<zuDb::Index> requests{2, 4, 4, 9, 7, 0};
    int ticks = 0;
    bool libraryCleaned = false, offered = false;
    WindowDouble h;
    h.tick = [&] { ++ticks; };
    h.requests = [&](const std::function<bool(zuDb::Index)>& empty) {
        std::erase_if(requests, empty);
    };
    h.libraryCleaned = [&] { libraryCleaned = true; };
    h.emptyLibraryView = [] { return false; };
    db.offerRemoval = [&] { offered = true; };
    db.libraryChanged(false);
    db.clearEmptyRecords();
    EXPECT_EQ(db.trackCount(), 8);
    // Records keep their numbers and only the orders close up: with 4 gone, position 4 holds
    // record 5, and position 8 holds record 10.
    const std::vector<zuDb::Index> expected{1, 2, 3, 5, 6, 8, 9, 10};
    for (const int mode : zuDb::kMaintainedSortModes) {
        for (size_t p = 0; p < expected.size(); ++p) {
            EXPECT_EQ(db.order(mode, static_cast<zuDb::Index>(p + 1)), expected[p]) << mode;
        }
    }
    EXPECT_EQ(requests, (std::vector<zuDb::Index>{2, 9}));
    EXPECT_TRUE(libraryCleaned);
    EXPECT_TRUE(db.libraryChanged());
    EXPECT_GE(ticks, 8);
    EXPECT_FALSE(offered);

    // The same compaction offers the removal of empty categories only when this hook answers true;
    // the first run, with false, made no offer.
    h.emptyLibraryView = [] { return true; };
    db.clearEmptyRecords();
    EXPECT_TRUE(offered);
}

TEST(RecordSlotsTest, CompactionOfAnEmptyStore) {
    SlotsDb db;
    bool refreshed = false;
    db.refreshStandIn = [&] { refreshed = true; };
    db.clearEmptyRecords();
    EXPECT_EQ(db.trackCount(), 0);
    EXPECT_TRUE(refreshed);
    // The library counts as changed even though there was no record to drop.
    EXPECT_TRUE(db.libraryChanged());
}

}  // namespace
