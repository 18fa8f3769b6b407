// The category palette: counts and lengths per category from a small library (tracks in two
// categories, names differing in case, categories no track carries, names off the list), and
// when a refresh rebuilds it and saves the library first.
#include <gtest/gtest.h>

#include "library/RotationTestSupport.h"
#include "library/schedule/ScheduleCategories.h"

namespace {

TEST(ScheduleCategoriesTest, CountsAndLengths) {
    RotationTestDb db;
    db.setCategories({"Pop", "Rock", "Jazz"});
    const auto add = [&](const char* cats, const char* segue) {
        db.segueTime(db.add(QStringLiteral("A"), QString::fromUtf8(cats)), 0,
                     QString::fromUtf8(segue));
    };
    add("Pop", "03:00.00");
    add("pop/Rock", "04:00.00");
    add("Rock", "02:30.00");
    add("Unlisted", "01:00.00");
    add("", "01:00.00");
    const std::vector<ScheduleCategoryEntry> entries = ScheduleCategories::count(db);
    ASSERT_EQ(entries.size(), 3u);  // entry 1 of the list never shows
    EXPECT_EQ(entries[0].name, "Pop");
    EXPECT_EQ(entries[0].count, 2);
    EXPECT_DOUBLE_EQ(entries[0].seconds, 420);
    EXPECT_EQ(entries[1].name, "Rock");
    EXPECT_EQ(entries[1].count, 2);
    EXPECT_DOUBLE_EQ(entries[1].seconds, 390);
    EXPECT_EQ(entries[2].name, "Jazz");
    EXPECT_EQ(entries[2].count, 0);
    EXPECT_DOUBLE_EQ(entries[2].seconds, 0);

    const ScheduleCategoryTable table = ScheduleCategories::table(entries);
    EXPECT_EQ(table.value("pop").count, 2);
    EXPECT_FALSE(table.contains("unlisted"));

    RotationTestDb none;
    none.setCategories({});
    EXPECT_TRUE(ScheduleCategories::count(none).empty());
}

TEST(ScheduleCategoriesTest, RebuildOnlyAfterChangesAndSaveEveryFifth) {
    using Step = ScheduleCategoryRebuild::Step;
    ScheduleCategoryRebuild gate;
    EXPECT_EQ(gate.next(false), Step::Rebuild);  // the first always builds
    EXPECT_EQ(gate.next(false), Step::Keep);
    EXPECT_EQ(gate.next(true), Step::Rebuild);          // 2
    EXPECT_EQ(gate.next(true), Step::Rebuild);          // 3
    EXPECT_EQ(gate.next(true), Step::Rebuild);          // 4
    EXPECT_EQ(gate.next(true), Step::SaveThenRebuild);  // 5
    EXPECT_EQ(gate.next(false), Step::Keep);
    for (int i = 6; i < 10; ++i) EXPECT_EQ(gate.next(true), Step::Rebuild);
    EXPECT_EQ(gate.next(true), Step::SaveThenRebuild);  // 10
}

}  // namespace
