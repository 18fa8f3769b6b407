// Tracks taken out of the library in the program's window: their hot keys go with them, and
// once the category the library pane shows has lost its last track the program offers to
// remove that category; a pane emptied in another view (the duplicates) offers nothing.
#include <gtest/gtest.h>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "support/AnsweringAlert.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"
#include "tools/LibraryToolsHost.h"

namespace {

class LibraryRemovalProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        w = opened.window;
        ASSERT_NE(w, nullptr);
        records = opened.addTones(3, 1.0);
        zuDb& db = zuDbMod::zuData();
        db.categories(records[0], 0, QStringLiteral("Rock"));
        db.categories(records[1], 0, QStringLiteral("Rock"));
        db.categories(records[2], 0, QStringLiteral("Pop"));
        db.addCategory(QStringLiteral("Rock/Pop"));
    }
    // The library pane shows one category, as a click in the category browser leaves it.
    void showCategory(const QString& name) {
        w->catnum = int(zuDbMod::zuData().shoeboxGetCategoryRecord(name));
        ASSERT_GE(w->catnum, 2);
        w->displaysongs(false);
    }
    int libraryRows() const { return w->cLibrary()->list()->listCount; }

    OpenedProgram opened;
    form1* w = nullptr;
    std::vector<std::int64_t> records;
    AnsweringAlert alert{1};  // Cancel: nothing is removed
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};
};

TEST_F(LibraryRemovalProgram, TheLastTrackOfTheCategoryShownLeadsToTheOfferToRemoveIt) {
    zuDb& db = zuDbMod::zuData();
    showCategory(QStringLiteral("Rock"));
    ASSERT_TRUE(waitUntil([&] { return libraryRows() == 2; }));
    ASSERT_EQ(w->cLibrary()->ViewName(), TR::TRLibrary());
    w->addHotkey(QStringLiteral("F5"), records[0]);

    db.clearRecord(records[0], 0);
    db.clearRecord(records[1], 0);
    EXPECT_TRUE(w->hotkeys().isEmpty()) << "a cleared track plays from no hot key";
    db.clearEmptyRecords();
    EXPECT_EQ(libraryRows(), 0);
    EXPECT_EQ(alert.shown,
              QStringList{QString::fromUtf8(
                  "The category \u201CRock\u201D is empty. Do you want to remove it?")});
    EXPECT_GE(db.shoeboxGetCategoryRecord(QStringLiteral("Rock")), 2) << "Cancel keeps it";
}

TEST_F(LibraryRemovalProgram, ThePaneEmptiedInTheDuplicatesViewOffersNothing) {
    zuDb& db = zuDbMod::zuData();
    showCategory(QStringLiteral("Rock"));
    ASSERT_TRUE(waitUntil([&] { return libraryRows() == 2; }));
    Seam<LibraryToolsHost>::get().showDuplicatesView();
    ASSERT_EQ(w->cLibrary()->ViewName(), TR::TRDuplicates());
    ASSERT_EQ(libraryRows(), 0);

    db.clearRecord(records[2], 0);
    db.clearEmptyRecords();
    EXPECT_TRUE(alert.shown.isEmpty()) << alert.shown.join(u'|').toStdString();
}

}  // namespace
