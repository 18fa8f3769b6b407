// Look-up by path and unique ID, and the merge of a duplicate record.
#include <gtest/gtest.h>

#include "library/zuDb.h"

namespace {

// Checks how zuDb finds a record from its path or unique ID, and how dbLoadMergeDuplicate()
// settles the differences between two records. LookupDb starts with twelve records, and cell()
// gives direct access to a column so that merge input can be planted as raw text. The look-up test
// uses the filepath() and UniqueID() setters instead, because those feed the look-ups. After a
// merge both records are inspected, since the chosen text is written to either side.
class LookupDb : public zuDb {
  public:
    using zuDb::rec;
    LookupDb() {
        for (int i = 0; i < 12; ++i) newRecord();
    }
    // Returns a reference, so assigning to it bypasses the setters and whatever they update
    // besides the column.
    QString& cell(Index r, int c) { return rec(r).song[static_cast<size_t>(c)]; }
};

TEST(RecordLookupTest, FindByPathAndID) {
    LookupDb db;
    // All twelve records still have an empty path, yet an empty path must not find one.
    EXPECT_EQ(db.FindRecordByPath(QString()), -1);
    db.filepath(12, 0, QStringLiteral("/music/a.mp3"));
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("/music/a.mp3")), 12);
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("/music/b.mp3")), -1);

    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("123-4")), -1);
    db.UniqueID(3, 0, QStringLiteral("123-4"));
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("123-4")), 3);
    db.UniqueID(0, 0, QStringLiteral("999-1"));  // record 0 is no track
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("999-1")), -1);
}

TEST(RecordLookupTest, MergeTakesTheBetterNames) {
    LookupDb db;
    db.cell(1, 1) = QStringLiteral("Love Me Do");
    db.cell(2, 1) = QStringLiteral("Love_Me_Do");
    db.cell(1, 2) = db.cell(2, 2) = QStringLiteral("Beatles");
    db.dbLoadMergeDuplicate(1, 2);
    EXPECT_EQ(db.cell(1, 1), QStringLiteral("Love Me Do"));
    // The spelling with blanks wins over underscores and replaces the text in record 2 as well.
    EXPECT_EQ(db.cell(2, 1), QStringLiteral("Love Me Do"));
    EXPECT_EQ(db.cell(1, 2), QStringLiteral("Beatles"));
}

TEST(RecordLookupTest, MergeSumsPlaysAndKeepsFullerFields) {
    struct Case {
        const char* playsK;
        const char* playsD;
        const char* sum;
    };
    // An empty count adds nothing and a fraction is cut off, not rounded: 2.9 gives 2.
    for (const Case& c : {Case{"3", "4", "7"}, Case{"2.9", "", "2"}}) {
        // A new database for each case, because the merge has changed both records.
        LookupDb db;
        db.cell(1, 14) = QString::fromLatin1(c.playsK);
        db.cell(2, 14) = QString::fromLatin1(c.playsD);
        db.dbLoadMergeDuplicate(1, 2);
        EXPECT_EQ(db.cell(1, 14), QString::fromLatin1(c.sum));
        EXPECT_EQ(db.cell(2, 14), QString::fromLatin1(c.sum));
    }
    LookupDb db;
    db.cell(1, 20) = QStringLiteral("notes");
    db.cell(1, 15) = QStringLiteral("2024-05-01");
    db.cell(2, 15) = QStringLiteral("2023-01-01");
    db.fileID(1, 0, 11);
    db.fileID(2, 0, 22);
    db.dbLoadMergeDuplicate(1, 2);
    // Filled from record 1, as record 2 had no text there.
    EXPECT_EQ(db.cell(2, 20), QStringLiteral("notes"));
    EXPECT_EQ(db.cell(1, 15), QStringLiteral("2024-05-01"));
    // File IDs are not merged; each record keeps its own.
    EXPECT_EQ(db.fileID(1, 0), 11u);
    EXPECT_EQ(db.fileID(2, 0), 22u);
}

TEST(RecordLookupTest, MergeCategories) {
    struct Case {
        const char* k;
        const char* d;
        const char* result;
    };
    // Two categories beat one, even where the single name is the longer text. With one on each
    // side, record 2's category replaces that of record 1.
    for (const Case& c :
         {Case{"Rock/Pop", "Alternative", "Rock/Pop"}, Case{"Rock", "Alternative", "Alternative"},
          Case{"Rock", "Jazz", "Jazz"}}) {
        LookupDb db;
        db.cell(1, 6) = QString::fromLatin1(c.k);
        db.cell(2, 6) = QString::fromLatin1(c.d);
        db.dbLoadMergeDuplicate(1, 2);
        EXPECT_EQ(db.cell(1, 6), QString::fromLatin1(c.result)) << c.k << " " << c.d;
        EXPECT_EQ(db.cell(2, 6), QString::fromLatin1(c.result));
    }
}

}  // namespace
