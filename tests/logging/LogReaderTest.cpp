// The daily log reader: lines as the play log writes them read back field for field, the
// lenient time forms, undated lines, the day-start continuation into the next day's file,
// the range reader's choice of files and the range presets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>

#include "core/TR.h"
#include "logging/logwindow/LogFiles.h"
#include "logging/logwindow/LogRangePresets.h"
#include "logging/logwindow/LogRow.h"
#include "logging/logwindow/LogSelection.h"
#include "logging/playlog/PlayLogLine.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "support/SetClock.h"

namespace {

using namespace logwindow;

// The sixteen values that follow Date and Time in a track line, in column order, so the value at
// index i comes back as cell i + 2. Index 6, the length, is read back as cell 8, which is why a
// test can swap in another length there.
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
    // write() does not create folders, and a file cannot be opened inside a missing one, so the
    // archive folder has to exist before a name such as "Archived Logs/Log 2024-03-07" is written.
    ReaderLogsFolder() { QDir(dir_.path()).mkpath(QStringLiteral("Archived Logs")); }
    QString path() const { return dir_.path(); }
    // Opening with WriteOnly empties an existing file, so writing the same name again replaces the
    // earlier log. The QFile closes as it goes out of scope, which puts the bytes on disk before
    // the caller gets the path back.
    QString write(const QString& name, const QStringList& lines) {
        const QString file = QDir(dir_.path()).filePath(name);
        QFile out(file);
        // An EXPECT and not an ASSERT, because a gtest ASSERT returns without a value and this
        // function has to return the path.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The last line gets its line feed too, and an empty list leaves a file of zero bytes.
        for (const QString& line : lines) out.write((line + u'\n').toUtf8());
        return file;
    }
    static QString track(const QDateTime& at, const QString& title) {
        return playlog::trackLine(at, readerTrackValues(title));
    }

  private:
    // Removes the folder and its contents when the object goes, so a path taken from here must not
    // outlive the ReaderLogsFolder.
    QTemporaryDir dir_;
};

// A moment in the process's local time, the same footing on which a log line's Date and Time
// fields are read.
QDateTime at(int y, int m, int d, int h, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

// Reduces rows to their titles in row order, so that one comparison checks which lines were read,
// how many there are and their order.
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
    // Date and Time plus the sixteen values. The nineteenth column, Color, is not written by the
    // track line builder for these values.
    ASSERT_EQ(track.cells().size(), 18);
    values[0] = QStringLiteral("Tab here");  // the writer turns a TAB into a space
    // Skips Date and Time, which the moment check has covered already. A TAB left inside the title
    // would have split it and moved each later cell by one place.
    EXPECT_EQ(track.cells().mid(2), values);
    EXPECT_FALSE(track.isEvent());

    // The line feed in the text must become a space, or the entry would be two lines in the file.
    // The "> " put in front of the text is what this row shows in the title column, and the row
    // has just Date, Time and that text.
    const LogRow text =
        rowFromLine(playlog::textLine(at(2024, 3, 10, 6), QStringLiteral("Opened\nPlaylist")));
    EXPECT_TRUE(text.isEvent());
    EXPECT_EQ(text.cell(ColTitle), QStringLiteral("> Opened Playlist"));
    EXPECT_EQ(text.cells().size(), 3);
}

