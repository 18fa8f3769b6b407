// The rotation settings window's list, filled from a rotation and stored back.
#include <gtest/gtest.h>

#include <thread>

#include "LibrarySeamDoubles.h"
#include "RotationTestSupport.h"
#include "core/encodedecode_state.h"
#include "library/RotationListModel.h"
#include "support/WaitUntil.h"

namespace {

// Checks the rotation list in both directions: a stored column and its pointer fill the list
// model's rows, cue and scroll position, and a reordered list is written back to the column. The
// fixture puts twelve records in Pop, which is column 2, and hooks the list to the scheduler
// double with Pop as the category shown. Calls for a category that is not shown leave the list
// alone.
class RotationListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.setCategories({"Pop", "Rock"});
        db.reshuffleMode(2, QStringLiteral("Never"));
        for (int i = 0; i < 12; ++i)
            r.push_back(db.add(QStringLiteral("A%1").arg(i), QStringLiteral("Pop")));
        scheduler.rotationList = &list;
        host.message = [this](const QString& s) { message = s; };
        list.rotationCatShown = QStringLiteral("Pop");
    }
    RotationTestDb db;
    SchedulerDouble scheduler;
    HostDouble host;
    RotationListModel list;
    std::vector<std::int64_t> r;
    QString message;
};

TEST_F(RotationListTest, PointerMarksAndScrolls) {
    struct Case {
        std::int64_t pointer;
        int cuepos, top;
    };
    // Entries start at position 2, so twelve of them end at 13. The pointer names the entry handed
    // out last and the cue is the next row, counted from 1: pointer 8 is on row 7 and cues row 8,
    // while 13 is on the last row and wraps to 1.
    for (const Case& c : {Case{8, 8, 3}, Case{13, 1, 0}, Case{5, 5, 0}, Case{1, 1, 0}}) {
        list.scrollTop = 0;
        db.setColumn(2, c.pointer, r);
        // Lower case still matches the shown "Pop".
        db.shoeboxRotationList(QStringLiteral("pop"));
        ASSERT_EQ(list.rowCount(), 12);
        EXPECT_EQ(list.cuepos, c.cuepos) << c.pointer;
        EXPECT_EQ(list.scrollTop, c.top) << c.pointer;
    }
    EXPECT_EQ(list.cell(0, 0), QStringLiteral("T000001"));
    EXPECT_EQ(list.cell(0, 1), QStringLiteral("A0"));
    EXPECT_EQ(list.cell(0, 2), QString::number(r[0]));
}

TEST_F(RotationListTest, OtherCategoryUntouchedUnknownReported) {
    db.setColumn(2, 1, r);
    db.shoeboxRotationList(QStringLiteral("Rock"));
    db.shoeboxRotationList(QStringLiteral("Jazz"));
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(message.isEmpty());
    // An unknown name is reported only once it is the category shown.
    list.rotationCatShown = QStringLiteral("Jazz");
    db.shoeboxRotationList(QStringLiteral("Jazz"));
    EXPECT_EQ(message, QStringLiteral("The category \u201CJazz\u201D does not exist."));
}

TEST_F(RotationListTest, ARefreshFromAThreadIsDoneOnTheMainThread) {
    db.setColumn(2, 1, r);
    std::thread worker([this] {
        db.shoeboxRotationList(QStringLiteral("Rock"));  // not shown: nothing to do
        db.shoeboxRotationList(QStringLiteral("Pop"));
    });
    worker.join();
    EXPECT_EQ(list.rowCount(), 0);  // the window is never touched from the worker
    EXPECT_TRUE(waitUntil([&] { return list.rowCount() == 12; }));
    EXPECT_EQ(list.cuepos, 1);
}

TEST_F(RotationListTest, UnbuiltRotationIsBuiltAndShown) {
    // No column was set, so the pointer is still 0 and the call has to build the rotation first.
    db.shoeboxRotationList(QStringLiteral("Pop"));
    EXPECT_EQ(db.pointer(2), 1);
    EXPECT_EQ(list.rowCount(), 12);
}

TEST_F(RotationListTest, DraggedOrderStoredBack) {
    db.setColumn(2, 1, r);
    db.shoeboxRotationList(QStringLiteral("Pop"));
    list.moveRow(11, 0);
    list.cuepos = 4;
    // Cleared so that the final check sees only the update's own mark.
    db.libraryChanged(false);
    db.shoeBoxRotationUpdate(QStringLiteral("Pop"), list.cuepos);
    // The last row moved to the front: r[11], then r[0] to r[10].
    std::vector<std::int64_t> want{r[11]};
    want.insert(want.end(), r.begin(), r.end() - 1);
    EXPECT_EQ(db.column(2), want);
    EXPECT_EQ(db.pointer(2), 4);
    EXPECT_TRUE(db.libraryChanged());
}

}  // namespace
