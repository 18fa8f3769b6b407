// Building, reshuffling (with an injected clock) and refreshing rotations.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>

#include "LibrarySeamDoubles.h"
#include "RotationTestSupport.h"
#include "core/encodedecode_state.h"

namespace {

class RotationBuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::radman().Seed(42);
        db.setCategories({"Pop", "Rock"});
        host.clock = [this] { return now; };
        for (int i = 1; i <= 3; ++i) db.reshuffleMode(i, QStringLiteral("Every 1 Rotation"));
    }
    std::vector<std::int64_t> sorted(std::vector<std::int64_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    QDateTime now{QDate(2026, 3, 10), QTime(12, 0)};
    RotationTestDb db;
    HostDouble host;
};

TEST_F(RotationBuildTest, BuildShufflesMembersAndStamps) {
    std::vector<std::int64_t> pop;
    for (int i = 0; i < 30; ++i) {
        const auto r = db.add(QStringLiteral("A%1").arg(i),
                              i % 3 ? QStringLiteral("Pop/Rock") : QStringLiteral("rock"));
        if (i % 3) pop.push_back(r);
    }
    db.shoeboxLoad(2);
    EXPECT_EQ(db.pointer(2), 1);
    const auto col = db.column(2);
    EXPECT_EQ(sorted(col), pop);
    EXPECT_NE(col, pop);  // seeded: the order changed
    EXPECT_EQ(db.reshuffleStamp(2), QStringLiteral("2026-03-10 12:00:00"));
}

TEST_F(RotationBuildTest, BuildEdgeCases) {
    const auto a = db.add(QStringLiteral("A"), QStringLiteral("Rock"));
    const auto b = db.add(QStringLiteral("B"), QStringLiteral("Rock"));
    // No member: terminator at 2, pointer stays 0.
    db.shoeboxLoad(2);
    EXPECT_EQ(db.pointer(2), 0);
    EXPECT_TRUE(db.column(2).empty());
    // "Never": title order, no stamp.
    db.reshuffleMode(3, QStringLiteral("Never"));
    db.shoeboxLoad(3);
    EXPECT_EQ(db.column(3), (std::vector<std::int64_t>{a, b}));
    EXPECT_TRUE(db.reshuffleStamp(3).isEmpty());
    EXPECT_EQ(db.pointer(3), 1);
}

TEST_F(RotationBuildTest, ReshuffleCheckDates) {
    struct Case {
        const char* mode;
        QDateTime stamp;  // invalid = never reshuffled
        std::int64_t passes, passesAtLast;
        bool due;
    };
    const QDateTime none;
    const Case cases[] = {
        {"Once A Day", none, 1, 0, true},
        {"Never", none, 1, 0, false},
        {"Once A Day", QDateTime(QDate(2026, 3, 10), QTime(1, 0)), 1, 0, false},
        {"Once A Day", QDateTime(QDate(2026, 3, 9), QTime(23, 0)), 1, 0, true},
        // The day of the year decides, not the year: not due on the same day a year on, due
        // the day after.
        {"Once A Day", QDateTime(QDate(2025, 3, 10), QTime(12, 0)), 1, 0, false},
        {"Once A Day", QDateTime(QDate(2025, 3, 9), QTime(12, 0)), 1, 0, true},
        // Leap days do not count: 741 calendar days back across 29 February count 740.
        {"Every 741 Days", QDateTime(QDate(2024, 2, 28), QTime(12, 0)), 1, 0, false},
        {"Every 740 Days", QDateTime(QDate(2024, 2, 28), QTime(12, 0)), 1, 0, true},
        {"Every 2 Weeks", QDateTime(QDate(2026, 2, 25), QTime(12, 0)), 1, 0, false},
        {"Every 2 Weeks", QDateTime(QDate(2026, 2, 24), QTime(12, 0)), 1, 0, true},
        {"Once A Month", QDateTime(QDate(2026, 2, 8), QTime(12, 0)), 1, 0, true},
        {"Once A Month", QDateTime(QDate(2026, 2, 9), QTime(12, 0)), 1, 0, false},
        {"Every 3 Days", QDateTime(QDate(2026, 3, 20), QTime(12, 0)), 1, 0,
         false},                                                                   // clock set back
        {"Every 2 Week", QDateTime(QDate(2020, 1, 1), QTime(0, 0)), 1, 0, false},  // unknown unit
        {"Every 3 Rotations", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 6, 3, true},
        {"Every 3 Rotations", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 5, 3, false},
        {"Every 3 Rotations", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 6, 6, false},
        {"At Startup", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 2, 1, true},
    };
    for (int i = 1; i <= 4; ++i) db.add(QStringLiteral("A%1").arg(i), QStringLiteral("Pop"));
    for (const Case& c : cases) {
        db.setColumn(2, 1, {1, 2, 3, 4});
        db.reshuffleMode(2, QString::fromUtf8(c.mode));
        db.reshuffleStamp(2, c.stamp.isValid()
                                 ? c.stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 : QString());
        db.rotationCount(2, 0, c.passes);
        db.rotationCount(2, 1, c.passesAtLast);
        db.shoeboxReshuffleCheck(2);
        const bool reshuffled = db.reshuffleStamp(2) == QStringLiteral("2026-03-10 12:00:00");
        EXPECT_EQ(reshuffled, c.due) << c.mode << " " << c.stamp.toString().toStdString();
        EXPECT_EQ(db.rotationCount(2, 1), c.due ? c.passes : c.passesAtLast) << c.mode;
    }
}

