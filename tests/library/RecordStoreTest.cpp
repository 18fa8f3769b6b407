// The record store's tables: bounds, growth, sort-order addressing, locks, the rotation
// table and its refresh handshake, clearing records, categories and the global object.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/RuntimeException.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace {

// Reaches the raw tables so that a test can set an order or read a category without running a sort
// or going through the accessors. setOrder tests neither mode nor position, so the records must be
// allocated first.
class TestDb : public zuDb {
  public:
    using zuDb::rec;
    void setOrder(int mode, Index position, Index record) {
        dissort_[static_cast<size_t>(mode)][static_cast<size_t>(position)] =
            static_cast<std::int32_t>(record);
    }
    QString category(Index n) const { return categoryList_[static_cast<size_t>(n)]; }
    QString reshuffle(Index n) const {
        return categoryListReshuffleMode_[static_cast<size_t>(n)][0];
    }
};

void addRecords(zuDb& db, int n) {
    for (int i = 0; i < n; ++i) db.newRecord();
}

TEST(RecordStoreTest, EmptyStoreReadsEmptyEverywhere) {
    zuDb db;
    EXPECT_EQ(db.songMaxRecordSpace(), 0);
    // Takes an index below the range, its start, the first record number and one far beyond. With
    // a bound of 0 each accessor has to give its empty value instead of throwing.
    for (zuDb::Index i : {-1, 0, 1, 5000}) {
        EXPECT_EQ(db.title(i, 0), QString());
        EXPECT_EQ(db.fileID(i, 0), 0u);
        EXPECT_EQ(db.chapters(i, 0), QStringList());
        EXPECT_EQ(db.UniqueID(i, 0), QString());
    }
    db.title(1, 0, QStringLiteral("x"));  // out of range until a record exists
    EXPECT_EQ(db.recordCount(), 0);
}

TEST(RecordStoreTest, NewRecordsNumberFromOneAndStandLastInEveryOrder) {
    zuDb db;
    EXPECT_EQ(db.newRecord(), 1);
    EXPECT_EQ(db.newRecord(), 2);
    // The first allocation makes room for 10000 records at once, so the bound says nothing about
    // how many exist; recordCount does.
    EXPECT_EQ(db.songMaxRecordSpace(), 10000);
    EXPECT_EQ(db.recordCount(), 2);
    EXPECT_EQ(db.trackCount(), 2);
    for (int mode : zuDbData::kMaintainedSortModes) EXPECT_EQ(db.dissort(2, mode), 2) << mode;
    // Sort modes 4 and 5 are never filled: a position read through them finds record 0.
    EXPECT_EQ(db.dissort(2, 4), 0);
    EXPECT_EQ(db.dissort(2, 5), 0);
}

TEST(RecordStoreTest, BoundsAreTestedOnTheIndexAsPassed) {
    zuDb db;
    db.newRecord();
    // The limit is the capacity, not the record count: with one record allocated, slot 10000 still
    // takes a title, while a write to 10001 or -1 is dropped silently.
    const auto top = db.songMaxRecordSpace();
    db.title(top, 0, QStringLiteral("top"));
    EXPECT_EQ(db.title(top, 0), QStringLiteral("top"));
    db.title(top + 1, 0, QStringLiteral("over"));
    EXPECT_EQ(db.title(top + 1, 0), QString());
    db.title(-1, 0, QStringLiteral("under"));
    EXPECT_EQ(db.title(-1, 0), QString());
    EXPECT_EQ(db.title(1, 99), QString());  // sort mode outside 0..10
}

TEST(RecordStoreTest, TheRecordPastTheBoundGrowsTheTables) {
    zuDb db;
    addRecords(db, 10000);
    db.title(10000, 0, QStringLiteral("last of the first block"));
    EXPECT_EQ(db.songMaxRecordSpace(), 10000);
    // Record 10001 does not fit into 10000 slots, so this call adds another 10000. The old values
    // must survive the move and the new slots must read empty.
    EXPECT_EQ(db.newRecord(), 10001);
    EXPECT_EQ(db.songMaxRecordSpace(), 20000);
    EXPECT_EQ(db.title(10000, 0), QStringLiteral("last of the first block"));
    EXPECT_EQ(db.title(10001, 0), QString());
    EXPECT_EQ(db.filepath(10001, 0), QString());
    for (int mode : zuDbData::kMaintainedSortModes) EXPECT_EQ(db.dissort(10001, mode), 10001);
    db.artist(20000, 0, QStringLiteral("edge"));
    EXPECT_EQ(db.artist(20000, 0), QStringLiteral("edge"));
}