// Twelve o'clock is the case to watch in the 12-hour forms: 12:30:15 AM is 00:30:15 and 12:30:15
// PM stays 12:30:15, while 1:05:09 pm gains twelve hours. A lone "7" means 07:00:00, and a
// fraction of a second is dropped.
TEST(LogReaderTest, TimeFormsAndDatesOfALine) {
    struct Case {
        const char* date;
        const char* time;
        // nullopt when the Date field names no day. A good Time field does not rescue such a line.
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
    SetClock clock;
    clock.at = QDateTime(QDate(2024, 3, 15), QTime(14, 30, 0));
    // The clock is declared before the seam that points to it, so the seam is taken down first and
    // does not refer to a clock that is gone.
    ScopedSeam<platform::TimeSource> installed(&clock);
    // An undated line stands at the moment of reading: its hour is the current one.
    for (const QString& line :
         {QString(), QStringLiteral("no tab at all"), QStringLiteral("garbage\t10:00:00\t> x")}) {
        // The third line has a readable time, 10:00:00, yet its hour is expected to be 14: without
        // a date the whole moment comes from the clock, and the written time is not mixed in.
        const LogRow row = rowFromLine(line);
        EXPECT_FALSE(row.dated) << line.toStdString();
        EXPECT_EQ(row.hour, 14) << line.toStdString();
        EXPECT_EQ(row.when, clock.at.toSecsSinceEpoch()) << line.toStdString();
    }
    // So a day start after midnight (6 AM here) keeps it.
    {
        ReaderLogsFolder logs;
        const QString file =
            logs.write(QStringLiteral("Log 2024-03-15"), {QStringLiteral("a note without a tab")});
        std::vector<LogRow> rows;
        QString error;
        // The row's hour is what the day start is held against. With 14 from the set clock the
        // note passes a day start of 6; an undated line given hour 0 would be lost from the day.
        ASSERT_TRUE(readLogFile(file, 6, -1, rows, error));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].hour, 14);
    }

    QStringList values = readerTrackValues(QStringLiteral("Stream"));
    // The length column may hold the word "native" in place of a duration. The file keeps that
    // word, and the translated text appears only when the row is prepared for display.
    values[6] = QStringLiteral("native");
    const LogRow row = rowFromLine(playlog::trackLine(at(2024, 3, 15, 9), values));
    EXPECT_EQ(displayCell(row, ColLength), TR::TRNative());

    QStringList fields = row.cells();
    // The call works on the list in place: it returns the line's moment and also swaps the stored
    // length for its display text, so the caller's fields are changed afterwards.
    EXPECT_EQ(FormatLogDataAndReturnDate(fields), at(2024, 3, 15, 9));
    EXPECT_EQ(fields[ColLength], TR::TRNative());
    QStringList one{QStringLiteral("x")};
    // A list too short to hold a date and a time gives no moment and is left as it was.
    EXPECT_EQ(FormatLogDataAndReturnDate(one), std::nullopt);
    EXPECT_EQ(one, QStringList{QStringLiteral("x")});
}

// With a day start of 6, the 01:00 line of the day's own file belongs to the day before and drops
// out, while the 01:00 line of the next file is added at the end. The next file's 07:00 line is
// past the day start and stays out. With a day start of 0 the next file adds nothing.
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
        // Midnight of the day under test. The lines are placed by offsets from it, so the same
        // code builds the month-end and year-end cases.
        const QDateTime d0(c.day, QTime(0, 0));
        QStringList lines;
        // One second before midnight gives 23:59:59 of the 9th, inside the file of the 10th. Its
        // hour, 23, is past a day start of 6, so it is kept under both settings although its date
        // is another day's.
        if (c.day.day() == 10)  // written after midnight, dated the day before
            lines << ReaderLogsFolder::track(d0.addSecs(-1), QStringLiteral("late 9th"));
        if (c.day.day() == 10)
            lines << ReaderLogsFolder::track(d0.addSecs(3600), QStringLiteral("early"));
        lines << ReaderLogsFolder::track(d0.addSecs(10 * 3600), QStringLiteral("day"));
        const QString file = logs.write(playlog::dayFileName(c.day), lines);
        const QDateTime d1 = d0.addDays(1);
        // The next file's name comes from date arithmetic, so 31 March must lead to 1 April and 31
        // December 2024 to 1 January 2025.
        logs.write(playlog::dayFileName(c.day.addDays(1)),
                   {ReaderLogsFolder::track(d1.addSecs(3600), QStringLiteral("next early")),
                    ReaderLogsFolder::track(d1.addSecs(7 * 3600), QStringLiteral("next day"))});
        std::vector<LogRow> rows;
        QString error;
        ASSERT_TRUE(readDayLog(file, c.dayStart, rows, error));
        EXPECT_EQ(titles(rows), c.expected);
    }
}

