// The daily log reader: lines as the play log writes them read back field for field, the
// lenient time forms, undated lines, the day-start continuation into the next day's file,
// the range reader's choice of files and the range presets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/TR.h"
#include "logging/logwindow/LogFiles.h"
#include "logging/logwindow/LogRangePresets.h"
#include "logging/logwindow/LogRow.h"
#include "logging/logwindow/LogSelection.h"
#include "logging/playlog/PlayLogLine.h"

namespace {

using namespace logwindow;

QStringList readerTrackValues(const QString& title) {
    return {title,
            QStringLiteral("Artist"),
            QStringLiteral("Album"),
            QStringLiteral("1999"),
            QStringLiteral("Rock/Pop"),
            QStringLiteral("a note"),
            QStringLiteral("3:45"),
            QStringLiteral("7"),
            QStringLiteral("Rel"),
            QStringLiteral("Comp"),
            QStringLiteral("Lyr"),
            QStringLiteral("Pub"),
            QStringLiteral("ISRC1"),
            QStringLiteral("/music/a.mp3"),
            QStringLiteral("UID-1"),
            QStringLiteral("120")};
}

// A Logs folder of test files, each line written by the play log's own line builders.
class ReaderLogsFolder {
  public:
    ReaderLogsFolder() { QDir(dir_.path()).mkpath(QStringLiteral("Archived Logs")); }
    QString path() const { return dir_.path(); }
    QString write(const QString& name, const QStringList& lines) {
        const QString file = QDir(dir_.path()).filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        for (const QString& line : lines) out.write((line + u'\n').toUtf8());
        return file;
    }
    static QString track(const QDateTime& at, const QString& title) {
        return playlog::trackLine(at, readerTrackValues(title));
    }