TEST(RecordStoreTest, SortModeTurnsTheIndexIntoAPosition) {
    TestDb db;
    addRecords(db, 3);
    db.title(3, 0, QStringLiteral("Alpha"));
    db.title(1, 0, QStringLiteral("Charlie"));
    // Together with the next line this turns order 1 into 3, 2, 1; position 2 keeps record 2 from
    // its allocation. Index 1 read through mode 1 therefore means record 3.
    db.setOrder(1, 1, 3);
    db.setOrder(1, 3, 1);
    EXPECT_EQ(db.title(1, 1), db.title(db.dissort(1, 1), 0));
    EXPECT_EQ(db.title(1, 1), QStringLiteral("Alpha"));
    // A write through the order changes the record at that position and drops its keys.
    db.rec(3).scTitle = QStringLiteral("alpha\tkey");
    // Record 1 gets a key too, so that a write which took the index 1 for a record number would be
    // caught dropping the wrong key.
    db.rec(1).scTitle = QStringLiteral("charlie\tkey");
    db.title(1, 1, QStringLiteral("Alpha 2"));
    EXPECT_EQ(db.title(3, 0), QStringLiteral("Alpha 2"));
    EXPECT_TRUE(db.rec(3).scTitle.isEmpty());
    EXPECT_EQ(db.rec(1).scTitle, QStringLiteral("charlie\tkey"));
}

TEST(RecordStoreTest, WritersClearOnlyTheKeysTheirFieldFeeds) {
    TestDb db;
    db.newRecord();
    // Gives every cached sort key a value that is neither empty nor 0, so that a key dropped by
    // the write shows up. It runs again before each case because the previous one has cleared
    // some.
    auto fill = [&] {
        auto& r = db.rec(1);
        r.scTitle = r.scArtist = r.scAlbum = r.scYear = QStringLiteral("k");
        r.scBPM = r.scTime = r.scDate = 1;
        r.scPlays = 1;
    };
    // One writer and the keys expected to outlive it: true means kept, false means dropped.
    struct Case {
        const char* name;
        std::function<void()> write;
        // title, artist, album, year keys kept; bpm, time, plays kept
        bool title, artist, album, year, bpm, time, plays;
    };
    const QString v = QStringLiteral("5");
    // A title or artist write drops the title, artist, album and year keys together, as those sort
    // keys draw on each other. An album write drops only the artist and album keys, a year write
    // only the year key. Either cue time drops the time key, and the composer feeds none.
    const Case cases[] = {
        {"title", [&] { db.title(1, 0, v); }, false, false, false, false, true, true, true},
        {"artist", [&] { db.artist(1, 0, v); }, false, false, false, false, true, true, true},
        {"artistLast", [&] { db.artistLast(1, 0, v); }, false, false, false, false, true, true,
         true},
        {"album", [&] { db.album(1, 0, v); }, true, false, false, true, true, true, true},
        {"year", [&] { db.year(1, 0, v); }, true, true, true, false, true, true, true},
        {"bpm", [&] { db.bpm(1, 0, v); }, true, true, true, true, false, true, true},
        {"cueinTime", [&] { db.cueinTime(1, 0, v); }, true, true, true, true, true, false, true},
        {"segueTime", [&] { db.segueTime(1, 0, v); }, true, true, true, true, true, false, true},
        {"playcount", [&] { db.playcount(1, 0, v); }, true, true, true, true, true, true, false},
        {"composer", [&] { db.composer(1, 0, v); }, true, true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        fill();
        c.write();
        const auto& r = db.rec(1);
        EXPECT_EQ(!r.scTitle.isEmpty(), c.title) << c.name;
        EXPECT_EQ(!r.scArtist.isEmpty(), c.artist) << c.name;
        EXPECT_EQ(!r.scAlbum.isEmpty(), c.album) << c.name;
        EXPECT_EQ(!r.scYear.isEmpty(), c.year) << c.name;
        EXPECT_EQ(r.scBPM != 0, c.bpm) << c.name;
        EXPECT_EQ(r.scTime != 0, c.time) << c.name;
        EXPECT_EQ(r.scPlays != 0, c.plays) << c.name;
        // None of the writers in the table feeds the date key, so it is checked outside the flags.
        EXPECT_EQ(r.scDate, 1) << c.name;
    }
    EXPECT_FALSE(db.libraryChanged());  // callers set it
}

TEST(RecordStoreTest, WriterUnderReadLockThrowsInsteadOfDeadlocking) {
    zuDb db;
    db.newRecord();
    {
        zuDbData::ReadLock outer(db);
        zuDbData::ReadLock inner(db);  // nests
        // The thread would be waiting for a lock it holds itself, which could not end, so the
        // writer has to notice this and throw at once.
        EXPECT_THROW(db.title(1, 0, QStringLiteral("x")), RuntimeException);
    }
    db.title(1, 0, QStringLiteral("x"));  // released: writing works again
    EXPECT_EQ(db.title(1, 0), QStringLiteral("x"));
}

TEST(RecordStoreTest, WorkersReadUnderTheLockWhileTheMainThreadGrowsTheTables) {
    zuDb db;
    db.newRecord();
    db.title(1, 0, QStringLiteral("first"));
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    // Takes the lock anew on each pass, which lets the writer in between passes. The count and the
    // reads that use it share one lock, so the record number stays valid for them. Mismatches are
    // only counted here and judged on the main thread after the join.
    std::thread reader([&] {
        while (!done.load()) {
            zuDbData::ReadLock lock(db);
            const auto n = db.recordCount();
            if (db.title(1, 0) != QStringLiteral("first")) ++bad;
            (void)db.filepath(n, 0);
            (void)db.FindRecordByPath(QStringLiteral("/m/5.mp3"));
        }
    });
    // 25000 records cross the bound twice, from 10000 to 20000 and then to 30000, so the tables
    // are replaced twice while the worker may be reading.
    for (int i = 2; i <= 25000; ++i) {
        const auto r = db.newRecord();
        db.filepath(r, 0, QStringLiteral("/m/%1.mp3").arg(r));
    }
    // Must come before the join, as the reader loops until it sees this flag.
    done = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(db.songMaxRecordSpace(), 30000);
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("/m/24999.mp3")), 24999);
}

