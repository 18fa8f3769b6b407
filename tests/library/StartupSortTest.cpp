// The sort that ends a load builds the keys of a large library on several threads: its
// orders are those of the one-thread sort, for a file whose stored orders are current (then
// no order needs writing back) and for one whose stored orders are stale.
#include <gtest/gtest.h>

#include <random>

#include "DatabaseTestSupport.h"
#include "core/ParallelChunks.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseFormat.h"

namespace {

constexpr int kTracks = 30000;  // enough for the keys to be built in several chunks

struct ThreadsForTest {
    explicit ThreadsForTest(std::size_t n) { parallel::threadsSetting().store(n); }
    ~ThreadsForTest() { parallel::threadsSetting().store(0); }
};

// Records made in no particular order, with few distinct values so that every order has
// long runs of equal keys.
void fillShuffled(FileTestDb& db) {
    std::mt19937 rng(5);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int k = 0; k < kTracks; ++k) {
        const auto i = db.newRecord();
        db.title(i, 0, QStringLiteral("The Song %1 \u00E9t\u00E9").arg(pick(3000)));
        db.artist(i, 0, QStringLiteral("Artist %1").arg(pick(40)));
        db.album(i, 0, pick(4) == 0 ? QString() : QStringLiteral("Album %1").arg(pick(25)));
        db.year(i, 0, pick(5) == 0 ? QString() : QString::number(1990 + pick(10)));
        db.bpm(i, 0, QString::number(60 + pick(10)));
        db.playcount(i, 0, QString::number(pick(8)));
        db.segueTime(i, 0, QStringLiteral("03:%1.00").arg(10 + pick(20)));
        db.UniqueID(i, 0, QStringLiteral("%1-%2").arg(3912345600 + pick(50)).arg(k, 0, 16));
        db.filepath(i, 0, QStringLiteral("HD:Music:%1.mp3").arg(k));
    }
}

QByteArray loadAndSave(const DataFolder& folder) {
    FileTestDb db;
    db.dbLoad();
    db.saveDatabase();
    return folder.read(QStringLiteral("Kelvara Database"));
}

TEST(StartupSortTest, OrdersMatchTheOneThreadSortForCurrentAndStaleFiles) {
    DataFolder folder;
    UiServicesDouble ui;
    markLibraryVersionCurrent();
    QByteArray stale;
    {
        // Saved by a run whose record indexes are not the title order: stale stored orders.
        FileTestDb made;
        fillShuffled(made);
        made.sortDatabase(-1);
        made.saveDatabase();
        stale = folder.read(QStringLiteral("Kelvara Database"));
    }
    QByteArray current;
    {
        const ThreadsForTest one(1);
        current = loadAndSave(folder);  // saved by a run that loaded it: current orders
    }
    for (const auto& [name, bytes, isCurrent] :
         {std::tuple{"stale", stale, false}, std::tuple{"current", current, true}}) {
        SCOPED_TRACE(name);
        folder.write(QStringLiteral("Kelvara Database"), bytes);
        FileTestDb reference;
        {
            const ThreadsForTest one(1);
            reference.dbLoad();
        }
        FileTestDb loaded;
        {
            const ThreadsForTest four(4);
            loaded.dbLoad();
        }
        ASSERT_EQ(loaded.trackCount(), kTracks);
        for (int mode : {1, 2, 3, 6, 7, 8, 9, 10}) {
            SCOPED_TRACE(mode);
            int differences = 0;
            for (zuDb::Index p = 1; p <= kTracks; ++p)
                differences += loaded.dissort(p, mode) != reference.dissort(p, mode);
            EXPECT_EQ(differences, 0);
        }
        if (isCurrent) {
            EXPECT_EQ(loaded.sortWriteBacks(), 0u);
        } else {
            EXPECT_GT(loaded.sortWriteBacks(), 0u);
        }
    }
}

}  // namespace