  private:
    QTemporaryDir dir_;
};

QDateTime at(int y, int m, int d, int h, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

QStringList titles(const std::vector<LogRow>& rows) {
    QStringList out;
    for (const LogRow& row : rows) out << row.cell(ColTitle);
    return out;
}

TEST(LogReaderTest, TrackAndTextLinesReadBackAsTheWriterBuiltThem) {
    QStringList values = readerTrackValues(QStringLiteral("Tab\there"));
    const LogRow track = rowFromLine(playlog::trackLine(at(2024, 3, 10, 14, 5, 9), values));
    ASSERT_TRUE(track.dated);
    EXPECT_EQ(track.moment(), at(2024, 3, 10, 14, 5, 9));
    ASSERT_EQ(track.cells().size(), 18);
    values[0] = QStringLiteral("Tab here");  // the writer turns a TAB into a space
    EXPECT_EQ(track.cells().mid(2), values);
    EXPECT_FALSE(track.isEvent());

    const LogRow text =
        rowFromLine(playlog::textLine(at(2024, 3, 10, 6), QStringLiteral("Opened\nPlaylist")));
    EXPECT_TRUE(text.isEvent());
    EXPECT_EQ(text.cell(ColTitle), QStringLiteral("> Opened Playlist"));
    EXPECT_EQ(text.cells().size(), 3);
}

TEST(LogReaderTest, TimeFormsAndDatesOfALine) {
    struct Case {
        const char* date;
        const char* time;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"2024-03-15", "12:30:15 AM", at(2024, 3, 15, 0, 30, 15)},
        {"2024-03-15", "12:30:15 PM", at(2024, 3, 15, 12, 30, 15)},
        {"2024-03-15", "1:05:09 pm", at(2024, 3, 15, 13, 5, 9)},
        {"2024-03-15", "23:10:00", at(2024, 3, 15, 23, 10, 0)},
        {"2024-03-15", "7", at(2024, 3, 15, 7, 0, 0)},
        {"20240315", "08:01:02.5", at(2024, 3, 15, 8, 1, 2)},
        {"not a date", "10:00:00", std::nullopt},
        {"", "10:00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        EXPECT_EQ(lineMoment(QString::fromUtf8(c.date), QString::fromUtf8(c.time)), c.expected);
    }
}

TEST(LogReaderTest, UndatedLinesAndNativeLengths) {
    EXPECT_FALSE(rowFromLine(QString()).dated);
    EXPECT_FALSE(rowFromLine(QStringLiteral("no tab at all")).dated);
    EXPECT_FALSE(rowFromLine(QStringLiteral("garbage\t10:00:00\t> x")).dated);

    QStringList values = readerTrackValues(QStringLiteral("Stream"));
    values[6] = QStringLiteral("native");
    const LogRow row = rowFromLine(playlog::trackLine(at(2024, 3, 15, 9), values));
    EXPECT_EQ(displayCell(row, ColLength), TR::TRNative());

    QStringList fields = row.cells();
    EXPECT_EQ(FormatLogDataAndReturnDate(fields), at(2024, 3, 15, 9));
    EXPECT_EQ(fields[ColLength], TR::TRNative());
    QStringList one{QStringLiteral("x")};
    EXPECT_EQ(FormatLogDataAndReturnDate(one), std::nullopt);
    EXPECT_EQ(one, QStringList{QStringLiteral("x")});
}

TEST(LogReaderTest, DayStartAppendsTheEarlyLinesOfTheNextDay) {
    struct Case {
        QDate day;
        int dayStart;
        QStringList expected;
    } cases[] = {
        {QDate(2024, 3, 10), 0, {"late 9th", "early", "day"}},
        {QDate(2024, 3, 10), 6, {"late 9th", "day", "next early"}},
        {QDate(2024, 3, 31), 6, {"day", "next early"}},   // month end
        {QDate(2024, 12, 31), 6, {"day", "next early"}},  // year end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.dayStart));
        ReaderLogsFolder logs;
        const QDateTime d0(c.day, QTime(0, 0));
        QStringList lines;
        if (c.day.day() == 10)  // written after midnight, dated the day before
            lines << ReaderLogsFolder::track(d0.addSecs(-1), QStringLiteral("late 9th"));
        if (c.day.day() == 10)
            lines << ReaderLogsFolder::track(d0.addSecs(3600), QStringLiteral("early"));
        lines << ReaderLogsFolder::track(d0.addSecs(10 * 3600), QStringLiteral("day"));
        const QString file = logs.write(playlog::dayFileName(c.day), lines);
        const QDateTime d1 = d0.addDays(1);
        logs.write(playlog::dayFileName(c.day.addDays(1)),
                   {ReaderLogsFolder::track(d1.addSecs(3600), QStringLiteral("next early")),
                    ReaderLogsFolder::track(d1.addSecs(7 * 3600), QStringLiteral("next day"))});
        std::vector<LogRow> rows;
        QString error;
        ASSERT_TRUE(readDayLog(file, c.dayStart, rows, error));
        EXPECT_EQ(titles(rows), c.expected);
    }
}

TEST(LogReaderTest, AMissingFileIsAnErrorAndTodaysLogHasNoContinuation) {
    ReaderLogsFolder logs;
    std::vector<LogRow> rows;
    QString error;
    EXPECT_FALSE(readDayLog(logs.path() + QStringLiteral("/Log 2024-01-01"), 0, rows, error));
    EXPECT_FALSE(error.isEmpty());
    const QString file =
        logs.write(QStringLiteral("Log 2024-01-01"),
                   {ReaderLogsFolder::track(at(2024, 1, 1, 8), QStringLiteral("a"))});
    EXPECT_TRUE(readDayLog(file, 6, rows, error));
    EXPECT_EQ(titles(rows), QStringList{QStringLiteral("a")});
}

TEST(LogReaderTest, RangesTakeOneFilePerDayInOrderAndOnlyDatedLinesInside) {
    ReaderLogsFolder logs;
    const auto one = [&](const QString& name, const QDateTime& when, const QString& title) {
        logs.write(name, {ReaderLogsFolder::track(when, title)});
    };
    one(QStringLiteral("Log 2024-03-07"), at(2024, 3, 7, 14, 30), QStringLiteral("7th current"));
    one(QStringLiteral("Log 03-07-2024"), at(2024, 3, 7, 15), QStringLiteral("7th older"));
    one(QStringLiteral("Archived Logs/Log 2024-03-07"), at(2024, 3, 7, 16),
        QStringLiteral("7th archive"));
    one(QStringLiteral("Log 03-08-2024"), at(2024, 3, 8, 9), QStringLiteral("8th older"));
    one(QStringLiteral("Archived Logs/Log 2024-03-09"), at(2024, 3, 9, 9),
        QStringLiteral("9th archive"));
    logs.write(QStringLiteral("Log 2024-03-10"),
               {ReaderLogsFolder::track(at(2024, 3, 9, 23, 59, 59), QStringLiteral("9th late")),
                ReaderLogsFolder::track(at(2024, 3, 10, 0, 0, 1), QStringLiteral("10th")),
                QStringLiteral("garbage\t00:00:01\tundated")});

    struct Case {
        QDateTime start, end;
        QStringList expected;
    } cases[] = {
        {at(2024, 3, 7, 0),
         at(2024, 3, 9, 23, 59, 59),
         {"7th current", "8th older", "9th archive", "9th late"}},
        {at(2024, 3, 7, 14), at(2024, 3, 7, 14, 59, 59), {"7th current"}},
        {at(2024, 3, 7, 15), at(2024, 3, 7, 16), {}},
        {at(2024, 3, 9, 0), at(2024, 3, 7, 0), {}},  // start after end
        {at(2024, 4, 1, 0), at(2024, 4, 30, 23, 59, 59), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        std::vector<LogRow> rows;
        QString error;
        ASSERT_TRUE(readRange(logs.path(), c.start, c.end, rows, error));
        EXPECT_EQ(titles(rows), c.expected);
    }
}

TEST(LogReaderTest, LogNamesGiveTheirDay) {
    EXPECT_EQ(dayOfLogName(QStringLiteral("Log 2024-03-07")), QDate(2024, 3, 7));
    EXPECT_EQ(dayOfLogName(QStringLiteral("Log 03-07-2024")), QDate(2024, 3, 7));
    EXPECT_EQ(dayOfLogName(QStringLiteral("Log 2024-02-30")), std::nullopt);
    EXPECT_EQ(dayOfLogName(QStringLiteral("Logs 2024-03-07")), std::nullopt);
}

TEST(LogRangePresetsTest, PresetsOnFixedDays) {
    struct Case {
        RangePreset preset;
        QDate today, first, last;
    } cases[] = {
        {RangePreset::CustomRange, QDate(2024, 3, 1), QDate(2024, 2, 28), QDate(2024, 3, 1)},
        {RangePreset::LastWeek, QDate(2024, 3, 10), QDate(2024, 3, 3),
         QDate(2024, 3, 9)},  // Sunday
        {RangePreset::LastWeek, QDate(2024, 3, 16), QDate(2024, 3, 3),
         QDate(2024, 3, 9)},  // Saturday
        {RangePreset::LastWeek, QDate(2024, 3, 3), QDate(2024, 2, 25), QDate(2024, 3, 2)},
        {RangePreset::LastMonth, QDate(2024, 1, 15), QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {RangePreset::LastMonth, QDate(2024, 3, 31), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {RangePreset::LastQuarter, QDate(2024, 5, 20), QDate(2024, 1, 1), QDate(2024, 3, 31)},
        {RangePreset::LastQuarter, QDate(2024, 2, 10), QDate(2023, 10, 1), QDate(2023, 12, 31)},
        {RangePreset::LastYear, QDate(2024, 2, 29), QDate(2023, 1, 1), QDate(2023, 12, 31)},
        {RangePreset::Last7Days, QDate(2024, 3, 3), QDate(2024, 2, 26), QDate(2024, 3, 3)},
        {RangePreset::Last30Days, QDate(2024, 3, 30), QDate(2024, 3, 1), QDate(2024, 3, 30)},
        {RangePreset::Last365Days, QDate(2024, 12, 31), QDate(2024, 1, 2), QDate(2024, 12, 31)},
        {RangePreset::YearToDate, QDate(2024, 1, 1), QDate(2024, 1, 1), QDate(2024, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rangePresetNames()[static_cast<int>(c.preset)].toStdString() + " " +
                     c.today.toString(Qt::ISODate).toStdString());
        const DateRange range = presetRange(static_cast<int>(c.preset), c.today);
        EXPECT_EQ(range.start, QDateTime(c.first, QTime(0, 0, 0)));
        EXPECT_EQ(range.end, QDateTime(c.last, QTime(23, 59, 59)));
    }
    EXPECT_EQ(presetRange(42, QDate(2024, 3, 1)).start.date(), QDate(2024, 3, 1));
    EXPECT_EQ(withLastSecond(at(2024, 3, 1, 16, 0, 0)), at(2024, 3, 1, 16, 0, 59));
}

}  // namespace

namespace {

TEST(LogSelectionTest, ThePopupListsTheNewestLogsByTheDateInTheirNames) {
    ReaderLogsFolder logs;
    for (int d = 1; d <= 20; ++d) logs.write(playlog::dayFileName(QDate(2024, 3, d)), {});
    logs.write(QStringLiteral("Log 02-28-2024"), {});  // the older name form
    logs.write(QStringLiteral("Archived Logs/Log 2024-03-30"), {});
    logs.write(QStringLiteral("Log notes.txt"), {});
    const auto items = newestLogs(logs.path());
    ASSERT_EQ(items.size(), 15u);
    EXPECT_EQ(items.front().fileName, QStringLiteral("Log 2024-03-20"));
    EXPECT_EQ(items.back().fileName, QStringLiteral("Log 2024-03-06"));
    EXPECT_EQ(newestLogs(logs.path(), 30).back().fileName, QStringLiteral("Log 02-28-2024"));
}

TEST(LogSelectionTest, TheRecentViewKeepsThe49NewestAndReadsYesterdayBeforeFour) {
    ReaderLogsFolder logs;
    QStringList today, yesterday;
    for (int i = 0; i < 120; ++i)
        today << ReaderLogsFolder::track(at(2024, 3, 10, 0, 0, i), QStringLiteral("t%1").arg(i));
    for (int i = 0; i < 5; ++i)
        yesterday << ReaderLogsFolder::track(at(2024, 3, 9, 23, 0, i),
                                             QStringLiteral("y%1").arg(i));
    logs.write(QStringLiteral("Log 2024-03-10"), today);
    logs.write(QStringLiteral("Log 2024-03-09"), yesterday);

    const auto morning = recentRows(logs.path(), at(2024, 3, 10, 10));
    ASSERT_EQ(morning.size(), 49u);
    EXPECT_EQ(morning.front().cell(ColTitle), QStringLiteral("t119"));
    EXPECT_EQ(morning.back().cell(ColTitle), QStringLiteral("t71"));

    logs.write(QStringLiteral("Log 2024-03-10"), today.mid(0, 3));
    const auto night = recentRows(logs.path(), at(2024, 3, 10, 3, 59, 59));
    EXPECT_EQ(titles(night), (QStringList{"t2", "t1", "t0", "y4", "y3", "y2", "y1", "y0"}));
    EXPECT_EQ(recentRows(logs.path(), at(2024, 3, 10, 4)).size(), 3u);
}

}  // namespace
