// The pads window's category pop-up and pad list over a small library: which records are
// pads for each category, the Key column from the hot-key dictionary, sorting by a header,
// refreshing after the library's categories changed, and taking a pad out of its category.
#include <QComboBox>

#include "SoundEffectsFixture.h"

namespace {

using PadList = SoundEffectsTest;

TEST_F(PadList, ThePopUpListsTheDefaultItemASpacerAndTheCategories) {
    QComboBox& popUp = *pads->Category();
    ASSERT_EQ(popUp.count(), 5);
    EXPECT_EQ(popUp.itemText(0), QStringLiteral("Sound Effects"));
    EXPECT_EQ(popUp.itemText(1), QString());
    EXPECT_EQ(popUp.itemText(2), QStringLiteral("Hard Rock"));
    EXPECT_EQ(popUp.itemText(3), QStringLiteral("R&B"));  // shown as it is, no "&&"
    EXPECT_EQ(popUp.currentIndex(), 0);
}

TEST_F(PadList, EachCategoryListsItsOwnRecordsByTitle) {
    struct Case {
        int row;
        QStringList titles;
    };
    const Case cases[] = {
        {0, {"Bell", "Horn"}},  // the category the default item's text names
        {1, {"Plain"}},         // the spacer: records with no category
        {2, {"Drum"}},          // "Hard Rock"
        {3, {"Soul"}},          // "R&B" searched with one ampersand
        {4, {"Bell"}},          // "Rock" is not "Hard Rock"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        choose(c.row);
        EXPECT_EQ(column(0), c.titles);
        for (int r = 0; r < pads->ListBox1()->RowCount(); ++r)
            EXPECT_EQ(pads->listRecords.value(pads->rowRecord(r), -1), r);
    }
}

TEST_F(PadList, KeysShowAndFollowTheirPadsThroughASort) {
    host.keys = {{"Z", bell}, {"A", horn}, {"Q", bell}};
    choose(1);
    choose(0);
    EXPECT_EQ(column(0), (QStringList{"Bell", "Horn"}));
    EXPECT_EQ(column(1), (QStringList{"Z", "A"}));  // the first key of a record stays
    pads->ListBox1_HeaderPressed(1);
    EXPECT_EQ(column(0), (QStringList{"Horn", "Bell"}));
    EXPECT_EQ(pads->listRecords.value(horn), 0);
    EXPECT_EQ(pads->listRecords.value(bell), 1);
    // A hot key typed in the list selects its pad's row after the sort.
    pads->hotKeysEnabled()->setChecked(true);
    EXPECT_TRUE(pads->ListBox1_KeyDown(QStringLiteral("z")));
    EXPECT_EQ(pads->ListBox1()->ListIndex(), 1);
    pads->ListBox1_HeaderPressed(1);  // again: descending
    EXPECT_EQ(column(1), (QStringList{"Z", "A"}));
}

TEST_F(PadList, RefreshKeepsTheCategoryByNameOrFallsBackToTheDefault) {
    choose(4);  // Rock
    db.setCategories({"Hard Rock", "Rock"});
    pads->RefreshList();
    EXPECT_EQ(pads->Category()->currentText(), QStringLiteral("Rock"));
    EXPECT_EQ(column(0), QStringList{"Bell"});
    db.setCategories({"Hard Rock"});
    pads->RefreshList();
    EXPECT_EQ(pads->Category()->currentIndex(), 0);
    EXPECT_EQ(column(0), (QStringList{"Bell", "Horn"}));
}

// The pop-up rebuilt as it opens keeps the chosen category by its name, wherever categories
// added or removed meanwhile put it; one that is gone gives way to the default item.
TEST_F(PadList, ARebuiltPopUpKeepsTheCategoryByName) {
    choose(4);  // Rock
    db.setCategories({"Blues", "Hard Rock", "R&B", "Rock"});
    pads->RebuildCatList();
    EXPECT_EQ(pads->Category()->currentText().toStdString(), "Rock");
    EXPECT_EQ(column(0), QStringList{"Bell"});
    db.setCategories({"Hard Rock", "R&B"});
    pads->RebuildCatList();
    EXPECT_EQ(pads->Category()->currentIndex(), 0);
    EXPECT_EQ(column(0), (QStringList{"Bell", "Horn"}));
}

TEST_F(PadList, APopUpWithoutCategoriesHasTwoRows) {
    db.setCount(1);
    pads->RebuildCatList();
    EXPECT_EQ(pads->Category()->count(), 2);
}

TEST_F(PadList, BackspaceTakesThePadOutOfItsCategory) {
    choose(3);  // R&B
    select(soul);
    EXPECT_TRUE(pads->ListBox1_KeyDown(QString(QChar(127))));
    EXPECT_TRUE(alerts.messages.isEmpty()) << "no question";
    EXPECT_EQ(db.categories(soul, 0), QString());  // its only category
    EXPECT_TRUE(column(0).isEmpty());
    EXPECT_TRUE(db.libraryChanged());
    choose(0);
    select(bell);
    EXPECT_TRUE(pads->ListBox1_KeyDown(QString(QChar(8))));
    EXPECT_EQ(db.categories(bell, 0), QStringLiteral("Rock"));
    EXPECT_EQ(column(0), QStringList{"Horn"});
    EXPECT_EQ(pads->listRecords.value(horn, -1), 0);
}

TEST_F(PadList, TypeAheadSelectsTheFirstTitleAtOrAfterThePrefix) {
    choose(0);
    EXPECT_FALSE(pads->ListBox1_KeyDown(QStringLiteral("c")));
    EXPECT_EQ(pads->ListBox1()->ListIndex(), 1);                // Horn: the first at or after "c"
    EXPECT_FALSE(pads->ListBox1_KeyDown(QStringLiteral("z")));  // "cz": past every row
    EXPECT_EQ(pads->ListBox1()->ListIndex(), 1);
}

}  // namespace
