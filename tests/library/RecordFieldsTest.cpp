// Field accessors: the plain columns, the normalised empty forms, display texts, the search
// text and chapters.
#include <gtest/gtest.h>

#include "core/encodedecode_text.h"
#include "library/zuDb.h"

namespace {

// Writes and reads zuDb's fields through their accessors and checks the raw song columns behind
// them. Most calls take a record number and a sort mode: mode 0 addresses the record itself, while
// another mode treats the number as a position and looks the record up in dissort_, which
// setOrder() fills by hand. Derived values, such as search text, display time and length, are
// checked after the columns they depend on change. Two records exist in each test, so a write that
// lands in the wrong one can be noticed.
class TestDb : public zuDb {
  public:
    using zuDb::rec;
    // Position and record are different numbers: setOrder(2, 1, 2) makes position 1 of mode 2
    // stand for record 2.
    void setOrder(int mode, Index position, Index record) {
        dissort_[static_cast<size_t>(mode)][static_cast<size_t>(position)] =
            static_cast<std::int32_t>(record);
    }
};

class RecordFieldsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.newRecord();
        db.newRecord();
    }
    TestDb db;
};

TEST_F(RecordFieldsTest, PlainColumnsStoreTheirOwnColumnUnchanged) {
    struct Case {
        int column;
        std::function<void(const QString&)> write;
        std::function<QString()> read;
    };
    const Case cases[] = {
        {1, [&](auto& v) { db.title(1, 0, v); }, [&] { return db.title(1, 0); }},
        {2, [&](auto& v) { db.artist(1, 0, v); }, [&] { return db.artist(1, 0); }},
        {3, [&](auto& v) { db.artistLast(1, 0, v); }, [&] { return db.artistLast(1, 0); }},
        {5, [&](auto& v) { db.segueTime(1, 0, v); }, [&] { return db.segueTime(1, 0); }},
        {9, [&](auto& v) { db.album(1, 0, v); }, [&] { return db.album(1, 0); }},
        {10, [&](auto& v) { db.year(1, 0, v); }, [&] { return db.year(1, 0); }},
        {17, [&](auto& v) { db.endingType(1, 0, v); }, [&] { return db.endingType(1, 0); }},
        {22, [&](auto& v) { db.composer(1, 0, v); }, [&] { return db.composer(1, 0); }},
        {28, [&](auto& v) { db.energyMood(1, 0, v); }, [&] { return db.energyMood(1, 0); }},
    };
    for (const auto& c : cases) {
        // The column number makes each value distinct, so an accessor that uses another row's
        // column is caught; the outer blanks would reveal trimming.
        const QString value = QStringLiteral("  value %1 ").arg(c.column);  // not trimmed
        c.write(value);
        EXPECT_EQ(c.read(), value) << c.column;
        EXPECT_EQ(db.rec(1).song[static_cast<size_t>(c.column)], value) << c.column;
        // Record 2 is never written here, so its column must still be empty.
        EXPECT_TRUE(db.rec(2).song[static_cast<size_t>(c.column)].isEmpty()) << c.column;
    }
}

TEST_F(RecordFieldsTest, NormalisedEmptyForms) {
    db.cueinTime(1, 0, QStringLiteral("00:00.00"));
    // A zero cue-in is stored as an empty column, yet reading it gives the full zero text again.
    EXPECT_TRUE(db.rec(1).song[7].isEmpty());
    EXPECT_EQ(db.cueinTime(1, 0), QStringLiteral("00:00.00"));
    EXPECT_EQ(db.cueinTimeSeconds(1, 0), 0);
    db.cueinTime(1, 0, QStringLiteral("00:02.50"));
    EXPECT_DOUBLE_EQ(db.cueinTimeSeconds(1, 0), 2.5);

    db.energyMood(1, 0, QStringLiteral("0"));
    EXPECT_TRUE(db.energyMood(1, 0).isEmpty());

    struct Bpm {
        const char* stored;
        const char* read;
        // Tells apart values that read the same: "0.0" empties the column, whereas "0" and "fast"
        // are kept as written and only read as "0.0". Reading rounds to one decimal, so 97.46
        // becomes 97.5.
        bool columnEmpty;
    };
    for (const Bpm& b :
         {Bpm{"0.0", "0.0", true}, Bpm{"0", "0.0", false}, Bpm{"128", "128.0", false},
          Bpm{"97.46", "97.5", false}, Bpm{"fast", "0.0", false}, Bpm{"", "0.0", true}}) {
        db.bpm(1, 0, QString::fromUtf8(b.stored));
        EXPECT_EQ(db.bpm(1, 0), QString::fromUtf8(b.read)) << b.stored;
        EXPECT_EQ(db.rec(1).song[11].isEmpty(), b.columnEmpty) << b.stored;
    }
    EXPECT_EQ(db.bpm(-1, 0), QString());
}

