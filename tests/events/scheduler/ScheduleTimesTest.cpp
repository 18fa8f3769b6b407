// The schedule's derived cells: row times, the total in its three forms, rotation times with
// categories listed more than once, missing and empty categories, and rows left as they were.
#include <gtest/gtest.h>

#include "library/schedule/ScheduleTimes.h"

namespace {

const QString kDays = QStringLiteral("Days");

ScheduleCategoryTable categoriesOf(
    std::initializer_list<std::pair<const char*, ScheduleCategoryTotal>> list) {
    ScheduleCategoryTable t;
    for (const auto& [name, total] : list) t.insert(QString::fromUtf8(name).toCaseFolded(), total);
    return t;
}

// Entries "Song<N> / ..." are library tracks of N seconds; any other text names none.
std::optional<double> songLength(const QString& text) {
    if (!text.startsWith(QLatin1String("Song"))) return std::nullopt;
    return text.mid(4).section(u' ', 0, 0).toDouble();
}

TEST(ScheduleTimesTest, TwoCategoriesOnce) {
    ScheduleRows rows = {ScheduleRow::category("Hits", "0:00"),
                         ScheduleRow::category("gold", "0:00")};
    const ScheduleCategoryTable cats = categoriesOf({{"Hits", {10, 1800}}, {"Gold", {5, 1200}}});
    const ScheduleTotal total = ScheduleTimes::refresh(rows, cats, songLength, kDays);
    EXPECT_EQ(rows[0].number, "1");
    EXPECT_EQ(rows[1].number, "2");
    EXPECT_EQ(rows[0].time, "03:00");
    EXPECT_EQ(rows[1].time, "04:00");  // a name differing in case is the same category
    EXPECT_DOUBLE_EQ(total.seconds, 420);
    EXPECT_FALSE(total.foundTrack);
    EXPECT_EQ(ScheduleTimes::totalText(total, kDays), "0:07");
    EXPECT_EQ(rows[0].rotation, "1:10");
    EXPECT_EQ(rows[1].rotation, "0:35");
}

TEST(ScheduleTimesTest, RepeatedCategoryMissingCategoryAndOtherRows) {
    ScheduleRows rows = {
        ScheduleRow::category("Hits", "0:00"),        ScheduleRow::track("Song200 / Band", "line"),
        ScheduleRow::category("Hits", "0:00"),        ScheduleRow::category("Gone", "0:00"),
        ScheduleRow::category("Empty", "0:00"),       ScheduleRow::literal(":BREAK"),
        ScheduleRow::track("Unknown / Band", "line"),
    };
    rows[3].time = "07:00";  // from an earlier refresh
    const ScheduleCategoryTable cats = categoriesOf({{"Hits", {10, 1800}}, {"Empty", {0, 0}}});
    const ScheduleTotal total = ScheduleTimes::refresh(rows, cats, songLength, kDays);
    EXPECT_DOUBLE_EQ(total.seconds, 180 + 200 + 180);
    EXPECT_TRUE(total.foundTrack);
    EXPECT_EQ(ScheduleTimes::totalText(total, kDays), "0:09:20");
    // Listed twice: half the rotation, the same on both rows (10 x 9.33 / 2 = 46 minutes).
    EXPECT_EQ(rows[0].rotation, "0:46");
    EXPECT_EQ(rows[2].rotation, "0:46");
    EXPECT_EQ(rows[1].time, "03:20");
    EXPECT_EQ(rows[1].rotation, "n/a");
    EXPECT_EQ(rows[3].rotation, "\u274C");
    EXPECT_EQ(rows[3].time, "07:00");     // kept, adds nothing
    EXPECT_EQ(rows[4].rotation, "0:00");  // an empty category: no time, a rotation of 0
    EXPECT_TRUE(rows[4].time.isEmpty());
    EXPECT_TRUE(rows[5].time.isEmpty());
    EXPECT_TRUE(rows[6].time.isEmpty());
    EXPECT_EQ(rows[6].number, "7");

    // With no categories at all every category row shows the mark.
    ScheduleTimes::refresh(rows, {}, songLength, kDays);
    EXPECT_EQ(rows[0].rotation, "\u274C");
}

TEST(ScheduleTimesTest, TotalForms) {
    struct Case {
        double seconds;
        bool foundTrack;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "0:00"},
        {3723.9, true, "1:02:03"},
        {7570, false, "2:06"},  // 126.2 minutes rounded
        {7590, false, "2:07"},  // 126.5 minutes round up
        {50 * 3600, true, "2.1 Days"},
        {50 * 3600, false, "2.1 Days"},
        {24 * 3600, true, "1.0 Days"},
        {26 * 3600 - 1, true, "1.0 Days"},  // hours are truncated before dividing
        {23 * 3600 + 59 * 60 + 59, true, "23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ScheduleTimes::totalText({c.seconds, c.foundTrack}, kDays), c.text);
    }
    EXPECT_EQ(ScheduleTimes::rotationText(150, kDays), "2:30");
    EXPECT_EQ(ScheduleTimes::rotationText(200 * 60, kDays), "8.3 Days");
    EXPECT_EQ(ScheduleTimes::rowTimeText(225.7), "03:45");
    EXPECT_EQ(ScheduleTimes::rowTimeText(3725), "62:05");
}

TEST(ScheduleTimesTest, LongScheduleTicksThePlaybackLoop) {
    ScheduleRows rows(1001, ScheduleRow::literal(":BREAK"));
    int ticks = 0;
    ScheduleTimes::refresh(rows, {}, songLength, kDays, [&] { ++ticks; });
    // numbering at rows 0, 500, 1000; times and rotations at every 200th row
    EXPECT_EQ(ticks, 3 + 6 + 6);
    EXPECT_EQ(rows.back().number, "1001");
}

}  // namespace