TEST(RecordStoreTest, RotationTableAddressingAndBounds) {
    zuDb db;
    EXPECT_EQ(db.shoebox(0, 0), 0);
    // The highest slot and column of a store without records: both limits, 10050 and 500, are
    // inclusive. Past either one the table throws, unlike the record accessors, which return an
    // empty value.
    db.shoebox(10050, 500, 42);
    EXPECT_EQ(db.shoebox(10050, 500), 42);
    // The neighbouring slot at the same column stays 0, which shows that the two coordinates do
    // not run into each other.
    EXPECT_EQ(db.shoebox(10049, 500), 0);
    EXPECT_THROW(db.shoebox(10051, 0), OutOfBoundsException);
    EXPECT_THROW(db.shoebox(0, 501), OutOfBoundsException);
    EXPECT_THROW(db.shoebox(-1, 0, 1), OutOfBoundsException);
    // 10001 records raise the record bound to 20000, and the highest slot follows it. The value
    // written at 10050 before the growth must still be there afterwards.
    addRecords(db, 10001);  // the slot bound grows with the record tables
    db.shoebox(20000, 3, 7);
    EXPECT_EQ(db.shoebox(20000, 3), 7);
    EXPECT_EQ(db.shoebox(10050, 500), 42);
}

TEST(RecordStoreTest, AccessDuringARefreshStopsItAndWaitsForItsEnd) {
    zuDb db;
    std::atomic<bool> started{false};
    std::atomic<bool> sawStop{false};
    std::thread refresh([&] {
        // The object marks this thread as the one refreshing for as long as it lives. Its end lets
        // the waiting access go on.
        zuDbData::ShoeboxRefresh run(db);
        db.shoebox(1, 1, 11);  // the refresh thread itself reads and writes directly
        // Set only after the refresh is under way, so the main thread's read below cannot slip in
        // ahead of it.
        started = true;
        while (!run.stopRequested()) std::this_thread::yield();
        sawStop = true;
        db.shoebox(1, 2, 22);  // still its table until it ends
    });
    while (!started.load()) std::this_thread::yield();
    // Certain to hold here, since the refresh loops until a stop is requested and nothing has
    // asked for one yet.
    EXPECT_TRUE(db.shoeboxRefreshing());
    // Blocks until the refresh has seen the stop request and ended.
    EXPECT_EQ(db.shoebox(1, 2), 22);
    // The 22 is written after the stop was seen, so reading it above already proves that the
    // access waited for the end and not just for the request.
    EXPECT_TRUE(sawStop.load());
    refresh.join();
    EXPECT_FALSE(db.shoeboxRefreshing());
    // The stop request has to go with the refresh that obeyed it, or the next one would stop at
    // its start.
    EXPECT_FALSE(db.shoeboxRefreshStop());
    EXPECT_EQ(db.shoebox(1, 1), 11);
}

