// Play counts from a folder of play logs: which files are read (copies of a day in the
// archive, "(1)" files and folders are not), the counts and latest plays written, a kept
// last-played text, the play time forms, lines that name no record, the slices and when a
// last-played text counts, records that share what names them, and a library renumbered
// under the scan.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "mainwindow/playcounts/PlayCountScan.h"

namespace {

using Index = std::int64_t;

// Records 1..5; a line names its record by the unique ID "U<n>" in field 17. `keys` stands
// for what names a record (its unique ID, else its file).
struct LogLibrary final : PlayCountLibrary {
    std::map<Index, QString> last{{3, QStringLiteral("kept")}};
    std::map<Index, QString> counts, stamped, keys;
    Index recordCount() const override { return 5; }
    QString key(Index r) const override {
        auto it = keys.find(r);
        return it == keys.end() ? QStringLiteral("U%1").arg(r) : it->second;
    }
    QString lastPlay(Index r) const override {
        auto it = last.find(r);
        return it == last.end() ? QString() : it->second;
    }
    Index resolve(const QString&, const QString&, const QString& uid) override {
        return uid.startsWith(u'U') ? uid.mid(1).toLongLong() : -1;
    }
    void setPlaycount(Index r, const QString& c) override { counts[r] = c; }
    void setLastPlay(Index r, const QString& t) override { stamped[r] = t; }
};

QString line(const char* date, const char* time, Index record) {
    QStringList f(17);
    f[0] = QString::fromLatin1(date);
    f[1] = QString::fromLatin1(time);
    f[2] = QStringLiteral("Title");
    f[3] = QStringLiteral("Artist");
    f[16] = QStringLiteral("U%1").arg(record);
    return f.join(u'\t');
}

void write(const QString& path, const QStringList& lines) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lines.join(u'\n') + u'\n').toUtf8());
}

struct LogFolder {
    QTemporaryDir dir;
    QString logs = dir.filePath(QStringLiteral("Logs"));
    LogFolder() {
        QDir(dir.path()).mkpath(QStringLiteral("Logs/Archived Logs"));
        QDir(logs).mkdir(QStringLiteral("Log old"));
        write(logs + QStringLiteral("/Log 2021-05-01"),
              {line("2021-05-01", "10:00:00", 1), line("2021-05-01", "1:05 PM", 2),
               line("2021-05-01", "11:00:00", 3), QStringLiteral("2021-05-01\t10:00:01\t> text")});
        write(logs + QStringLiteral("/log 2021-05-02"),
              {line("2021-05-02", "12:05:09 AM", 1), line("not a date", "10:00:00", 2),
               line("2021-05-02", "10:00:00", 9)});
        write(logs + QStringLiteral("/Log 2021-05-01 (1)"), {line("2021-05-01", "10:00:00", 4)});
        write(logs + QStringLiteral("/Archived Logs/Log 2021-04-01"),
              {line("2021-04-01", "23:00:00", 2)});
        // The same day's log in both folders counts once.
        write(logs + QStringLiteral("/Archived Logs/Log 2021-05-01"),
              {line("2021-05-01", "10:00:00", 1)});
    }
};

TEST(PlayCountScan, FilesOfTheLogsAndArchivedLogsFolders) {
    LogFolder f;
    QStringList names;
    for (const QString& path : PlayCountScan::logFiles(f.logs))
        names << QDir(f.logs).relativeFilePath(path);
    EXPECT_EQ(names,
              (QStringList{"Log 2021-05-01", "log 2021-05-02", "Archived Logs/Log 2021-04-01"}));
    EXPECT_TRUE(PlayCountScan::logFiles(f.dir.filePath(QStringLiteral("gone"))).isEmpty());
    EXPECT_TRUE(PlayCountScan::logFiles(QString()).isEmpty());
}

