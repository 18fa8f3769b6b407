// The report writer: every built-in preset against its golden file, a custom CSV report read
// back by Python's csv module, the BMI record positions, and the faults the writer must not
// have (shifted fields, periods from the wrong row, aggregation of rows without an ID, records
// longer than their layout, headers that do not match the columns).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "logging/ReportTestDay.h"
#include "logging/logwindow/LogRow.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/reports/ReportPresets.h"
#include "logging/reports/ReportText.h"
#include "logging/reports/ReportWriter.h"
#include "support/CsvRecords.h"

namespace {

using namespace logwindow;
using namespace reports;

using namespace reporttest;

TEST(ReportWriterTest, PresetsMatchTheirGoldenFiles) {
    // The default report shows dates and times as the user's locale does.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        const char* preset;
        const char* golden;
        const char* fileName;
    } cases[] = {
        {"Kelvara Default", "default.tsv", "Log 2024-03-15.tsv"},
        {"BMI Electronic Music Report", "bmi.EMR", "KBMI244.EMR"},
        {"NPR Digital Services - Playlist", "npr-playlist.txt", "Log 2024-03-15.txt"},
        {"NPR Digital Services - Syndicated", "npr-syndicated.txt", "Log 2024-03-15.txt"},
        {"SoundExchange", "soundexchange.txt", "Service Name?05042024-05042024_A.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const ReportOptions o = withFilter(presetOptions(QString::fromUtf8(c.preset)));
        const ReportContext context = reportContext();
        const QByteArray report = writeReport(reportDay(), o, context);
        EXPECT_EQ(report, golden(QString::fromUtf8(c.golden), report));
        EXPECT_EQ(suggestedFileName(o, context), QString::fromUtf8(c.fileName));
    }
    QLocale::setDefault(before);
}

TEST(ReportWriterTest, BmiRecordsKeepTheirPositionsAfterUpperCaseAndAscii) {
    ReportContext context = reportContext();
    context.saveStart = QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9));
    const QList<QByteArray> lines =
        writeReport(reportDay(),
                    withFilter(presetOptions(QStringLiteral("BMI Electronic Music Report"))),
                    context)
            .split('\n');
    ASSERT_EQ(lines.size(), 7);  // header, 4 details, trailer, then the end
    const QByteArray header = lines[0].chopped(1);
    EXPECT_EQ(header.size(), 111);
    EXPECT_EQ(header.mid(32, 28), QByteArray("20240305"
                                             "14:05:09"
                                             "20240305"
                                             "FMDT"));
    EXPECT_EQ(header.mid(7, 25),
              QByteArray("<------STATION NAME----->"));  // not set: the gap shows
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r'));
        EXPECT_EQ(lines[i].size() - 1, 279) << i;
    }
    const QByteArray first = lines[1];
    EXPECT_EQ(first.mid(4, 40).trimmed(), QByteArray("STATION NAME?"));
    EXPECT_EQ(first.mid(44, 2), QByteArray("AM"));
    EXPECT_EQ(first.mid(71, 8), QByteArray("20240301"));
    EXPECT_EQ(first.mid(79, 16), QByteArray("2024031514:05:09"));
    EXPECT_EQ(first.mid(104, 40).trimmed(), QByteArray("BLUE, \"GREEN\" | RED"));
    EXPECT_EQ(first.mid(144, 40).trimmed(),
              QByteArray("ATNA STRASSE"));  // grew by one before the cut
    EXPECT_EQ(first.mid(224, 8), QByteArray("00:03:45"));
    EXPECT_EQ(lines[5].chopped(1), QByteArray("TRLR4") + QByteArray(11 + 23, ' '));
}

