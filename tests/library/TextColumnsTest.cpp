// Text columns with stored normal forms, sort-order addressing and the volume curve.
#include <gtest/gtest.h>

#include "library/zuDb.h"

namespace {

// Opens up the records and the sort table, so that a test can compare what a column stores with
// what its accessor returns.
class ColumnsDb : public zuDb {
  public:
    using zuDb::rec;
    ColumnsDb() {
        for (int i = 0; i < 10; ++i) newRecord();
    }
    QString raw(Index r, int c) { return rec(r).song[static_cast<size_t>(c)]; }
    // Changes one slot of one order and leaves the rest as it was, so the order need not stay a
    // permutation.
    void setOrder(int mode, Index position, Index record) {
        dissort_[static_cast<size_t>(mode)][static_cast<size_t>(position)] =
            static_cast<std::int32_t>(record);
    }
};

TEST(TextColumnsTest, OutOfRangeReadsEmptyAndWritesNothing) {
    ColumnsDb db;
    // The nearest index on either side of the store gives an empty text, not the column's default
    // such as "0.0%" or "0".
    for (zuDb::Index i : {zuDb::Index{-1}, db.songMaxRecordSpace() + 1}) {
        EXPECT_EQ(db.pitchOffset(i, 0), QString());
        EXPECT_EQ(db.playcount(i, 0), QString());
        EXPECT_EQ(db.notes(i, 0), QString());
        EXPECT_EQ(db.volumeLevel(i, 0), 0);
        db.lyricist(i, 0, QStringLiteral("x"));
    }
    // Record 0 is still empty, so the refused writes were not diverted to it.
    EXPECT_EQ(db.lyricist(0, 0), QString());
}

TEST(TextColumnsTest, StoredForms) {
    ColumnsDb db;
    EXPECT_EQ(db.pitchOffset(1, 0), QStringLiteral("0.0%"));
    db.pitchOffset(1, 0, QStringLiteral("0.0%"));
    // The default is stored as an empty text and put back on reading; playcount does the same with
    // "0".
    EXPECT_EQ(db.raw(1, 8), QString());
    db.pitchOffset(1, 0, QStringLiteral("+2.5%"));
    EXPECT_EQ(db.pitchOffset(1, 0), QStringLiteral("+2.5%"));

    EXPECT_EQ(db.playcount(2, 0), QStringLiteral("0"));
    db.playcount(2, 0, QStringLiteral("12"));
    EXPECT_EQ(db.playcount(2, 0), QStringLiteral("12"));
    db.playcount(2, 0, QStringLiteral("abc"));
    EXPECT_EQ(db.playcount(2, 0), QStringLiteral("0"));
    // A stale number is planted in scPlays to show that writing the play count resets it along
    // with the text.
    db.rec(2).scPlays = 9;
    db.playcount(2, 0, QStringLiteral("0"));
    EXPECT_EQ(db.raw(2, 14), QString());
    EXPECT_EQ(db.rec(2).scPlays, 0);
}

TEST(TextColumnsTest, NotesKeepOneLine) {
    ColumnsDb db;
    db.notes(3, 0, QStringLiteral("a\r\nb\tc\nd\re"));
    // CR LF, a lone LF and a lone CR each become one pilcrow, and a tab becomes five spaces.
    // Reading turns each pilcrow into CR, so the original kind of line break is lost.
    EXPECT_EQ(db.raw(3, 20), QStringLiteral("a\u00B6b     c\u00B6d\u00B6e"));
    EXPECT_EQ(db.notes(3, 0), QStringLiteral("a\rb     c\rd\re"));
    db.rec(3).song[20] = QStringLiteral(" ");
    EXPECT_EQ(db.notes(3, 0), QString());
}

TEST(TextColumnsTest, SortModeAddressesThePositionsRecord) {
    ColumnsDb db;
    // In order 2, position 5 now holds record 7, so year(5, 2) and year(7, 0) mean the same
    // record. With mode 0 the index is the record number itself, and record 5 stays empty.
    db.setOrder(2, 5, 7);
    // Writing the year must empty this field, or it would go on describing the old value.
    db.rec(7).scYear = QStringLiteral("k");
    db.year(5, 2, QStringLiteral("1999"));
    EXPECT_EQ(db.year(7, 0), QStringLiteral("1999"));
    EXPECT_EQ(db.year(5, 2), QStringLiteral("1999"));
    EXPECT_TRUE(db.rec(7).scYear.isEmpty());
    EXPECT_TRUE(db.raw(7, 12).endsWith(QStringLiteral("1999")));
    EXPECT_EQ(db.year(5, 0), QString());
}

TEST(TextColumnsTest, VolumeCurve) {
    ColumnsDb db;
    EXPECT_EQ(db.volumeLevel(1, 0), 255);
    EXPECT_EQ(db.volumeLevelRaw(1, 0), 255);
    struct Case {
        int level;
        const char* stored;
        int readBack;
    };
    // The stored number is not the level: 128 is stored as 65 and reads back as 129, and 254 comes
    // back as 255, so a round trip can raise a level by one. Full volume is stored as an empty
    // text, which is why a new record reads 255.
    for (const Case& c :
         {Case{128, "65", 129}, Case{254, "254", 255}, Case{255, "", 255}, Case{0, "0", 0}}) {
        db.volumeLevel(1, 0, c.level);
        EXPECT_EQ(db.raw(1, 13), QString::fromLatin1(c.stored)) << c.level;
        EXPECT_EQ(db.volumeLevel(1, 0), c.readBack) << c.level;
    }
    db.volumeLevelRaw(1, 0, 255);
    EXPECT_EQ(db.raw(1, 13), QString());
}

}  // namespace