TEST(PlayCountScan, CountsAndLatestPlaysAreWrittenOnceEveryFileIsRead) {
    LogFolder f;
    LogLibrary library;
    PlayCountScan scan(PlayCountScan::logFiles(f.logs), library);
    int slices = 1;
    while (scan.step(2)) ++slices;
    EXPECT_GE(slices, 4);
    EXPECT_TRUE(library.counts.empty()) << "nothing is written before write()";
    scan.write();
    const std::map<Index, QString> counts{{1, "2"}, {2, "3"}, {3, "1"}, {4, "0"}, {5, "0"}};
    EXPECT_EQ(library.counts, counts);
    // Record 1's latest play is 2021-05-02 00:05:09; record 2's the 1:05 PM play (the line
    // without a date counts but gives no time); record 3 keeps its last-played text.
    const QLocale locale;
    auto stamp = [&](const char* at) {
        const QDateTime t = QDateTime::fromString(QString::fromLatin1(at), Qt::ISODate);
        return locale.toString(t.date(), QLocale::ShortFormat) + u' ' +
               locale.toString(t.time(), QLocale::ShortFormat);
    };
    EXPECT_EQ(library.stamped[1], stamp("2021-05-02T00:05:09"));
    EXPECT_EQ(library.stamped[2], stamp("2021-05-01T13:05:00"));
    EXPECT_EQ(library.stamped.count(3), 0u);
}

// Two records without a unique ID that share one file: each line goes to the record it
// resolves to, and the other record's count is 0.
TEST(PlayCountScan, EachRecordGetsOnlyTheLinesResolvedToIt) {
    LogFolder f;
    LogLibrary library;
    library.keys = {{4, QStringLiteral("file:/music/a.mp3")},
                    {5, QStringLiteral("file:/music/a.mp3")}};
    const QString logs = f.dir.filePath(QStringLiteral("Shared"));
    QDir().mkpath(logs);
    write(logs + QStringLiteral("/Log 2021-06-01"),
          {line("2021-06-01", "10:00:00", 4), line("2021-06-01", "11:00:00", 4)});
    PlayCountScan scan(PlayCountScan::logFiles(logs), library);
    while (scan.step(100)) {
    }
    ASSERT_TRUE(scan.countsStillFit());
    scan.write();
    EXPECT_EQ(library.counts[4], "2");
    EXPECT_EQ(library.counts[5], "0");
}

// The library reloaded between two slices holds another record at a counted index: nothing is
// written from the old counts; the scan made again counts for the records held now.
TEST(PlayCountScan, ALibraryRenumberedUnderTheScanIsScannedAgain) {
    LogFolder f;
    LogLibrary library;
    PlayCountScan scan(PlayCountScan::logFiles(f.logs), library);
    while (scan.step(100)) {
    }
    library.keys[1] = QStringLiteral("U2");
    library.keys[2] = QStringLiteral("U1");
    EXPECT_FALSE(scan.countsStillFit());
    scan.restart();
    EXPECT_EQ(scan.tally(1), 0);
    while (scan.step(100)) {
    }
    EXPECT_TRUE(scan.countsStillFit());
    EXPECT_EQ(scan.tally(1), 2);
    EXPECT_EQ(scan.filesBegun(), 3);
}

// Each file begins a slice of its own, so that the run can look for Cancel before each file;
// who had a last-played text is judged as the run began: a play logged meanwhile does not
// keep the logs' latest play from being written.
TEST(PlayCountScan, SlicesEndWithTheirFileAndLastPlaysAreTakenAtTheStart) {
    LogFolder f;
    LogLibrary library;
    PlayCountScan scan(PlayCountScan::logFiles(f.logs), library);
    library.last[1] = QStringLiteral("logged during the run");
    int slices = 1;
    while (scan.step(100)) ++slices;
    EXPECT_EQ(slices, 3);
    scan.write();
    EXPECT_EQ(library.stamped.count(1), 1u);
    EXPECT_EQ(library.stamped.count(3), 0u);
}

TEST(PlayCountScan, PlayTimes) {
    struct Case {
        const char* time;
        const char* expected;
    };
    const Case cases[] = {
        {"12:05:09 AM", "00:05:09"}, {"12:05:09 PM", "12:05:09"}, {"1:05:09 PM", "13:05:09"},
        {"13:05:09", "13:05:09"},    {"1:05 PM", "13:05:00"},     {"9:07:03 am", "09:07:03"},
    };
    for (const Case& c : cases) {
        const auto at = PlayCountScan::playTime(QStringLiteral("2021-05-01"), c.time);
        ASSERT_TRUE(at) << c.time;
        EXPECT_EQ(at->time().toString(QStringLiteral("HH:mm:ss")), c.expected) << c.time;
        EXPECT_EQ(at->date(), QDate(2021, 5, 1));
    }
    EXPECT_FALSE(PlayCountScan::playTime(QStringLiteral("someday"), "10:00:00"));
}

}  // namespace