// The first row as the list shows it gives the month: sorted newest first, the latest play's.
TEST(ReportWriterTest, ReportPeriodComesFromTheFirstRowShown) {
    std::vector<LogRow> rows = reportDay();
    rows.insert(rows.begin(), reportTrack(QDateTime(QDate(2024, 4, 2), QTime(9, 0)),
                                          QStringLiteral("April"), QStringLiteral("A")));
    ReportOptions o = presetOptions(QStringLiteral("Custom"));
    for (ReportField& f : o.fields) f.ticked = f.fieldNumber == ColTitle || f.fieldNumber == 23;
    o.fields[23].name = QStringLiteral("Report Period");
    const QList<QByteArray> lines = writeReport(rows, o, reportContext()).split('\n');
    EXPECT_EQ(lines[1], QByteArray("April\t20240401"));
    EXPECT_EQ(lines[2].right(8), QByteArray("20240401"));  // the same on every line
    EXPECT_TRUE(writeReport({}, o, reportContext()).startsWith("Title\tReport Period\t\n"));
}

TEST(ReportWriterTest, AggregationKeysRowsWithoutAnIdByTitleAndArtist) {
    std::vector<LogRow> rows = reportDay();
    rows.push_back(
        reportTrack(day(15, 17), QStringLiteral("Other stream"), QStringLiteral("Live")));
    rows.push_back(
        reportTrack(day(15, 18), QStringLiteral("Stream title"), QStringLiteral("Live")));
    ReportOptions o = presetOptions(QStringLiteral("Custom"));
    o.aggregateTracks = true;
    o.filterEvents = true;
    for (ReportField& f : o.fields)
        f.ticked =
            f.fieldNumber == ColTitle || f.fieldNumber == ColPlays || f.fieldNumber == ColDate;
    const QList<QByteArray> lines = writeReport(rows, o, reportContext()).split('\n');
    const QList<QByteArray> expected = {"Date\tTitle\tPlays\t",
                                        "n/a\tBlue, \"Green\" | Red\t1",
                                        "n/a\tSecond\t2",
                                        "n/a\tStream title\t2",
                                        "n/a\tAd spot\t1",
                                        "n/a\tOther stream\t1",
                                        ""};
    EXPECT_EQ(lines, expected);
}

// The filters come before the counting: a track whose earlier play was in a category the
// report leaves out (its categories changed during the day) is written once, with the plays
// the report keeps.
TEST(ReportWriterTest, AggregationCountsOnlyThePlaysTheFiltersKeep) {
    const auto play = [](int hour, const char* categories) {
        return reportTrack(day(15, hour), {QStringLiteral("Song"), QStringLiteral("A"), QString(),
                                           QString::fromUtf8(categories), QStringLiteral("3:00"),
                                           QString(), QString(), QString(), QStringLiteral("U7")});
    };
    const std::vector<LogRow> rows{play(9, "Rock"), play(10, "Pop"), play(11, "Pop")};
    ReportOptions o = presetOptions(QStringLiteral("Custom"));
    o.aggregateTracks = true;
    o.filterCategories = true;
    o.catFilter = QStringLiteral("Rock");
    for (ReportField& f : o.fields)
        f.ticked = f.fieldNumber == ColTitle || f.fieldNumber == ColPlays;
    const QList<QByteArray> lines = writeReport(rows, o, reportContext()).split('\n');
    EXPECT_EQ(lines, (QList<QByteArray>{"Title\tPlays\t", "Song\t2", ""}));
}

