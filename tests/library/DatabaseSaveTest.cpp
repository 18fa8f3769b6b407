// The database file as the save writes it: the line forms, the omission rules, the
// replacement through "_temp" with the previous file kept as "Kelvara Backup", and the
// refusal to save a library that was not loaded whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DatabaseTestSupport.h"
#include "LibrarySeamDoubles.h"
#include "core/ParallelChunks.h"
#include "core/UiServicesDouble.h"
#include "library/tags/TagText.h"

namespace {

// Works on a file that ends with a line end: the split then leaves an empty last part, which is
// dropped, and mid(4) skips the header. A file of four header lines and "01] x" splits into six
// parts and comes back as one line. Were the last line end missing, removeLast would drop a real
// line instead.
QByteArrayList linesAfterHeader(const QByteArray& bytes) {
    QByteArrayList lines = bytes.split('\n');
    lines.removeLast();  // after the last line end
    return lines.mid(4);
}

TEST(DatabaseSaveTest, EmptyLibraryIsTheFourHeaderLines) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    // Set by hand so that the check for false further down shows that the save itself cleared the
    // flag.
    db.libraryChanged(true);
    db.saveDatabase();
    const QByteArrayList lines = folder.read(QStringLiteral("Kelvara Database")).split('\n');
    // Five parts are the four header lines and the empty part after the last line end.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "D** ---- Kelvara Media Database 4.5");
    EXPECT_EQ(lines[1], "en] UTF8");
    EXPECT_EQ(lines[2], "tc] 0");
    // The rest of this line depends on the machine, so the test can pin no more than its start.
    EXPECT_TRUE(lines[3].startsWith("id] "));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("_temp"))));
    // With no earlier database in the folder there is nothing to keep as a backup.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Kelvara Backup"))));
    EXPECT_FALSE(db.libraryChanged());
    EXPECT_TRUE(db.lastSaveSucceeded());
    EXPECT_TRUE(ui.alerts.isEmpty());
}

// The whole list is compared, so a missing, additional or misplaced line fails. Lines such as 07,
// 13, 50 and 55 to 59 come from values the test never sets: a new record's defaults are written
// even when empty fields are left out.
TEST(DatabaseSaveTest, DefaultsAndOmissionsOfOneRecord) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    const auto i = db.newRecord();
    auto& r = db.rec(i);
    r.song[1] = QStringLiteral("Blue Morning");
    r.song[5] = QStringLiteral("03:41.20");
    r.song[11] = QStringLiteral("0.0");  // reads as 0: no line
    r.song[14] = QStringLiteral("0");
    r.song[19] = QStringLiteral("2024-01-01");  // switch column 18 empty: no line
    r.song[20] = QStringLiteral(" ");           // one blank counts as empty
    // Zeros between used places are kept, so that a value's place can be told from its position:
    // this gives "5|0|0|0|-2|", with a bar after the last number too.
    r.songmixmem = {5, 0, 0, 0, -2};
    // A chapter text holding just the start time 0 counts as no chapters and gives no line.
    r.songChapters = QStringLiteral("00:00:00.00");
    db.UniqueID(i, 0, QStringLiteral("3912345678-186A1"));
    db.filepath(i, 0, QStringLiteral("Macintosh HD:Music:Blue Morning.mp3"));
    db.fileID(i, 0, 1234567);
    db.saveDatabase();
    const QByteArrayList expected = {"01] Blue Morning",
                                     "05] 03:41.20",
                                     "07] 00:00.00",
                                     "13] 255",
                                     "45] 3912345678-186A1",
                                     "48] 1234567",
                                     "49] Macintosh HD:Music:Blue Morning.mp3",
                                     "50] 1",
                                     "51] 1",
                                     "53] 5|0|0|0|-2|",
                                     "55] 1",
                                     "56] 1",
                                     "57] 1",
                                     "58] 1",
                                     "59] 1",
                                     "99* ----"};
    EXPECT_EQ(linesAfterHeader(folder.read(QStringLiteral("Kelvara Database"))), expected);
}

TEST(DatabaseSaveTest, WithEmptyFieldsEveryColumnHasALine) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    db.saveLibraryWithEmptyFields(true);
    const auto i = db.newRecord();
    db.rec(i).song[11] = QStringLiteral("0");
    db.saveDatabase();
    const QByteArrayList lines = linesAfterHeader(folder.read(QStringLiteral("Kelvara Database")));
    // The list is searched for whole lines, so "01] " matches when nothing follows the blank.
    // Columns 7 and 13 are let through because they carry the defaults 00:00.00 and 255 instead of
    // an empty value.
    for (int c = 1; c <= 32; ++c) {
        EXPECT_TRUE(lines.contains(QByteArray::number(c).rightJustified(2, '0') + "] ") || c == 7 ||
                    c == 13)
            << c;
    }
    // A number that reads as 0 is blanked, not written as "11] 0".
    EXPECT_TRUE(lines.contains("11] "));
}

