// Typed per-record values: label colours, mix memories as text, positions, marks.
#include <gtest/gtest.h>

#include "library/zuDb.h"
#include "support/TextsFolder.h"

namespace {

class TypedDb : public zuDb {
  public:
    using zuDb::rec;
    TypedDb() {
        for (int i = 0; i < 5; ++i) newRecord();
    }
};

TEST(TypedValuesTest, LabelColourPrecedence) {
    TypedDb db;
    EXPECT_EQ(db.labelColor(-1, 0, false).toString(), QString());
    db.labelColor(1, 0, QVariant(QStringLiteral("#112233")));
    EXPECT_EQ(db.labelColor(1, 0, false).value<zuDb::Color>(), 0u);  // not custom: cleared
    // Set again because the first colour was cleared; with the custom mark added it is kept, and
    // "#112233" reads as 0x112233.
    db.labelColor(1, 0, QVariant(QStringLiteral("#112233")));
    db.labelColorCustom(1, 0, true);
    EXPECT_TRUE(db.labelColorCustom(1, 0));
    EXPECT_EQ(db.labelColor(1, 0, true).value<zuDb::Color>(), 0x112233u);
}

TEST(TypedValuesTest, MixMemoriesAsText) {
    TypedDb db;
    EXPECT_EQ(db.mixMemoryExportAll(2, 0), QStringLiteral("0|0|0|0|0|"));
    EXPECT_EQ(db.mixMemoryExportAll(-1, 0), QStringLiteral("0|0|0|0|0|"));
    // There are five slots: "x" becomes 0, 3000.9 loses its fraction and the sixth value, 77, is
    // dropped.
    db.mixMemoryImportAll(2, 0, QStringLiteral("1200|x|3000.9|0|0|77|"));
    EXPECT_EQ(db.mixMemoryExportAll(2, 0), QStringLiteral("1200|0|3000|0|0|"));
    // A text with fewer values replaces just the slots it names, so the 3000 in the third slot
    // survives.
    db.mixMemoryImportAll(2, 0, QStringLiteral("5"));
    EXPECT_EQ(db.mixMemoryExportAll(2, 0), QStringLiteral("5|0|3000|0|0|"));
}

TEST(TypedValuesTest, MarksPositionsAndTexts) {
    TypedDb db;
    db.inPlaylistMark(3, 0, 4);
    db.inPlaylistMarkClearAll();
    EXPECT_EQ(db.inPlaylistMark(3, 0), 0);
    // Positions run from 1 to the track count, here 5; 0 and 6 fall outside and give record 0,
    // which means none.
    EXPECT_EQ(db.trackRecord(5, 1), 5);
    EXPECT_EQ(db.trackRecord(6, 1), 0);
    EXPECT_EQ(db.trackRecord(0, 1), 0);

    struct Case {
        const char* stored;
        const char* text;
    };
    for (const Case& c :
         {Case{"1", "1 play"}, Case{"", "0 plays"}, Case{"2", "2 plays"}, Case{"1.0", "1 play"}}) {
        // Written straight into the column, past the playcount setter, so that a form like "1.0"
        // reaches the text as it stands. The count is judged by its number, which gives "1 play",
        // and an empty one counts as 0.
        db.rec(1).song[14] = QString::fromLatin1(c.stored);
        EXPECT_EQ(db.playCountWithVerb(1, 0), QString::fromLatin1(c.text)) << c.stored;
    }
    {
        // The nouns come from the operator's text table; the singular is lower-cased.
        TextsFolder texts;
        // The capital of WIEDERGABE goes but that of Wiedergaben stays, because the plural is used
        // just as the table spells it.
        texts.writeForOperator("TR.TRPlay\tWIEDERGABE\nTR.TRplays_lowercase\tWiedergaben\n");
        db.rec(1).song[14] = QStringLiteral("1");
        EXPECT_EQ(db.playCountWithVerb(1, 0), QStringLiteral("1 wiedergabe"));
        db.rec(1).song[14] = QStringLiteral("3");
        EXPECT_EQ(db.playCountWithVerb(1, 0), QStringLiteral("3 Wiedergaben"));
    }
    // Longer notes are cut to 128 characters with three dots added, so 200 become 131.
    db.notes(1, 0, QString(200, u'x'));
    EXPECT_EQ(db.notesSingleLine(1, 0), QString(128, u'x') + QStringLiteral("..."));
    db.notes(1, 0, QStringLiteral("a\rb"));
    EXPECT_EQ(db.notesSingleLine(1, 0), QStringLiteral("a b"));
}

}  // namespace