TEST(ReportWriterTest, LineShapesOfCustomLayouts) {
    struct Case {
        QStringList widths;  // Title, Artist, Album
        const char* line;
        const char* suffix;
        const char* title = "T|i\"t";
    } cases[] = {
        // "|" separates nothing in a tab layout and stands as it is; where it separates the
        // fields it becomes a space.
        {{"(TAB)", "(Tab)", "(tab)"}, "T|i\"t\t\tAlb", ".tsv"},
        {{"(;)", "()", "x"}, "T|i\"t\tAlb", ".txt"},
        {{"12.9", "0", "(pipe)"}, "T i\"t       \t|Alb", ".txt"},
        {{"3", "2", "(comma)"}, "\"T|i  \",\"Alb\"", ".txt"},
        {{"(comma)", "(comma)", "(tab)"}, "\"T|i\"\"t\",\"\tAlb\"", ".csv"},
        // Any other delimiter of the layout is a space inside a value too; one of letters is
        // text, and a value keeps its letters.
        {{"(;)", "(;)", "(;)"}, "A B C;;Alb", ".txt", "A;B;C"},
        {{"(; )", "(; )", "(; )"}, "A B; ; Alb", ".txt", "A; B"},
        {{"(x)", "(x)", "(x)"}, "AxBxxAlb", ".txt", "AxB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widths.join(u' ').toStdString());
        const std::vector<LogRow> rows{reportTrack(day(15, 14, 5, 9), QString::fromUtf8(c.title),
                                                   QString(), QStringLiteral("Alb"))};
        ReportOptions o = presetOptions(QStringLiteral("Custom"));
        QList<ReportField> fields;
        const int numbers[] = {ColTitle, ColArtist, ColAlbum};
        for (int i = 0; i < 3; ++i) fields.append({QString(), c.widths[i], numbers[i], true});
        o.fields = fields;
        const QList<QByteArray> lines = writeReport(rows, o, reportContext()).split('\n');
        EXPECT_EQ(lines.value(1), QByteArray(c.line));
        EXPECT_TRUE(suggestedFileName(o, reportContext()).endsWith(QString::fromUtf8(c.suffix)));
    }
}

TEST(ReportWriterTest, CsvReportReadsBackFieldForFieldInPythonsCsvModule) {
    ReportOptions o = presetOptions(QStringLiteral("Custom"));
    for (ReportField& f : o.fields) {
        f.width = QStringLiteral("(comma)");
        f.ticked = f.fieldNumber <= ColAlbum || f.fieldNumber == ColUniqueID;
    }
    o.useDateTimeFormat = true;
    const std::vector<LogRow> rows = reportDay();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.csv"));
    QString error;
    ASSERT_TRUE(saveReport(path, writeReport(rows, o, reportContext()), error));

    const CsvRead read = csvRecords(path);
    if (read.noPython) GTEST_SKIP() << read.why.toStdString();
    ASSERT_TRUE(read.why.isEmpty()) << read.why.toStdString();
    const QJsonArray& records = read.records;
    ASSERT_EQ(records.size(), 8);  // header and the seven dated rows
    EXPECT_EQ(records[0].toArray().size(), 6);
    EXPECT_EQ(records[0].toArray()[2].toString(), QStringLiteral("Title"));
    const QJsonArray first = records[2].toArray();
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[0].toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(first[1].toString(), QStringLiteral("14:05:09"));
    EXPECT_EQ(first[2].toString(), QStringLiteral("Blue, \"Green\" | Red"));
    EXPECT_EQ(first[3].toString(), QStringLiteral("Ätna Straße"));
    EXPECT_EQ(first[5].toString(), QStringLiteral("U1"));
}

// A log written before its values were put on one line holds a tag's NUL, escape sequences,
// DEL and C1 next-line as they came: every report of it is the report of the plain title, a
// record a line, no control character in it.
TEST(ReportWriterTest, ControlCharactersOfAnOlderLogNeverReachTheReport) {
    const auto dayWith = [](const QString& title) {
        const QString line = QStringLiteral("2024-03-15\t14:05:09\t") + title +
                             QStringLiteral(
                                 "\tArtist\tAlbum\t2001\tPop\t\t3:45\t4\t\t\t\t"
                                 "Label\tR1\t/m/x.mp3\tU1\t");
        return std::vector<LogRow>{rowFromLine(line)};
    };
    const QString raw = QStringLiteral("Red\x1b[31m Hot\x1b[0m") + QChar(0) +
                        QStringLiteral("\x7f Chili\u0085Peppers");
    const std::vector<LogRow> older = dayWith(raw);
    const std::vector<LogRow> plain = dayWith(QStringLiteral("Red Hot Chili Peppers"));
    ReportOptions csv = presetOptions(QStringLiteral("Custom"));
    for (ReportField& f : csv.fields) f.width = QStringLiteral("(comma)");
    ReportOptions fixed = presetOptions(QStringLiteral("Custom"));
    for (ReportField& f : fixed.fields) f.width = QStringLiteral("12");
    const std::pair<const char*, ReportOptions> reports[] = {
        {"default", presetOptions(QStringLiteral("Kelvara Default"))},
        {"BMI", presetOptions(QStringLiteral("BMI Electronic Music Report"))},
        {"NPR", presetOptions(QStringLiteral("NPR Digital Services - Playlist"))},
        {"SoundExchange", presetOptions(QStringLiteral("SoundExchange"))},
        {"CSV", csv},
        {"fixed widths", fixed},
    };
    for (const auto& [name, options] : reports) {
        SCOPED_TRACE(name);
        const QByteArray report = writeReport(older, options, reportContext());
        EXPECT_EQ(report, writeReport(plain, options, reportContext()));
        EXPECT_TRUE(report.contains("Red Hot Chil") || report.contains("RED HOT CHIL"));
    }
}

// The NPR headers follow the ticked rows; the SoundExchange header names all ten columns.
TEST(ReportWriterTest, HeadersFollowTheTickedRowsExceptSoundExchanges) {
    ReportOptions se = presetOptions(QStringLiteral("SoundExchange"));
    se.fields[5].ticked = false;  // Album
    EXPECT_TRUE(writeReport(reportDay(), se, reportContext())
                    .startsWith("NAME_OF_SERVICE|TRANSMISSION_CATEGORY|FEATURED_ARTIST|"
                                "SOUND_RECORDING_TITLE|ISRC|ALBUM_TITLE|MARKETING_LABEL|"
                                "AGGREGATE_TUNING_HOURS|CHANNEL_OR_PROGRAM_NAME|PLAY_FREQUENCY\n"));
    ReportOptions npr = presetOptions(QStringLiteral("NPR Digital Services - Playlist"));
    npr.fields[5].ticked = false;  // Album
    const QList<QByteArray> lines = writeReport(reportDay(), npr, reportContext()).split('\n');
    EXPECT_EQ(lines[0], QByteArray("Start Time\tDuration\tTitle\tArtist\tLabel"));
    EXPECT_EQ(lines[1],
              QByteArray("2024-03-15 14:05:09\t3:45\tBlue, \"Green\" | Red\tÄtna Straße\t"));
}

TEST(ReportWriterTest, SoundExchangeNamesAndCategoryLetters) {
    struct Case {
        const char* category;
        std::optional<QDate> first, last;
        const char* name;
    } cases[] = {
        {"Transmit Type? (A-L)", QDate(2024, 3, 1), QDate(2024, 3, 31),
         "WXYZ01032024-31032024_A.txt"},
        // No range: the day of the save (5 April), not the day the log's rows are of.
        {"B", std::nullopt, std::nullopt, "WXYZ05042024-05042024_B.txt"},
        {"m", std::nullopt, std::nullopt, "WXYZ05042024-05042024_M.txt"},
        {"Z", std::nullopt, std::nullopt, "WXYZ05042024-05042024_A.txt"},
    };
    for (const Case& c : cases) {
        ReportOptions o = presetOptions(QStringLiteral("SoundExchange"));
        o.fields[0].name = QStringLiteral("WXYZ");
        o.fields[1].name = QString::fromUtf8(c.category);
        ReportContext context = reportContext();
        context.rangeFirst = c.first;
        context.rangeLast = c.last;
        EXPECT_EQ(suggestedFileName(o, context), QString::fromUtf8(c.name));
    }
    ReportOptions o = presetOptions(QStringLiteral("SoundExchange"));
    o.fields[0].name = QStringLiteral("../../etc/x");
    EXPECT_FALSE(suggestedFileName(o, reportContext()).contains(u'/'));
}

TEST(ReportWriterTest, TextStepsAndCategoryFilter) {
    EXPECT_EQ(LSet(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(LSet(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(toAscii(QStringLiteral("Æsop’s café – ß…")), QStringLiteral("AEsop's cafe - ss..."));
    EXPECT_EQ(hhmmss(3725), QStringLiteral("01:02:05"));
    EXPECT_EQ(hhmmss(360000), QStringLiteral("100:00:00"));
    const QString filter = QStringLiteral("Rock/Jazz");
    EXPECT_FALSE(inExcludeCategoryList(QStringLiteral("Classic Rock/Pop"), filter));
    EXPECT_TRUE(inExcludeCategoryList(QStringLiteral("Pop/rock"), filter));
    EXPECT_FALSE(inExcludeCategoryList(QString(), filter));
}

}  // namespace