TEST_F(RotationBuildTest, ReshuffleNowKeepsPartsAndPointer) {
    std::vector<std::int64_t> order;
    for (int i = 0; i < 20; ++i)
        order.push_back(db.add(QStringLiteral("A%1").arg(i), QStringLiteral("Pop")));
    db.setColumn(2, 7, order);
    db.libraryChanged(false);
    db.shoeboxResuffleCategoryNow(QStringLiteral("pop"), false);
    const auto col = db.column(2);
    EXPECT_EQ(db.pointer(2), 7);
    EXPECT_EQ(sorted(col), order);
    // The front part holds 11..15 members (58 % to 75 % of 20); nothing crosses the cut.
    size_t cut = 0;
    for (size_t s = 11; s <= 15; ++s) {
        if (sorted({col.begin(), col.begin() + static_cast<long>(s)}) ==
            std::vector<std::int64_t>(order.begin(), order.begin() + static_cast<long>(s))) {
            cut = s;
        }
    }
    EXPECT_NE(cut, 0u);
    EXPECT_TRUE(db.libraryChanged());

    // Not built, or one member: the pointer goes to 0 and the stamp is still written.
    db.reshuffleStamp(3, QString());
    db.setColumn(3, 1, {order[0]});
    db.shoeboxResuffleCategoryNow(QStringLiteral("Rock"), true);
    EXPECT_EQ(db.pointer(3), 0);
    EXPECT_FALSE(db.reshuffleStamp(3).isEmpty());
}

TEST_F(RotationBuildTest, RefreshRemovesStaleAndInsertsNew) {
    std::vector<std::int64_t> r;
    for (int i = 0; i < 8; ++i)
        r.push_back(db.add(QStringLiteral("A%1").arg(i), QStringLiteral("Pop")));
    db.filepath(r[1], 0, QString());                 // no file
    db.categories(r[2], 0, QStringLiteral("Rock"));  // left the category
    // Rotation: r0 r1 r2 r3 r3(dup) 9999(gone) r4; pointer on r3 (position 5).
    db.setColumn(2, 5, {r[0], r[1], r[2], r[3], r[3], 9999, r[4]});
    db.shoeboxRefreshAll();
    const auto col = db.column(2);
    // r0 r3 r4 stay; r5 r6 r7 are new, and so is r1 again: new members need no file.
    ASSERT_EQ(col.size(), 7u);
    // The pointer still names r3, the entry handed out last.
    EXPECT_EQ(col[static_cast<size_t>(db.pointer(2) - 2)], r[3]);
    std::vector<std::int64_t> old;
    for (auto v : col) {
        if (v == r[0] || v == r[3] || v == r[4]) old.push_back(v);
    }
    EXPECT_EQ(old, (std::vector<std::int64_t>{r[0], r[3], r[4]}));
    EXPECT_EQ(sorted(col), (std::vector<std::int64_t>{r[0], r[1], r[3], r[4], r[5], r[6], r[7]}));
    // Rock was never built: it stays unbuilt.
    EXPECT_EQ(db.pointer(3), 0);
}

TEST_F(RotationBuildTest, BackgroundRefreshWhileMainThreadReads) {
    for (int i = 0; i < 3000; ++i) {
        db.add(QStringLiteral("A%1").arg(i % 50),
               i % 2 ? QStringLiteral("Pop") : QStringLiteral("Rock/Pop"));
    }
    db.shoeboxLoad(2);
    db.shoeboxLoad(3);
    db.categories(1, 0, QString());  // a stale entry for the refresh to remove
    db.shoeboxRefresh();
    db.shoeboxRefresh();  // ignored while running
    std::int64_t sum = 0;
    for (int k = 0; k < 2000; ++k) sum += db.shoebox(2 + k % 100, 2 + k % 2);
    EXPECT_GT(sum, 0);
    const QDeadlineTimer limit(30000);
    while (db.shoeboxRefreshRunning() && !limit.hasExpired()) QThread::msleep(5);
    ASSERT_FALSE(db.shoeboxRefreshRunning()) << "the rotation refresh still runs after 30 s";
    EXPECT_FALSE(db.shoeboxRefreshing());
    EXPECT_FALSE(db.shoeboxRefreshStop());
    const auto col = db.column(2);
    EXPECT_EQ(std::count(col.begin(), col.end(), 1), 0);
    EXPECT_EQ(col.size(), 2999u);
}

}  // namespace