// A file that does not open is said with the system's error number.
TEST(LogReaderTest, AMissingFileIsAnErrorAndTodaysLogHasNoContinuation) {
    ReaderLogsFolder logs;
    std::vector<LogRow> rows;
    QString error;
    // Error 2 is the system's "no such file". The message carries the bare file name and not the
    // folder path.
    EXPECT_FALSE(readDayLog(logs.path() + QStringLiteral("/Log 2024-01-01"), 0, rows, error));
    EXPECT_EQ(error, QStringLiteral(
                         "There was an error reading file \u201CLog 2024-01-01\u201D. (error 2)"));
    // File permissions do not stop the root user from reading, so the refusal could not be
    // provoked there and the step is passed over.
    if (::geteuid() != 0) {  // root reads a file of any mode
        const QString locked = logs.write(QStringLiteral("Log 2024-01-02"), {});
        // Leaves the owner write permission alone, so the file exists but opening it for reading
        // is refused, which the system numbers 13.
        ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
        EXPECT_FALSE(readDayLog(locked, 0, rows, error));
        EXPECT_EQ(error, QStringLiteral("There was an error reading file \u201CLog "
                                        "2024-01-02\u201D. (error 13)"));
    }
    const QString file =
        logs.write(QStringLiteral("Log 2024-01-01"),
                   {ReaderLogsFolder::track(at(2024, 1, 1, 8), QStringLiteral("a"))});
    // With a day start of 6 the reader would look for the log of 2 January. That file is absent
    // when running as root and otherwise is the locked one from above; in both cases the day's own
    // lines are returned as a success.
    EXPECT_TRUE(readDayLog(file, 6, rows, error));
    EXPECT_EQ(titles(rows), QStringList{QStringLiteral("a")});
}

// Several files can stand for one day. The log in the main folder under the year-first name wins,
// then the month-first name, then the archive. Reading more than one would show a day twice.
TEST(LogReaderTest, RangesTakeOneFilePerDayInOrderAndOnlyDatedLinesInside) {
    ReaderLogsFolder logs;
    const auto one = [&](const QString& name, const QDateTime& when, const QString& title) {
        logs.write(name, {ReaderLogsFolder::track(when, title)});
    };
    // The three files for 7 March hold different hours and titles, so a row shows which file it
    // came from.
    one(QStringLiteral("Log 2024-03-07"), at(2024, 3, 7, 14, 30), QStringLiteral("7th current"));
    one(QStringLiteral("Log 03-07-2024"), at(2024, 3, 7, 15), QStringLiteral("7th older"));
    one(QStringLiteral("Archived Logs/Log 2024-03-07"), at(2024, 3, 7, 16),
        QStringLiteral("7th archive"));
    one(QStringLiteral("Log 03-08-2024"), at(2024, 3, 8, 9), QStringLiteral("8th older"));
    one(QStringLiteral("Archived Logs/Log 2024-03-09"), at(2024, 3, 9, 9),
        QStringLiteral("9th archive"));
    // The first line is dated the 9th but sits in the file of the 10th. A range ending on the 9th
    // must still find it, so the reader has to look into the file after the last day and then
    // choose by each line's own date.
    logs.write(QStringLiteral("Log 2024-03-10"),
               {ReaderLogsFolder::track(at(2024, 3, 9, 23, 59, 59), QStringLiteral("9th late")),
                ReaderLogsFolder::track(at(2024, 3, 10, 0, 0, 1), QStringLiteral("10th")),
                QStringLiteral("garbage\t00:00:01\tundated")});

    // The 15:00 to 16:00 case would match the month-first and archive files of the 7th exactly, at
    // both ends. An empty result shows that neither is used as a fallback when the chosen file has
    // nothing in the range.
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
        // Having no rows is not a failure: a range with its start after its end, or a month
        // without logs, still returns true.
        ASSERT_TRUE(readRange(logs.path(), c.start, c.end, rows, error));
        EXPECT_EQ(titles(rows), c.expected);
    }
}