// A line break inside a value would start a new line in the file, and here the text after it
// begins with 99, the number of the line that ends a record. Plain columns and the path get one
// blank per break, with "\r\n" counting as one. Column 20 keeps its breaks as the sign U+00B6,
// which is C2 B6 in UTF-8.
TEST(DatabaseSaveTest, LineBreaksInValuesDoNotSplitLines) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    const auto i = db.newRecord();
    db.rec(i).song[1] = QStringLiteral("Two\nLines\r\n99 bottles");
    db.rec(i).song[20] = QStringLiteral("note one\nnote two");
    db.filepath(i, 0, QStringLiteral("HD:a\rb.mp3"));
    db.saveDatabase();
    const QByteArrayList lines = linesAfterHeader(folder.read(QStringLiteral("Kelvara Database")));
    EXPECT_TRUE(lines.contains("01] Two Lines 99 bottles"));
    EXPECT_TRUE(lines.contains("20] note one\xC2\xB6note two"));
    EXPECT_TRUE(lines.contains("49] HD:a b.mp3"));
}

TEST(DatabaseSaveTest, SecondSaveKeepsTheFirstAsBackup) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    db.rec(db.newRecord()).song[1] = QStringLiteral("first");
    db.saveDatabase();
    const QByteArray first = folder.read(QStringLiteral("Kelvara Database"));
    db.rec(1).song[1] = QStringLiteral("second");
    db.saveDatabase();
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Backup")), first);
    EXPECT_TRUE(folder.read(QStringLiteral("Kelvara Database")).contains("01] second\n"));
    // Nothing has changed since the last save, yet the file is written again and the backup moves
    // on from "first" to "second".
    db.saveDatabase();
    EXPECT_TRUE(folder.read(QStringLiteral("Kelvara Backup")).contains("01] second\n"));
}

// The save walks the positions of sort order 1, not the record numbers. A record named twice is
// therefore written twice, and one that no position names is lost from the file.
TEST(DatabaseSaveTest, RecordOutsideSortOrderOneIsNotWritten) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    db.rec(db.newRecord()).song[1] = QStringLiteral("kept");
    db.rec(db.newRecord()).song[1] = QStringLiteral("dropped");
    db.setOrder(1, 2, 1);  // both positions name record 1
    db.saveDatabase();
    const QByteArray bytes = folder.read(QStringLiteral("Kelvara Database"));
    EXPECT_EQ(bytes.count("01] kept\n"), 2);
    EXPECT_FALSE(bytes.contains("dropped"));
}

// Records are formatted side by side in pieces: a library of several runs of pieces, the
// last one short, gives the same file on one thread as on three, in the title order.
TEST(DatabaseSaveTest, PiecesFormattedSideBySideGiveTheOneThreadFile) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    // This is 36987 records: nine full pieces of 4096 and a tenth of 123.
    const int n = 3 * 3 * 4096 + 123;
    for (int k = 0; k < n; ++k) {
        const auto r = db.newRecord();
        db.rec(r).song[1] = QStringLiteral("Title %1").arg(r);
        db.rec(r).song[2] = QStringLiteral("Artist %1").arg(r % 97);
    }
    std::vector<std::int64_t> order(n);
    // Positions count from 1, so position 1 gets record 36987 and position 36987 gets record 1.
    // File order and record order then differ, and a save that followed record numbers would be
    // noticed.
    for (int k = 0; k < n; ++k) order[k] = n - k;  // the title order reversed
    for (int k = 0; k < n; ++k) db.setOrder(1, k + 1, order[k]);
    // The thread setting lives outside this test, so it goes back to 0 after the save and later
    // tests do not inherit it. The changed flag is set again because a successful save clears it,
    // which lets both saves start from the same state.
    const auto saveOn = [&](std::size_t threads) {
        parallel::threadsSetting().store(threads);
        db.libraryChanged(true);
        db.saveDatabase();
        parallel::threadsSetting().store(0);
        return folder.read(QStringLiteral("Kelvara Database"));
    };
    const QByteArray one = saveOn(1);
    // The files are compared whole, identity line included, since both saves run on the same
    // machine.
    EXPECT_EQ(saveOn(3), one);
    const QByteArrayList lines = linesAfterHeader(one);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QByteArray("01] Title ") + QByteArray::number(n));
    // Two files cut short in the same way would still be equal, so the record ends are counted as
    // well.
    EXPECT_EQ(one.count("99* ----"), n);
}