TEST(RecordStoreTest, ClearRecordEmptiesItAndDropsItsIndexEntries) {
    zuDb db;
    addRecords(db, 2);
    db.title(2, 0, QStringLiteral("Song"));
    db.filepath(2, 0, QStringLiteral("Disk:a.mp3"));
    db.UniqueID(2, 0, QStringLiteral("3000000000-186A1"));
    db.fileID(2, 0, 77);
    // No record has the number -1, so it shows whether the handler was called at all.
    zuDb::Index cleared = -1;
    db.setRecordClearedHandler([&](zuDb::Index i) { cleared = i; });
    db.clearRecord(2, 0);
    EXPECT_EQ(cleared, 2);
    EXPECT_TRUE(db.libraryChanged());
    EXPECT_EQ(db.title(2, 0), QString());
    EXPECT_EQ(db.fileID(2, 0), 77u);  // only the columns, path and unique ID are emptied
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("Disk:a.mp3")), -1);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("3000000000-186A1")), -1);
    EXPECT_EQ(db.trackCount(), 2);  // still in the orders until empty records are dropped

    db.libraryChanged(false);
    cleared = -1;
    db.clearRecord(db.songMaxRecordSpace() + 1, 0);
    EXPECT_EQ(cleared, -1);
    EXPECT_FALSE(db.libraryChanged());
}

TEST(RecordStoreTest, AddCategoryAppendsNewNamesOnly) {
    TestDb db;
    db.addCategory(QStringLiteral("All"));  // number 1 is outside the name search
    // Names are split at the slash and empty parts are skipped, so this adds two categories after
    // the first and brings the count to 3.
    db.addCategory(QStringLiteral("Pop//Rock/"));
    EXPECT_EQ(db.catListCount(), 3);
    EXPECT_EQ(db.category(2), QStringLiteral("Pop"));
    EXPECT_EQ(db.category(3), QStringLiteral("Rock"));
    EXPECT_EQ(db.reshuffle(3), QStringLiteral("Every 1 Rotation"));
    // The comparison ignores case and sees names added by the same call: "rock" is already held
    // and "jazz" repeats "Jazz", so only one name is new.
    db.addCategory(QStringLiteral("rock/Jazz/jazz"));
    EXPECT_EQ(db.catListCount(), 4);
    EXPECT_EQ(db.catList(4), QStringLiteral("Jazz"));
    EXPECT_EQ(db.catList(5), QString());
    // Offers 600 new names where 496 still fit, as 4 are held and the list ends at 500. The rest
    // are dropped without an error.
    for (int i = 0; i < 600; ++i) db.addCategory(QStringLiteral("c%1").arg(i));
    EXPECT_EQ(db.catListCount(), 500);
}

TEST(RecordStoreTest, GlobalLibraryObject) {
    // Starts from no library whatever an earlier test left behind; asking for the object then
    // throws instead of handing out a null reference.
    zuDbMod::setZuData(nullptr);
    EXPECT_FALSE(zuDbMod::hasZuData());
    EXPECT_THROW(zuDbMod::zuData(), NilObjectException);
    auto owned = std::make_unique<zuDb>();
    zuDb* raw = owned.get();
    zuDbMod::setZuData(std::move(owned));
    // Setting the library passes ownership of the same object, so the raw pointer stays good until
    // the next call destroys it.
    EXPECT_EQ(&zuDbMod::zuData(), raw);
    zuDbMod::setZuData(nullptr);
}

}  // namespace
