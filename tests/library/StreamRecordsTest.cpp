// Stream and URL records.
#include <gtest/gtest.h>

#include "library/zuDb.h"

namespace {

const QString kUrl = QStringLiteral("http://radio.example:8000/live");

// An index of -1 asks for a new record: twelve exist, so the address gets number 13, which also
// takes the last position of sort order 1.
TEST(StreamRecordsTest, NewRecordForAnAddress) {
    zuDb db;
    for (int i = 0; i < 12; ++i) db.newRecord();
    // Cleared here so that the final check can pass only if the URL call itself marks the library
    // as changed.
    db.libraryChanged(false);
    EXPECT_EQ(db.resetOrNewURLRecord(kUrl, -1), 13);
    EXPECT_EQ(zuDb::lastRecordImported(), 13);
    EXPECT_EQ(db.dissort(db.trackCount(), 1), 13);
    EXPECT_EQ(db.filepath(13, 0), kUrl);
    EXPECT_EQ(db.title(13, 0), kUrl);
    EXPECT_EQ(db.FindRecordByPath(kUrl), 13);
    EXPECT_FALSE(db.UniqueID(13, 0).isEmpty());
    EXPECT_TRUE(db.libraryChanged());
}

// A reset puts the address in the title, empties artist and category and sets the play count to 0,
// but leaves the unique ID, notes and mix memories alone.
TEST(StreamRecordsTest, ResetKeepsTheRecordsOwnValues) {
    zuDb db;
    for (int i = 0; i < 6; ++i) db.newRecord();
    db.title(5, 0, QStringLiteral("Song"));
    db.artist(5, 0, QStringLiteral("Band"));
    db.categories(5, 0, QStringLiteral("Rock"));
    db.cueinTime(5, 0, QStringLiteral("00:05.00"));
    db.segueTime(5, 0, QStringLiteral("03:00.00"));
    db.playcount(5, 0, QStringLiteral("7"));
    db.notes(5, 0, QStringLiteral("keep"));
    db.mixMemory(5, 1, 0, 3);
    db.UniqueID(5, 0, QStringLiteral("77-1"));
    // Record 6 loses its ID to show the other branch: a reset keeps an existing ID such as 77-1
    // but makes one where there is none.
    db.UniqueID(6, 0, QString());

    EXPECT_EQ(db.resetOrNewURLRecord(kUrl, 5), 5);
    EXPECT_EQ(db.title(5, 0), kUrl);
    EXPECT_EQ(db.artist(5, 0), QString());
    EXPECT_EQ(db.categories(5, 0), QString());
    EXPECT_EQ(db.playcount(5, 0), QStringLiteral("0"));
    EXPECT_EQ(db.segueTime(5, 0), QStringLiteral("native"));
    EXPECT_EQ(db.volumeLevel(5, 0), 255);
    EXPECT_EQ(db.UniqueID(5, 0), QStringLiteral("77-1"));
    EXPECT_EQ(db.notes(5, 0), QStringLiteral("keep"));
    EXPECT_EQ(db.mixMemory(5, 1, 0), 3);

    EXPECT_EQ(db.resetOrNewURLRecord(kUrl, 6), 6);
    EXPECT_FALSE(db.UniqueID(6, 0).isEmpty());
}

TEST(StreamRecordsTest, IndexOutsideTheStoreFails) {
    zuDb db;
    db.newRecord();
    db.libraryChanged(false);
    // One past the record space is refused with 0, and the changed flag stays false.
    EXPECT_EQ(db.resetOrNewURLRecord(kUrl, db.songMaxRecordSpace() + 1), 0);
    EXPECT_FALSE(db.libraryChanged());
}

}  // namespace