TEST(DatabaseSaveTest, HotKeysAndProgressSteps) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    for (int k = 0; k < 25; ++k) db.newRecord();
    // Both are declared before the doubles whose callbacks refer to them, so they outlive those
    // callbacks.
    QStringList progress;
    int mainloops = 0;
    WaitWindowDouble wait;
    wait.progress = [&](const QString& t) { progress << t; };
    WindowDouble window;
    window.tick = [&] { ++mainloops; };
    HotkeysDouble hotkeys;
    // Two keys name record 3, but a record has room for one hot key line: the later key, F2, is
    // the one written.
    hotkeys.keys = {{QStringLiteral("F1"), 3}, {QStringLiteral("F2"), 3}};
    db.saveDatabase();
    // With 25 records a step is reported at record 1 and then at every third one: 1/25 is 4%, 4/25
    // is 16%, and so on to 25/25.
    EXPECT_EQ(progress,
              QStringList({"Saving Library: 0%", "Saving Library: 4%", "Saving Library: 16%",
                           "Saving Library: 28%", "Saving Library: 40%", "Saving Library: 52%",
                           "Saving Library: 64%", "Saving Library: 76%", "Saving Library: 88%",
                           "Saving Library: 100%"}));
    EXPECT_EQ(mainloops, 9 + 1);  // nine among the records, one for the rotation cache
    const QByteArray bytes = folder.read(QStringLiteral("Kelvara Database"));
    EXPECT_EQ(bytes.count("54] "), 1);
    EXPECT_TRUE(bytes.contains("54] F2\n"));
}

