// Adding, removing and renaming categories, and clearing empty ones.
#include <gtest/gtest.h>

#include "LibrarySeamDoubles.h"
#include "RotationTestSupport.h"

namespace {

class CategoryListTest : public ::testing::Test {
  protected:
    RotationTestDb db;
    SchedulerDouble scheduler;
    WindowDouble window;
    // These references bind to strings inside the two doubles, so the doubles must stay declared
    // above them: members initialise in declaration order.
    QString& rules = scheduler.rules;
    QString& logging = scheduler.logging;
    QString& reportText = window.reportText;
};

TEST_F(CategoryListTest, AddCategoryAppendsNewNamesWithFreshData) {
    db.setCategories({"Pop", "Rock"});
    db.setColumn(4, 3, {1, 2});  // stale data at the slot that will be reused
    db.rotationCount(4, 0, 9);
    // Named categories start at slot 2, so Pop is 2, Rock is 3 and Jazz takes 4. The rock entry
    // matches Rock in another letter case and the second Jazz repeats the first, so neither adds a
    // slot.
    db.addCategory(QStringLiteral("Jazz/rock/Jazz"));
    db.addCategory(QStringLiteral("/"));
    db.addCategory(QString());
    ASSERT_EQ(db.catListCount(), 4);
    EXPECT_EQ(db.catList(4), QStringLiteral("Jazz"));
    EXPECT_EQ(db.pointer(4), 0);
    EXPECT_EQ(db.rotationCount(4, 0), 0);
    EXPECT_EQ(db.reshuffleMode(4), QStringLiteral("Every 1 Rotation"));
    EXPECT_TRUE(db.reshuffleStamp(4).isEmpty());
}

TEST_F(CategoryListTest, RemoveCategoryMovesLaterDataDown) {
    db.setCategories({"A", "B", "C", "D", "E"});
    // A to E sit in slots 2 to 6, so this fills the columns of C, D and E, which follow B in slot
    // 3.
    for (int c = 4; c <= 6; ++c) {
        db.setColumn(c, 1, {c * 10, c * 10 + 1});
        db.rotationCount(c, 0, c);
    }
    // Reset first, so the true read below shows that the removal set it.
    db.libraryChanged(false);
    rules = QStringLiteral("Pop/B/Soul");
    db.removeCategory(QStringLiteral("b"));
    EXPECT_EQ(db.catListCount(), 5);
    EXPECT_TRUE(db.libraryChanged());
    // Slot 3 now holds what slot 4 held: {40, 41} and a rotation count of 4.
    for (int c = 3; c <= 5; ++c) {
        EXPECT_EQ(db.column(c), (std::vector<std::int64_t>{(c + 1) * 10, (c + 1) * 10 + 1}));
        EXPECT_EQ(db.rotationCount(c, 0), c + 1);
    }
    EXPECT_EQ(rules, QStringLiteral("Pop/Soul"));
}

TEST_F(CategoryListTest, ExcludeTexts) {
    db.setCategories({"Rock", "Old"});
    struct Case {
        const char* before;
        bool rename;
        const char* oldName;
        const char* newName;
        const char* after;
    };
    // Removal drops only the first match, so Rock/Pop/Rock keeps its last Rock. A rename also
    // sorts the list, even when the old name is absent (Soul/Pop gives Pop/Soul), and an empty new
    // name sorts to the front, which leaves the leading slash in /A/B.
    const Case cases[] = {
        {"Rock", false, "Rock", "", ""},
        {"Rock/Pop/Rock", false, "Rock", "", "Pop/Rock"},
        {"Soul/Rock/Pop", true, "Rock", "Blues", "Blues/Pop/Soul"},
        {"Soul/Pop", true, "Rock", "Blues", "Pop/Soul"},
        {"A/Old/B", true, "Old", "", "/A/B"},
    };
    for (const Case& c : cases) {
        db.setCategories({"Rock", "Old"});
        rules = logging = QString::fromUtf8(c.before);
        if (c.rename) {
            db.renameCategory(db.shoeboxGetCategoryRecord(QString::fromUtf8(c.oldName)),
                              QString::fromUtf8(c.newName));
        } else {
            db.removeCategory(QString::fromUtf8(c.oldName));
        }
        EXPECT_EQ(rules, QString::fromUtf8(c.after)) << c.before;
        EXPECT_EQ(logging, QString::fromUtf8(c.after)) << c.before;
    }
}

// A rename reaches the schedule's rows that name the category in any letter case.
TEST_F(CategoryListTest, RenameReachesTheScheduleRowsInAnyLetterCase) {
    db.setCategories({"Rock", "Pop"});
    scheduler.schedule = {QStringLiteral("rock"), QStringLiteral("Pop"), QStringLiteral("ROCK")};
    db.renameCategory(db.shoeboxGetCategoryRecord(QStringLiteral("Rock")), QStringLiteral("Blues"));
    EXPECT_EQ(scheduler.schedule, QStringList({"Blues", "Pop", "Blues"}));
}

TEST_F(CategoryListTest, RemoveEmptyCategoriesMatchesWholeNames) {
    db.setCategories({"Rock", "Pop", "Jazz"});
    // Rock occurs here only inside longer names, so it counts as empty, while pop in the next
    // record keeps Pop despite the letter case.
    db.add(QStringLiteral("A"), QStringLiteral("Hard Rock/Rock and Roll"));
    db.add(QStringLiteral("B"), QStringLiteral("Soul/pop"));
    db.removeEmptyCategories(true);
    EXPECT_TRUE(reportText.isEmpty());
    ASSERT_EQ(db.catListCount(), 2);
    EXPECT_EQ(db.catList(2), QStringLiteral("Pop"));
    db.setCategories({"X"});
    // With false the removal is reported; the call with true left the text empty though it removed
    // two categories.
    db.removeEmptyCategories(false);
    EXPECT_EQ(reportText, QStringLiteral("The following empty categories were removed:\r\rX\r"));
}

}  // namespace