// One line of a log file as its bytes, and what the reader makes of it.
struct ReaderLineCase {
    // Written up to the terminating zero, so the line endings stand as given here, including a
    // last line without one.
    const char* bytes;
    std::optional<QDateTime> moment;  // nullopt: undated
    // How many fields the row keeps. Short lines are not padded to the full set of columns, and
    // long ones stop at 19.
    int fields;
    const char* title;
};

// The date must be a real day, so 30 February leaves the line undated, but a month of one digit
// passes. The time is lenient: 24:00:00 gives hour 0 of the same day and 10:0a:00 gives minute 0,
// and neither makes the line undated.
TEST(LogReaderTest, FileLinesGiveTheirFieldsAndMoments) {
    const ReaderLineCase cases[] = {
        {"2024-01-31\t23:59:59\tmonth end\n", at(2024, 1, 31, 23, 59, 59), 3, "month end"},
        {"2024-02-29\t00:00:00\tleap day\n", at(2024, 2, 29, 0, 0, 0), 3, "leap day"},
        {"2023-12-31\t23:59:59\tyear end\n", at(2023, 12, 31, 23, 59, 59), 3, "year end"},
        {"2024-01-01\t00:00:00\tnew year", at(2024, 1, 1, 0, 0, 0), 3, "new year"},  // no LF
        {"2024-02-30\t10:00:00\tno such day\n", std::nullopt, 3, "no such day"},
        {"2024-3-15\t10:00:00\tshort month\n", at(2024, 3, 15, 10, 0, 0), 3, "short month"},
        {"20240315\t8:01:02 PM\tcompact\n", at(2024, 3, 15, 20, 1, 2), 3, "compact"},
        {"2024-03-15\t24:00:00\thour 24\n", at(2024, 3, 15, 0, 0, 0), 3, "hour 24"},
        {"2024-03-15\t10:0a:00\tletter\n", at(2024, 3, 15, 10, 0, 0), 3, "letter"},
        {"2024-03-15\t10:00:00\tCRLF\r\n", at(2024, 3, 15, 10, 0, 0), 3, "CRLF"},
        {"2024-03-15\t10:00:00\r\n", at(2024, 3, 15, 10, 0, 0), 2, ""},
        {"2024-03-15\n", std::nullopt, 1, ""},
        {"2024-03-15\t10:00:00\tCaf\xC3\xA9 \xE2\x99\xAB\n", at(2024, 3, 15, 10, 0, 0), 3,
         "Caf\xC3\xA9 \xE2\x99\xAB"},
        {"2024-03-15\t10:00:00\t> many\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18"
         "\t19th\t20th\t21st\n",
         at(2024, 3, 15, 10, 0, 0), 19, "> many"},
    };
    for (const ReaderLineCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        ReaderLogsFolder logs;
        const QString file = QDir(logs.path()).filePath(QStringLiteral("Log 2024-03-15"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        // Flushes the buffered bytes. The reader opens the file by itself and would otherwise find
        // it empty.
        out.close();
        std::vector<LogRow> rows;
        QString error;
        ASSERT_TRUE(readLogFile(file, 0, -1, rows, error));
        // A line feed at the end does not start another, empty row, and a last line without one is
        // still a row.
        ASSERT_EQ(rows.size(), 1u);
        const LogRow& row = rows[0];
        EXPECT_EQ(row.dated, c.moment.has_value());
        // For an undated line the moment and the hour come from the clock at the time of reading,
        // so there is no fixed value to compare.
        if (c.moment) {
            EXPECT_EQ(row.moment(), *c.moment);
            EXPECT_EQ(row.when, c.moment->toSecsSinceEpoch());
            EXPECT_EQ(row.hour, c.moment->time().hour());
        }
        EXPECT_EQ(row.fieldCount(), c.fields);
        EXPECT_EQ(row.cell(ColTitle), QString::fromUtf8(c.title));
        // The file reader and rowFromLine must split a line alike. The single-line function gets
        // the text with its line ending taken off, as the file reader strips CR and LF itself.
        EXPECT_EQ(row.cells(),
                  rowFromLine(QString::fromUtf8(c.bytes).remove(u'\n').remove(u'\r')).cells());
    }
    // The 19th field ends at the TAB after it.
    const LogRow many = rowFromLine(QString::fromUtf8(cases[std::size(cases) - 1].bytes).trimmed());
    // The line has 22 parts: Date, Time, the text, "3" to "18", and three more. Nineteen are kept,
    // so the last column holds "18", and asking for the column after it gives an empty string, not
    // the text that was cut off.
    EXPECT_EQ(many.cell(ColColor), QStringLiteral("18"));
    EXPECT_EQ(many.cell(kLogColumns), QString());
}

TEST(LogReaderTest, EveryLineOfAFileIsARowAndRangesKeepOnlyTheDatedOnes) {
    ReaderLogsFolder logs;
    const QString file = QDir(logs.path()).filePath(QStringLiteral("Log 2024-03-15"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Four lines in one write: a dated one, an empty one, one with an unreadable date and a CRLF
    // ending, and a dated one without a line feed.
    out.write("2024-03-15\t09:00:00\ta\n\nnot a date\t09:30:00\tb\r\n2024-03-15\t10:00:00\tc");
    out.close();
    std::vector<LogRow> rows;
    QString error;
    ASSERT_TRUE(readLogFile(file, 0, -1, rows, error));
    EXPECT_EQ(titles(rows), (QStringList{"a", "", "b", "c"}));
    // Empties the list so that the next check sees just the rows of the range.
    rows.clear();
    ASSERT_TRUE(
        readRange(logs.path(), at(2024, 3, 15, 0), at(2024, 3, 15, 23, 59, 59), rows, error));
    // Reading the file gives four rows, but a range can judge only lines that carry a date, so the
    // empty line and "b" drop out.
    EXPECT_EQ(titles(rows), (QStringList{"a", "c"}));
}

// Sets the process's time zone for one test and puts the old one back.
class ReaderTimeZone {
  public:
    // qgetenv gives an empty array both for a variable that is unset and for one set to nothing,
    // so whether TZ was set is remembered separately.
    explicit ReaderTimeZone(const char* zone)
        : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // The C library keeps its zone data from the last look at TZ, so it has to be told to read
        // the variable again, here and after the old value is back.
        tzset();
    }
    ~ReaderTimeZone() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

  private:
    QByteArray old_;
    bool had_;
};

// Days when the clocks change (an hour, or half an hour at Lord Howe) and the days around
// them: each line's moment shows as the local time its Date and Time fields name. (A time
// the clocks skip names no moment, and one they repeat names two: those are passed over.)
TEST(LogReaderTest, MomentsAcrossClockChangesAreTheLocalTimesOfTheLines) {
    struct Case {
        const char* zone;
        QDate first;
        // How many daily files to write, starting at the first day.
        int days;
    } cases[] = {
        {"Europe/Berlin", QDate(2023, 3, 24), 5},   // 26 March: 02:00 becomes 03:00
        {"Europe/Berlin", QDate(2023, 10, 27), 4},  // 29 October: 03:00 becomes 02:00
        {"America/Havana", QDate(2023, 11, 3), 4},  // 5 November: 01:00 becomes 00:00
        {"Australia/Lord_Howe", QDate(2023, 9, 29), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.first.toString(Qt::ISODate).toStdString());
        // Set before the first QDateTime of the case is made, because local moments are worked out
        // with the zone in force at that time.
        const ReaderTimeZone zone(c.zone);
        ReaderLogsFolder logs;
        for (int d = 0; d < c.days; ++d) {
            const QDate day = c.first.addDays(d);
            QStringList lines;
            // Every twenty minutes gives 72 lines a day, and the 7 seconds would show up a loss of
            // seconds. The lines are put together as text, so times that the clocks skip are
            // written as well.
            for (int minute = 0; minute < 24 * 60; minute += 20)
                lines
                    << day.toString(QStringLiteral("yyyy-MM-dd")) + u'\t' +
                           QTime(minute / 60, minute % 60, 7).toString(QStringLiteral("HH:mm:ss")) +
                           QStringLiteral("\tt");
            logs.write(playlog::dayFileName(day), lines);
        }
        std::vector<LogRow> rows;
        QString error;
        ASSERT_TRUE(readRange(logs.path(), QDateTime(c.first, QTime(0, 0)),
                              QDateTime(c.first.addDays(c.days + 1), QTime(0, 0)), rows, error));
        int checked = 0;
        for (const LogRow& row : rows) {
            // The moment Qt finds for the line's own fields, used as the independent answer to
            // compare with.
            const qint64 named = QDateTime(row.day, row.time).toSecsSinceEpoch();
            const auto shows = [&](qint64 secs) {
                const QDateTime at = QDateTime::fromSecsSinceEpoch(secs);
                return at.date() == row.day && at.time() == row.time;
            };
            // Keeps a time only if one moment shows it. A repeated time shows again an hour away,
            // or half an hour at Lord Howe, and a skipped time is not shown even by its own
            // moment.
            const bool single = shows(named) && !shows(named - 3600) && !shows(named + 3600) &&
                                !shows(named - 1800) && !shows(named + 1800);
            if (!single) continue;
            ++checked;
            ASSERT_TRUE(shows(row.when)) << row.day.toString(Qt::ISODate).toStdString() << " "
                                         << row.time.toString().toStdString();
        }
        // Guards against a loop that checks nothing. The day of the change loses some lines, so
        // one day is left out of the count: five days at Berlin must give at least 4 * 72 = 288
        // checked lines.
        EXPECT_GE(checked, (c.days - 1) * 72);
    }
}

// Both name forms give the same day, year first or month first. A date that does not exist, or a
// different word before it, gives no day, so such a file is not taken for a daily log.
TEST(LogReaderTest, LogNamesGiveTheirDay) {
    EXPECT_EQ(dayOfLogName(QStringLiteral("Log 2024-03-07")), QDate(2024, 3, 7));
    EXPECT_EQ(dayOfLogName(QStringLiteral("Log 03-07-2024")), QDate(2024, 3, 7));
    EXPECT_EQ(dayOfLogName(QStringLiteral("Log 2024-02-30")), std::nullopt);
    EXPECT_EQ(dayOfLogName(QStringLiteral("Logs 2024-03-07")), std::nullopt);
}

// The "Last" week, month, quarter and year are whole past periods without today, and weeks run
// from Sunday to Saturday. The presets with a number of days count today: 7 days up to 3 March
// 2024 start on 26 February, across the leap day.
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
        // The names are looked up with the preset's own number, so the name list and the enum must
        // keep the same order.
        SCOPED_TRACE(rangePresetNames()[static_cast<int>(c.preset)].toStdString() + " " +
                     c.today.toString(Qt::ISODate).toStdString());
        const DateRange range = presetRange(static_cast<int>(c.preset), c.today);
        EXPECT_EQ(range.start, QDateTime(c.first, QTime(0, 0, 0)));
        // The end is the last second of the last day, so a range covers its closing day in full.
        EXPECT_EQ(range.end, QDateTime(c.last, QTime(23, 59, 59)));
    }
    // A number that matches no preset still gives a range, one that starts today.
    EXPECT_EQ(presetRange(42, QDate(2024, 3, 1)).start.date(), QDate(2024, 3, 1));
    // Only the seconds move, so an end typed as 16:00 takes in the lines up to 16:00:59.
    EXPECT_EQ(withLastSecond(at(2024, 3, 1, 16, 0, 0)), at(2024, 3, 1, 16, 0, 59));
}

}  // namespace