TEST_F(RecordFieldsTest, ArtistAndTitleTexts) {
    EXPECT_EQ(db.artistFull(1, 0), QString());
    db.artistLast(1, 0, QStringLiteral("Smith"));
    // With one name part missing, no joining blank is left over.
    EXPECT_EQ(db.artistFull(1, 0), QStringLiteral("Smith"));
    db.title(1, 0, QStringLiteral("Song"));
    // The flag picks the tight "/" over " / ". Without an artist the slash is dropped too, as
    // record 2 shows below.
    EXPECT_EQ(db.displayTitleAndArtist(1, 0, true), QStringLiteral("Song/Smith"));
    db.artist(1, 0, QStringLiteral("Jo"));
    EXPECT_EQ(db.artistFull(1, 0), QStringLiteral("Jo Smith"));
    EXPECT_EQ(db.artistFullLastFirst(1, 0), QStringLiteral("Smith Jo"));
    EXPECT_EQ(db.displayTitleAndArtist(1, 0, false), QStringLiteral("Song / Jo Smith"));
    db.title(2, 0, QStringLiteral("Bare"));
    EXPECT_EQ(db.displayTitleAndArtist(2, 0, true), QStringLiteral("Bare"));
}

TEST_F(RecordFieldsTest, SortKeyReadersGiveTheFirstField) {
    // Planted directly: fields are parted by tabs and the reader stops at the first one. A key
    // without a tab is returned whole.
    db.rec(1).scTitle = QStringLiteral("song\tsmith\t1999");
    db.rec(1).scAlbum = QStringLiteral("album");
    EXPECT_EQ(db.titleSC(1, 0), QStringLiteral("song"));
    EXPECT_EQ(db.albumSC(1, 0), QStringLiteral("album"));
    EXPECT_EQ(db.artistFullSC(1, 0), QString());
}

TEST_F(RecordFieldsTest, SearchTextFollowsItsFiveColumns) {
    db.title(1, 0, QStringLiteral("Don't Stop"));
    db.artist(1, 0, QStringLiteral("Fleet"));
    db.artistLast(1, 0, QStringLiteral("Mac"));
    db.album(1, 0, QStringLiteral("Rumours!"));
    db.year(1, 0, QStringLiteral("1977"));
    // The first four columns are joined with blanks and filtered together; the year follows after
    // one more blank.
    const QString expected =
        encodedecode::filterPunctuation(QStringLiteral("Don't Stop Fleet Mac Rumours!"), false) +
        QStringLiteral(" 1977");
    EXPECT_EQ(db.rec(1).song[12], expected);
    db.composer(1, 0, QStringLiteral("Christine"));  // not part of the search text
    EXPECT_EQ(db.rec(1).song[12], expected);
}

