// The rotation cache and scheduler preferences read at load: the value layout, record
// references mapped through the load's renumbering, damaged or foreign caches, and the
// refresh started at the end.
#include <gtest/gtest.h>

#include <QDataStream>
#include <algorithm>

#include "DatabaseTestSupport.h"

namespace {

QByteArray floats(std::initializer_list<float> values) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (const float v : values) out << v;
    return bytes;
}

// Every file record kept at its own number, but those in `merged`.
RecordRenumbering identity(int n, std::initializer_list<int> merged = {}) {
    RecordRenumbering map;
    for (int k = 1; k <= n; ++k)
        map.set(k, std::find(merged.begin(), merged.end(), k) == merged.end() ? k : 0);
    return map;
}

TEST(RotationLoadTest, OrdersAndCountersAreMappedToLoadedRecords) {
    DataFolder folder;
    FileTestDb db;
    for (int k = 0; k < 10; ++k) db.newRecord();
    db.setCategoryCount(2);
    db.shoebox(4, 0, 77);  // beyond the stored end: left as it was
    folder.write(QStringLiteral("Kelvara Rotation Cache"),
                 floats({312, 5, 3, 9, -1, 2, 4, -1, -2, 7, 8, 1, 2}));
    int refreshes = 0;
    db.refreshStandIn = [&] { ++refreshes; };
    db.loadRotationFiles(identity(10));
    EXPECT_EQ(db.shoebox(1, 0), 5);
    EXPECT_EQ(db.shoebox(2, 0), 3);
    EXPECT_EQ(db.shoebox(3, 0), 9);
    EXPECT_EQ(db.shoebox(4, 0), 0);
    EXPECT_EQ(db.shoebox(1, 1), 2);
    EXPECT_EQ(db.shoebox(2, 1), 4);
    EXPECT_EQ(db.rotationCount(1, 0), 7);
    EXPECT_EQ(db.rotationCount(2, 1), 2);
    EXPECT_EQ(refreshes, 1);
}

TEST(RotationLoadTest, MergedRecordIsDroppedAndTheOrderClosesUp) {
    DataFolder folder;
    FileTestDb db;
    db.refreshStandIn = [] {};  // the load's refresh thread would reorder
    for (int k = 0; k < 9; ++k) db.newRecord();
    const RecordRenumbering map = identity(9, {3});
    folder.write(QStringLiteral("Kelvara Rotation Cache"), floats({312, 5, 3, 9, -1, -2}));
    db.loadRotationFiles(map);
    EXPECT_EQ(db.shoebox(1, 0), 5);
    EXPECT_EQ(db.shoebox(2, 0), 9);
    EXPECT_EQ(db.shoebox(3, 0), 0);
}

TEST(RotationLoadTest, ForeignShortOrOverlongCaches) {
    {
        DataFolder folder;
        FileTestDb db;
        db.refreshStandIn = [] {};  // the load's refresh thread would reorder
        db.refreshStandIn = [] {};  // the load's refresh thread would reorder
        db.newRecord();
        folder.write(QStringLiteral("Kelvara Rotation Cache"), floats({313, 5, 1, -1, -2}));
        db.loadRotationFiles(identity(1));
        EXPECT_EQ(db.shoebox(1, 0), 0);
    }
    {
        DataFolder folder;
        FileTestDb db;
        db.refreshStandIn = [] {};  // the load's refresh thread would reorder
        db.refreshStandIn = [] {};  // the load's refresh thread would reorder
        db.newRecord();
        QByteArray bytes = floats({312, 4, 1});
        bytes += "\x01\x02";  // a torn last value
        folder.write(QStringLiteral("Kelvara Rotation Cache"), bytes);
        db.loadRotationFiles(identity(1));
        EXPECT_EQ(db.shoebox(1, 0), 4);
        EXPECT_EQ(db.shoebox(2, 0), 1);
    }
    {
        DataFolder folder;
        FileTestDb db;
        db.refreshStandIn = [] {};  // the load's refresh thread would reorder
        db.refreshStandIn = [] {};  // the load's refresh thread would reorder
        db.newRecord();
        QByteArray bytes = floats({312});
        for (int c = 0; c < 503; ++c) bytes += floats({static_cast<float>(c + 1), -1});
        folder.write(QStringLiteral("Kelvara Rotation Cache"), bytes);
        db.loadRotationFiles(identity(1));
        EXPECT_EQ(db.shoebox(1, 499), 500);
        EXPECT_EQ(db.shoebox(1, 500), 503);  // the last order read wins
    }
}

TEST(RotationLoadTest, SchedulerPreferences) {
    DataFolder folder;
    FileTestDb db;
    db.refreshStandIn = [] {};  // the load's refresh thread would reorder
    db.setCategoryCount(6);
    folder.write(QStringLiteral("Kelvara Scheduler Prefs"),
                 "At Startup|2024-01-01 10:00:00\nEvery 2 Days|2024-02-03 04:05:06\n|x\n\nNever\n");
    db.loadRotationFiles({});
    EXPECT_EQ(db.reshuffle(1, 0), QStringLiteral("Every 1 Rotation"));
    EXPECT_EQ(db.reshuffle(1, 1), QString());
    EXPECT_EQ(db.reshuffle(2, 0), QStringLiteral("Every 2 Days"));
    EXPECT_EQ(db.reshuffle(2, 1), QStringLiteral("2024-02-03 04:05:06"));
    EXPECT_EQ(db.reshuffle(3, 0), QStringLiteral("Every 1 Rotation"));
    EXPECT_EQ(db.reshuffle(4, 0), QStringLiteral("Every 1 Rotation"));
    EXPECT_EQ(db.reshuffle(5, 0), QStringLiteral("Never"));
    EXPECT_EQ(db.reshuffle(6, 0), QString());  // beyond the file: kept

    DataFolder none;
    FileTestDb fresh;
    fresh.setCategoryCount(3);
    fresh.loadRotationFiles({});
    EXPECT_EQ(fresh.reshuffle(3, 0), QStringLiteral("Every 1 Rotation"));
}

}  // namespace
