// The time caption of a track list: the total as a period or a clock, the start time of a
// playlist row with its period, and that a kept start time is dropped when the rows ahead
// of the row change or the end lies on another date.
#include <gtest/gtest.h>

#include "FakeRecords.h"
#include "controls/ZuListModel.h"
#include "core/encodedecode_time.h"

namespace {

using Index = ZuListModel::Index;

struct CaptionCase {
    bool playlist;
    double total;
    const char* expected;
};

class ZuListTotalCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ZuListTotalCaptionTest, TotalPart) {
    const CaptionCase& c = GetParam();
    FakeRecords records;
    ZuListModel list;
    list.library = &records;
    list.isPlaylist = c.playlist;
    list.lengthInSeconds = c.total;
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
    EXPECT_EQ(list.timeCaption(-1, false, now), QString::fromUtf8(c.expected)) << c.total;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZuListTotalCaptionTest,
    ::testing::Values(CaptionCase{false, 45, ""}, CaptionCase{false, 2700, ", 45 minutes"},
                      CaptionCase{false, 3600, ", 1 hour"}, CaptionCase{true, 600, ", 10 minutes"},
                      CaptionCase{true, 900, ", 15 minutes"}, CaptionCase{true, 901, ", 15:01"},
                      CaptionCase{true, 3723, ", 1:02:03"}, CaptionCase{true, 21600, ", 6 hours"}));

class ZuListStartCaptionTest : public ::testing::Test {
  protected:
    ZuListStartCaptionTest() {
        list.library = &records;
        list.isPlaylist = true;
        for (Index r = 1; r <= 10; ++r) {
            records.fields[r].length = 400;
            list.addRow(r, false);
        }
    }
    QString startPart(int position, const QDateTime& now, bool force = false) {
        return list.timeCaption(position, force, now).section(QStringLiteral(" \u2022 "), 1);
    }
    FakeRecords records{100};
    ZuListModel list;
    const QDateTime noon{QDate(2026, 3, 10), QTime(12, 0)};
};

TEST_F(ZuListStartCaptionTest, StartsAfterTheRowsAhead) {
    // Row 3 starts after two 400 s tracks: 12:13:20, in 13m 20s.
    const QString part = startPart(3, noon);
    EXPECT_TRUE(part.endsWith(QStringLiteral(" in 13m 20s"))) << part.toStdString();
    EXPECT_TRUE(part.contains(QStringLiteral("12:13:20"))) << part.toStdString();
    EXPECT_EQ(startPart(1, noon), QString());  // nothing ahead, nothing playing
}

TEST_F(ZuListStartCaptionTest, AKeptStartTimeFollowsEditsAheadOfTheRow) {
    EXPECT_TRUE(startPart(3, noon).endsWith(QStringLiteral("13m 20s")));
    records.fields[50].length = 100;
    list.setCuedRecord(1, 50);  // the first row ahead is now 100 s
    EXPECT_TRUE(startPart(3, noon).endsWith(QStringLiteral("8m 20s")));
}

TEST_F(ZuListStartCaptionTest, AStartAMonthAheadShowsItsDate) {
    // Nine rows of 344 hours: row 10 starts 31 days on, on the same day of the month.
    for (Index r = 1; r <= 10; ++r) records.fields[r].length = 31 * 86400 / 9.0;
    list.lengthInSeconds = 5000;
    const QString part = startPart(10, noon);
    const QDate end = noon.date().addDays(31);
    ASSERT_EQ(end.day(), noon.date().day());
    EXPECT_TRUE(part.startsWith(QLocale().toString(end, QLocale::ShortFormat)))
        << part.toStdString();
}

}  // namespace