TEST_F(RecordFieldsTest, DisplayTimeFromSegueCueinAndIntro) {
    db.segueTime(1, 0, QStringLiteral("01:05.00"));
    EXPECT_EQ(db.displayTime(1, 0, false), QStringLiteral("1:05"));
    // The intro is shown only when the flag is true, and ":00" counts as no intro.
    db.rec(1).song[4] = QStringLiteral(":12");
    EXPECT_EQ(db.displayTime(1, 0, true), QStringLiteral(":12/1:05"));
    EXPECT_EQ(db.displayTime(1, 0, false), QStringLiteral("1:05"));
    db.rec(1).song[4] = QStringLiteral(":00");
    EXPECT_EQ(db.displayTime(1, 0, true), QStringLiteral("1:05"));
    // The cue-in shortens the length and moves the intro.
    db.cueinTime(1, 0, QStringLiteral("00:05.00"));
    db.rec(1).song[4] = QStringLiteral(":12");
    // 65 seconds less the cue-in of 5 gives 60; the intro of 12 likewise becomes 7.
    EXPECT_DOUBLE_EQ(db.lengthSeconds(1, 0), 60);
    EXPECT_EQ(db.displayTime(1, 0, true), QStringLiteral(":07/1:00"));
    db.segueTime(1, 0, QStringLiteral("75:02.00"));
    db.cueinTime(1, 0, QStringLiteral("00:00.00"));
    // Minutes run on past 59 and are not turned into hours.
    EXPECT_EQ(db.displayTime(1, 0, false), QStringLiteral("75:02"));
}

TEST_F(RecordFieldsTest, LengthOfUnsetAndNativeSegues) {
    // An unset segue and "Native" give two different tiny lengths, neither of them zero, so they
    // can be told apart. An invalid record gives a plain 0.
    EXPECT_DOUBLE_EQ(db.lengthSeconds(1, 0), 0.00001);
    db.segueTime(1, 0, QStringLiteral("Native"));
    EXPECT_DOUBLE_EQ(db.lengthSeconds(1, 0), 0.0000069);
    db.cueinTime(1, 0, QStringLiteral("00:01.00"));
    // Taking one second from the tiny native length would go below zero; the result is the value
    // of an unset segue instead.
    EXPECT_DOUBLE_EQ(db.lengthSeconds(1, 0), 0.00001);
    db.segueTime(1, 0, QStringLiteral("01:00:00.00"));
    // Three parts are read with hours first: 3600 seconds, less the cue-in of 1 that is still set.
    EXPECT_DOUBLE_EQ(db.lengthSeconds(1, 0), 3599);
    EXPECT_EQ(db.lengthSeconds(-1, 0), 0);
}

TEST_F(RecordFieldsTest, Chapters) {
    db.chapters(1, 0, {QStringLiteral("00:00.00"), QStringLiteral("01:30.50")});
    EXPECT_EQ(db.rec(1).songChapters, QStringLiteral("00:00.00|01:30.50"));
    EXPECT_EQ(db.chapters(1, 0).size(), 2);
    EXPECT_EQ(db.chapterTimeSeconds(1, 0, 0), 0);
    // Chapters count from 0, so this is the second one: 60 + 30.5. A chapter past the end gives 0.
    EXPECT_DOUBLE_EQ(db.chapterTimeSeconds(1, 1, 0), 90.5);
    EXPECT_EQ(db.chapterTimeSeconds(1, 2, 0), 0);
    EXPECT_EQ(db.chapters(2, 0), QStringList());
    db.chapterCue(1, 0, 0, 3);
    db.chapterCycle(1, 0, 0, true);
    // Cue and cycle were written through chapter 0 but are read back for each of these, even 7,
    // which has no entry in the list.
    for (int chapter : {0, 1, 7}) {
        EXPECT_EQ(db.chapterCue(1, chapter, 0), 3);
        EXPECT_TRUE(db.chapterCycle(1, chapter, 0));
    }
    EXPECT_EQ(db.chapterCue(-1, 0, 0), 0);
}

TEST_F(RecordFieldsTest, TypedFieldsThroughASortOrder) {
    db.setOrder(2, 1, 2);
    db.fadeOverride(1, 2, 4);
    // Too large for 32 bits, so a narrowed field would lose part of it.
    db.fileID(1, 2, 123456789012345ull);
    db.mixMemory(1, 4, 2, -9);
    EXPECT_EQ(db.fadeOverride(2, 0), 4);
    EXPECT_EQ(db.fileID(2, 0), 123456789012345ull);
    EXPECT_EQ(db.mixMemory(2, 4, 0), -9);
    // Record 1 must be untouched; had the writes ignored the sort order, they would have landed
    // here.
    EXPECT_EQ(db.fadeOverride(1, 0), 0);
    EXPECT_EQ(db.mixMemory(2, 5, 0), 0);
}

}  // namespace