TEST(DatabaseSaveTest, ProgressPercentagesAreRounded) {
    struct Case {
        int tracks;
        QStringList percentages;
    };
    // With 6 records, 1/6 is 16.7% and shows as 17%. With 200, the steps fall on records 1, 21, 41
    // and so on: 0.5% rounds up to 1%, 10.5% to 11%, and the last step, at record 181, shows 91%,
    // so 100% is not reached.
    const std::vector<Case> cases = {
        {6, {"0%", "17%", "33%", "50%", "67%", "83%", "100%"}},
        {3, {"0%", "33%", "67%", "100%"}},
        {200, {"0%", "1%", "11%", "21%", "31%", "41%", "51%", "61%", "71%", "81%", "91%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tracks);
        DataFolder folder;
        UiServicesDouble ui;
        FileTestDb db;
        for (int k = 0; k < c.tracks; ++k) db.newRecord();
        QStringList progress;
        WaitWindowDouble wait;
        // Skips the colon and the blank after it, leaving "17%" of "Saving Library: 17%".
        wait.progress = [&](const QString& t) { progress << t.mid(t.indexOf(u':') + 2); };
        db.saveDatabase();
        EXPECT_EQ(progress, c.percentages);
    }
}

// A link named "_temp" left in the data folder (by accident or by someone else) is removed,
// not written through: the file it points to stays as it was, outside the data folder too.
TEST(DatabaseSaveTest, LinkNamedTempIsReplacedNotFollowed) {
    DataFolder folder;
    QTemporaryDir elsewhere;
    UiServicesDouble ui;
    const QString victim = QDir(elsewhere.path()).filePath(QStringLiteral("victim"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    ASSERT_TRUE(QFile::link(victim, folder.file(QStringLiteral("_temp"))));
    FileTestDb db;
    db.rec(db.newRecord()).song[1] = QStringLiteral("saved");
    db.saveDatabase();
    EXPECT_TRUE(db.lastSaveSucceeded()) << ui.alerts.join(u'|').toStdString();
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
    // Nor may the new database turn up beside the link's target.
    EXPECT_FALSE(QFileInfo(elsewhere.path(), QStringLiteral("Kelvara Database")).exists());
    const QFileInfo saved(folder.file(QStringLiteral("Kelvara Database")));
    // isFile follows links, so it would also be true had the link itself been renamed to the
    // database. The second half rules that out.
    EXPECT_TRUE(saved.isFile() && !saved.isSymLink());
    EXPECT_TRUE(folder.read(QStringLiteral("Kelvara Database")).contains("01] saved\n"));
    // exists() follows links too and is false for one whose target is gone, so a leftover link has
    // to be asked for separately.
    EXPECT_FALSE(QFileInfo(folder.file(QStringLiteral("_temp"))).exists() ||
                 QFileInfo(folder.file(QStringLiteral("_temp"))).isSymLink());
}

// A save that runs out of room (the file size limit of a child process stands in for a full
// disk) reports the error, leaves the database as it was, and removes its partial "_temp":
// whether the write that fails is the last run of records or one the formatting of later
// runs went on past (one thread: runs of 4096 records).
TEST(DatabaseSaveTest, FailedWriteRemovesItsPartialTemp) {
    // With the record already there, 401 records fit in a single run, while 10001 make runs of
    // 4096, 4096 and 1809, so a write can fail with later runs still to come.
    for (const int records : {400, 10000}) {
        SCOPED_TRACE(records);
        DataFolder folder;
        UiServicesDouble ui;
        FileTestDb db;
        db.rec(db.newRecord()).song[1] = QStringLiteral("old");
        db.saveDatabase();
        const QByteArray before = folder.read(QStringLiteral("Kelvara Database"));
        for (int k = 1; k <= records; ++k) fillRecord(db, db.newRecord(), k);  // beyond the limit
        // A lowered hard limit cannot normally be raised again, so it is set in a child and the
        // test process keeps its own. The child has a copy of the library but shares the folder on
        // disk, which the parent inspects afterwards.
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            parallel::threadsSetting().store(1);
            db.saveDatabase();
            // A failed expectation in the child would not reach the parent's test result, so the
            // outcome travels as the exit code, 0 for a save that failed and was reported. _exit
            // ends the child without running destructors on its copies of the parent's objects.
            const bool reported =
                ui.alerts.size() == 1 && ui.alerts[0].contains(QStringLiteral("(Error: "));
            ::_exit(!db.lastSaveSucceeded() && reported ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The exit code has a meaning only if the child ended by itself and not by a signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("_temp"))));
        EXPECT_EQ(folder.read(QStringLiteral("Kelvara Database")), before);
    }
}

TEST(DatabaseSaveTest, FailuresAreReportedAndLeaveTheDatabase) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    db.rec(db.newRecord()).song[1] = QStringLiteral("old");
    db.saveDatabase();
    const QByteArray before = folder.read(QStringLiteral("Kelvara Database"));
    // "_temp" cannot be created where a folder of that name stands.
    QDir(folder.dir.path()).mkdir(QStringLiteral("_temp"));
    db.rec(1).song[1] = QStringLiteral("new");
    db.libraryChanged(true);
    db.saveDatabase();
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Database")), before);
    // After a failed save the changes are still unsaved, so the flag must stay set.
    EXPECT_TRUE(db.libraryChanged());
    EXPECT_FALSE(db.lastSaveSucceeded());
    // Stops the test here if there is no alert, because the next lines read the first one.
    ASSERT_EQ(ui.alerts.size(), 1);
    EXPECT_TRUE(ui.alerts[0].startsWith(
        QStringLiteral("There was an IO error saving the Library database file.")));
    EXPECT_TRUE(ui.alerts[0].contains(QStringLiteral("(IO Error: ")));
}

TEST(DatabaseSaveTest, NoDataFolderShowsTheMessage) {
    UiServicesDouble ui;
    // The path is shared by the whole process, so it is put back before the checks.
    const QString saved = encodedecode::libpath();
    encodedecode::setLibpath(QString());
    FileTestDb db;
    db.saveDatabase();
    encodedecode::setLibpath(saved);
    EXPECT_EQ(
        ui.alerts,
        QStringList{QStringLiteral("There was an IO error saving the Library database file.")});
    // The save gives up before it gets as far as showing the wait window.
    EXPECT_FALSE(ui.calls.contains(QStringLiteral("wait1.showme(0)")));
}

TEST(DatabaseSaveTest, CompanionFileFailureIsReportedAndKeepsTheLibraryChanged) {
    DataFolder folder;
    UiServicesDouble ui;
    FileTestDb db;
    db.setCategory(1, QStringLiteral("*"), 0);
    // A folder of this name stops the categories file from being written there, while the database
    // itself can still be saved.
    QDir(folder.dir.path()).mkdir(QStringLiteral("Kelvara Categories"));
    db.libraryChanged(true);
    db.saveDatabase();
    letReporterRun();
    EXPECT_TRUE(db.lastSaveSucceeded());
    // The database was written, but the flag stays set because a companion file is still out of
    // date.
    EXPECT_TRUE(db.libraryChanged());
    // The report may arrive as report lines or as a recorded ErrorReport call; the check fails if
    // neither is found.
    EXPECT_FALSE(ui.reportLines.isEmpty() &&
                 ui.calls.filter(QStringLiteral("ErrorReport")).isEmpty());
}

}  // namespace