namespace {

TEST(LogSelectionTest, ThePopupListsTheNewestLogsByTheDateInTheirNames) {
    ReaderLogsFolder logs;
    // Twenty logs are more than the popup's usual 15, so the list must be cut: 20 March down to 6
    // March.
    for (int d = 1; d <= 20; ++d) logs.write(playlog::dayFileName(QDate(2024, 3, d)), {});
    logs.write(QStringLiteral("Log 02-28-2024"), {});  // the older name form
    logs.write(QStringLiteral("Archived Logs/Log 2024-03-30"), {});
    logs.write(QStringLiteral("Log notes.txt"), {});
    const auto items = newestLogs(logs.path());
    ASSERT_EQ(items.size(), 15u);
    EXPECT_EQ(items.front().fileName, QStringLiteral("Log 2024-03-20"));
    EXPECT_EQ(items.back().fileName, QStringLiteral("Log 2024-03-06"));
    // With room for 30, 21 names qualify. The archived log, though the newest by date, and the
    // name without a date are left out, and the month-first name takes its place by its day at the
    // end.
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

    const RecentLogFiles files{logs.path() + QStringLiteral("/Log 2024-03-10"),
                               logs.path() + QStringLiteral("/Log 2024-03-09")};
    const auto morning = recentRows(files, at(2024, 3, 10, 10));
    ASSERT_EQ(morning.size(), 49u);
    // The last line of the file comes first, and t119 down to t71 makes 49 rows.
    EXPECT_EQ(morning.front().cell(ColTitle), QStringLiteral("t119"));
    EXPECT_EQ(morning.back().cell(ColTitle), QStringLiteral("t71"));

    // Three lines leave room under the limit, so the hour alone decides whether yesterday's file
    // is read too.
    logs.write(QStringLiteral("Log 2024-03-10"), today.mid(0, 3));
    const auto night = recentRows(files, at(2024, 3, 10, 3, 59, 59));
    // Each file is turned newest first and yesterday's rows follow today's: three and then five.
    EXPECT_EQ(titles(night), (QStringList{"t2", "t1", "t0", "y4", "y3", "y2", "y1", "y0"}));
    // Four o'clock itself already counts as day, so yesterday's five rows are gone.
    EXPECT_EQ(recentRows(files, at(2024, 3, 10, 4)).size(), 3u);
    // No previous file, or one that is gone: today's lines alone, and nothing said.
    QString failure;
    EXPECT_EQ(recentRows({files.today, {}}, at(2024, 3, 10, 2), &failure).size(), 3u);
    // A path with an extra letter names a file that does not exist. Yesterday's log is optional,
    // so its absence must leave the failure text empty.
    EXPECT_EQ(recentRows({files.today, files.today + u'x'}, at(2024, 3, 10, 2), &failure).size(),
              3u);
    EXPECT_TRUE(failure.isEmpty());
}

// The writer's day file not set reads as one that is not there.
TEST(LogSelectionTest, TheRecentViewOfNoFileIsSaidWithItsErrorNumber) {
    QString failure;
    // Today's file is not optional: an empty path gives no rows and a message with error 2, the
    // same number as for a missing file.
    EXPECT_TRUE(recentRows({}, at(2024, 3, 10, 10), &failure).empty());
    EXPECT_EQ(failure, QStringLiteral("There was an error opening the Log file. (error 2)"));
}

}  // namespace
