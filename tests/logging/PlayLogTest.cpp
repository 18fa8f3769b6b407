// The play log: line formats, the deferred writer and its queue, the day's file and its
// failures (kept and tried again, never switched off), the day roll-over, the archive pass
// and the rules history.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>
#include <thread>

#include "LoggingTestFolder.h"
#include "controls/bigtext.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/playlog/PlayLogArchive.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/playlog/RulesHistory.h"
#include "platform/files/BackgroundWrites.h"

namespace {

struct PlayLogTestClock final : PlayLogClock {
    QDateTime at{QDate(2024, 5, 1), QTime(14, 3, 9)};
    QDateTime now() const override { return at; }
};

// The library of a play-log test: records made on demand.
struct PlayLogLibrary : LoggingTestLibrary {
    std::int64_t add(const QString& title, const QString& segue = {}) {
        const std::int64_t r = db->newRecord();
        db->title(r, 0, title);
        db->segueTime(r, 0, segue);
        db->UniqueID(r, 0, QStringLiteral("UID-%1").arg(r));
        db->bpm(r, 0, QStringLiteral("0.0"));
        return r;
    }
    zuDb& library() { return *db; }
};

class PlayLogTest : public ::testing::Test {
  protected:
    QStringList linesOf(const QString& name) {
        QFile file(QDir(logs).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<no file>")};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

    UiServicesDouble ui;
    PlayLogLibrary library;
    LoggingTestFolder folder;
    const QString& logs = folder.logs;
    PlayLogTestClock clock;
};

TEST_F(PlayLogTest, LinesKeepTheirColumnsWhateverTheValuesHold) {
    const QDateTime at(QDate(2024, 5, 1), QTime(14, 3, 9));
    EXPECT_EQ(playlog::textLine(at, QStringLiteral("Playlist loaded")),
              QStringLiteral("2024-05-01\t14:03:09\t> Playlist loaded"));
    EXPECT_EQ(playlog::textLine(at, QStringLiteral("two\nlines\tand tab\x1b[1m")),
              QStringLiteral("2024-05-01\t14:03:09\t> two lines and tab"));

    // A tag's NUL, escape sequence and DEL go: a reader stops at a NUL or acts on the rest.
    const std::int64_t r = library.add(
        QStringLiteral("Title\twith tab\r\nand lines") + QChar(0) + QStringLiteral("\x1b[31m!\x7f"),
        QStringLiteral("Native"));
    library.library().filepath(r, 0, QStringLiteral("HD:odd\x1b\tname.mp3"));
    const QString line = playlog::trackLine(at, playlog::trackValues(library.library(), r));
    const QStringList columns = line.split(u'\t');
    ASSERT_EQ(columns.size(), 18);
    EXPECT_EQ(columns[2], QStringLiteral("Title with tab and lines!"));
    // The location keeps what the file system spells, but for what would break the line.
    EXPECT_EQ(columns[15], QStringLiteral("HD:odd\x1b name.mp3"));
    EXPECT_EQ(columns[4], QString());  // album
    EXPECT_EQ(columns[5], QString());  // year
    EXPECT_EQ(columns[8], QStringLiteral("native"));
    EXPECT_EQ(columns[16], QStringLiteral("UID-%1").arg(r));
    EXPECT_EQ(columns[17], QString());  // no BPM
}

TEST_F(PlayLogTest, ABurstIsWrittenOnceWithEachEntrysOwnTimeAndTheValuesItWasQueuedWith) {
    PlayLog log(clock);
    log.createLogFile();
    ASSERT_EQ(log.logFile(), QDir(logs).filePath(QStringLiteral("Log 2024-05-01")));
    EXPECT_EQ(QFileInfo(log.logFile()).permissions() & QFileDevice::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(encodedecode::MacType(QFileInfo(log.logFile())) +
                  encodedecode::MacCreator(QFileInfo(log.logFile())),
              QStringLiteral("TEXTttxt"));

    const std::int64_t r = library.add(QStringLiteral("Before"));
    log.writeLine(QStringLiteral("first"));
    clock.at = clock.at.addSecs(3);
    log.queueSong(r);
    library.library().title(r, 0, QStringLiteral("After"));  // changed before the write
    clock.at = clock.at.addSecs(3);
    log.writeLine(QStringLiteral("third"));
    EXPECT_TRUE(log.writePending());
    EXPECT_EQ(linesOf(QStringLiteral("Log 2024-05-01")), QStringList());

    log.saveAll();
    const QStringList lines = linesOf(QStringLiteral("Log 2024-05-01"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("2024-05-01\t14:03:09\t> first"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2024-05-01\t14:03:12\tBefore\t")));
    EXPECT_EQ(lines[2], QStringLiteral("2024-05-01\t14:03:15\t> third"));
    EXPECT_TRUE(log.queue().empty());
    EXPECT_EQ(log.rulesLogData(), QStringList{lines[1]});
    EXPECT_FALSE(library.library().lastPlay(r, 0).isEmpty());
    EXPECT_TRUE(library.library().libraryChanged());
}

TEST_F(PlayLogTest, ASteadyStreamOfEntriesIsWrittenAtMostTenSecondsLate) {
    PlayLog log(clock);
    log.createLogFile();
    log.writeLine(QStringLiteral("one"));
    EXPECT_LE(log.remainingDelayMs(), PlayLog::kDelayMs);
    EXPECT_GT(log.remainingDelayMs(), PlayLog::kDelayMs - 1000);
    for (int i = 0; i < 3; ++i) {  // entries 3 s apart keep the countdown short of the cap
        clock.at = clock.at.addSecs(3);
        log.writeLine(QStringLiteral("more"));
    }
    // Nine seconds after the first entry at most one second is left.
    EXPECT_LE(log.remainingDelayMs(), 1000);
    clock.at = clock.at.addSecs(3);
    log.writeLine(QStringLiteral("late"));
    EXPECT_LE(log.remainingDelayMs(), 10);
}

TEST_F(PlayLogTest, ALogsFolderThatIsAFileIsReportedOnceAndTheQueueWaitsForTheFix) {
    ASSERT_TRUE(QDir(logs).removeRecursively());
    {
        QFile blocker(logs);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    PlayLog log(clock);
    log.createLogFile();
    ASSERT_EQ(ui.alerts.size(), 1);
    EXPECT_TRUE(ui.alerts[0].contains(
        QStringLiteral("A file named “Logs” is located where the Kelvara Logs folder should be.")));
    log.writeLine(QStringLiteral("kept"));
    log.saveAll();
    log.saveAll();
    EXPECT_EQ(ui.alerts.size(), 1) << "the same failure is shown once, then only reported";
    EXPECT_EQ(log.queue().size(), 1u);
    EXPECT_TRUE(log.writePending()) << "what is left is tried again later";

    ASSERT_TRUE(QFile::remove(logs));
    ASSERT_TRUE(QDir().mkpath(logs));
    log.saveAll();
    EXPECT_EQ(linesOf(QStringLiteral("Log 2024-05-01")),
              QStringList{QStringLiteral("2024-05-01\t14:03:09\t> kept")});
    EXPECT_TRUE(log.queue().empty());
    EXPECT_EQ(ui.logLines.filter(QStringLiteral("The play log is written again")).size(), 1)
        << ui.logLines.join(u'|').toStdString();
}

TEST_F(PlayLogTest, AFileThatCannotBeOpenedKeepsTheQueueForTheNextRun) {
    PlayLog log(clock);
    log.createLogFile();
    ASSERT_TRUE(QFile::remove(log.logFile()));
    ASSERT_TRUE(QDir().mkpath(log.logFile()));  // a folder where the file was
    log.writeLine(QStringLiteral("waits"));
    log.saveAll();
    EXPECT_EQ(log.queue().size(), 1u);
    ASSERT_FALSE(ui.logLines.isEmpty());

    ASSERT_TRUE(QDir(log.logFile()).removeRecursively());
    log.saveAll();  // the missing file is made again
    EXPECT_EQ(linesOf(QStringLiteral("Log 2024-05-01")).size(), 1);
}

// The writer's runs while the file stays unwritable (once a minute, and at every track) tell
// the failure once, and the first write after it that its end; once the file was written,
// the same failure coming back is told again.
TEST_F(PlayLogTest, AFailureThatLastsIsToldOnceAndAgainWhenItComesBack) {
    PlayLog log(clock);
    log.createLogFile();
    const auto told = [&] {
        return ui.logLines.filter(QStringLiteral("Error logging track to log file")).size();
    };
    const auto over = [&] {
        return ui.logLines.filter(QStringLiteral("The play log is written again")).size();
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(QFile::remove(log.logFile()));
        ASSERT_TRUE(QDir().mkpath(log.logFile()));  // a folder where the file was
        log.writeLine(QStringLiteral("waits %1").arg(round));
        for (int run = 0; run < 3; ++run) log.saveAll();
        EXPECT_EQ(told(), round) << ui.logLines.join(u'|').toStdString();
        EXPECT_EQ(over(), round - 1);
        ASSERT_TRUE(QDir(log.logFile()).removeRecursively());
        log.saveAll();
        EXPECT_TRUE(log.queue().empty());
        log.writeLine(QStringLiteral("then %1").arg(round));
        log.saveAll();
        EXPECT_EQ(over(), round) << "the end is told once, at the first write that goes through";
    }
}

// The data folder's disk goes away while on air and the play log's notice waits for the
// operator; the disk comes back while it waits. The notice's event loop runs the writer's
// timer: that run writes what waited, tells the trouble's end, and the notice goes with it.
// Nothing of the trouble is told after its end: neither the failure that the run waiting in
// the notice had found before it, nor the notice as one that closed unread. Each play is in
// the log once. In the program's own alert and in the platform's message box.
TEST_F(PlayLogTest, AFailureWhoseEndWasToldWhileItsNoticeWaitedIsNotToldAfterIt) {
    ScopedSeam<encodedecode::AlertService> alert(&bigtext::instance());
    struct KeptSystem {
        double version = encodedecode::macOSVersion();
        ~KeptSystem() { encodedecode::setmacOSVersion(version); }
    } keptSystem;
    const struct {
        const char* form;
        double system;
    } forms[] = {{"the own form", 10}, {"the platform's box", 11}};
    int day = 0;
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        encodedecode::setmacOSVersion(f.system);
        clock.at = QDateTime(QDate(2024, 5, 1 + day++), QTime(7, 24, 0));
        const QString dayFile = playlog::dayFileName(clock.at.date());
        PlayLog log(clock);
        log.createLogFile();
        // What the writer's runs hand to the writing thread is done and told.
        const auto outputsWritten = [] {
            platform::waitForBackgroundWrites();
            QCoreApplication::processEvents();
        };
        log.writeLine(QStringLiteral("before"));
        log.saveAll();
        outputsWritten();
        const qsizetype toldBefore = ui.logLines.size();

        const QString away = folder.dir.filePath(QStringLiteral("away"));
        ASSERT_TRUE(QDir().rename(logs, away));  // the Logs folder goes with the disk
        bool noticeUp = false, outlivedTheEnd = false;
        QTimer operatorSide;
        QObject::connect(&operatorSide, &QTimer::timeout, [&] {
            auto* notice = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!noticeUp && notice && notice->isVisible()) {
                noticeUp = true;
                // The disk is back, and the next track starts: its play is due at once (the
                // first play waiting has waited ten seconds and more).
                ASSERT_TRUE(QDir().rename(away, logs));
                clock.at = clock.at.addSecs(20);
                log.queueSong(library.add(QStringLiteral("Next")));
            } else if (noticeUp && log.queue().empty()) {
                operatorSide.stop();
                outlivedTheEnd = notice && notice->isVisible();
                if (outlivedTheEnd) QTest::keyClick(notice, Qt::Key_Return);  // as read
            }
        });
        operatorSide.start(5);
        // Logged as heard 11 s ago: the writer's run that finds the folder gone is due at once.
        log.queueSong(library.add(QStringLiteral("Heard while away")), clock.at.addSecs(-11));
        runEventsUntil([&] { return noticeUp && !operatorSide.isActive(); }, 120000);
        ASSERT_TRUE(noticeUp);
        EXPECT_FALSE(outlivedTheEnd) << "the notice went when the log was written again";

        clock.at = clock.at.addSecs(30);
        log.writeLine(QStringLiteral("after"));
        log.saveAll();
        outputsWritten();
        EXPECT_EQ(ui.logLines.mid(toldBefore).join(u'|').toStdString(),
                  "The Logs folder could not be found or created.|The play log is written again: "
                  "the plays kept while it could not be written are in it.");
        const QStringList lines = linesOf(dayFile);
        ASSERT_EQ(lines.size(), 4) << lines.join(u'|').toStdString();
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("> before")));
        EXPECT_TRUE(lines[1].contains(QStringLiteral("\tHeard while away\t")));
        EXPECT_TRUE(lines[2].contains(QStringLiteral("\tNext\t")));
        EXPECT_TRUE(lines[3].endsWith(QStringLiteral("> after")));
    }
}

TEST_F(PlayLogTest, AnEntryQueuedBeforeMidnightGoesIntoTheNewDaysFileWithItsOwnDate) {
    clock.at = QDateTime(QDate(2024, 5, 1), QTime(23, 59, 58));
    PlayLog log(clock);
    log.createLogFile();
    const QString first = log.logFile();
    const std::int64_t r = library.add(QStringLiteral("Night"));
    log.queueSong(r);
    clock.at = QDateTime(QDate(2024, 5, 2), QTime(0, 0, 2));
    log.saveAll();
    EXPECT_EQ(log.logFileYesterday(), first);
    const QStringList lines = linesOf(QStringLiteral("Log 2024-05-02"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("2024-05-01\t23:59:58\tNight")));
}

// A play whose sound waited in an output that stood still (the sound server held up just as
// it started) is logged at the moment its sound went out: its line waits until that is
// known, and the lines queued before that moment go ahead of it. One still held at the quit
// is written at its start, as before.
TEST_F(PlayLogTest, APlayWhoseSoundWaitedInAStandingOutputIsLoggedWhenItWentOut) {
    PlayLog log(clock);
    log.createLogFile();
    std::optional<QDateTime> wentOut;  // none: the sound is still held
    QDateTime askedFor;
    const auto soundOut = [&](const QDateTime& started) {
        askedFor = started;
        return wentOut;
    };
    const std::int64_t held = library.add(QStringLiteral("Held"));
    log.queueSong(held, clock.at, 0, soundOut);
    clock.at = clock.at.addSecs(4);
    log.writeLine(QStringLiteral("in the stall"));
    log.saveAll();
    EXPECT_EQ(askedFor, QDateTime(QDate(2024, 5, 1), QTime(14, 3, 9)));
    EXPECT_EQ(linesOf(QStringLiteral("Log 2024-05-01")), QStringList());

    wentOut = clock.at.addSecs(6);  // the server went on at 14:03:19
    clock.at = clock.at.addSecs(7);
    log.writeLine(QStringLiteral("after it"));
    log.saveAll();
    QStringList lines = linesOf(QStringLiteral("Log 2024-05-01"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("2024-05-01\t14:03:13\t> in the stall"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2024-05-01\t14:03:19\tHeld\t")))
        << qPrintable(lines[1]);
    EXPECT_EQ(lines[2], QStringLiteral("2024-05-01\t14:03:20\t> after it"));

    wentOut.reset();
    log.queueSong(library.add(QStringLiteral("Never out")), clock.at, 0, soundOut);
    log.flushAtQuit();
    lines = linesOf(QStringLiteral("Log 2024-05-01"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("2024-05-01\t14:03:20\tNever out\t")));
}

TEST_F(PlayLogTest, QuitWritesWhatIsStillQueued) {
    PlayLog log(clock);
    log.createLogFile();
    log.writeLine(QStringLiteral("last words"));
    log.flushAtQuit();
    EXPECT_FALSE(log.writePending());
    EXPECT_EQ(linesOf(QStringLiteral("Log 2024-05-01")).size(), 1);
}

TEST_F(PlayLogTest, ALineFromAnotherThreadArrivesThroughTheMainThread) {
    PlayLog log(clock);
    log.createLogFile();
    std::thread worker([&] { log.writeLine(QStringLiteral("from the loader")); });
    worker.join();
    runEventsUntil([&] { return !log.queue().empty(); });
    ASSERT_EQ(log.queue().size(), 1u);
    EXPECT_EQ(log.queue().front().text, QStringLiteral("from the loader"));
}

TEST_F(PlayLogTest, TheArchivePassSortsDayFilesByTheDateInTheirName) {
    const QDateTime now(QDate(2024, 12, 1), QTime(12, 0));
    const QDate cutOff = now.addSecs(-playlog::kArchiveAgeSeconds).date();
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(QDir(logs).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QString oldName = playlog::dayFileName(cutOff.addDays(-1));
    const QString keptName = playlog::dayFileName(cutOff.addDays(1));
    write(oldName, "old\n");
    write(keptName, "recent\n");
    write(QStringLiteral("Log 2024-12-01"), "");           // empty: deleted
    write(QStringLiteral("log 2020-01-01"), "lower\n");    // a day file, old
    write(QStringLiteral("Log2020-01-01"), "no space\n");  // not a day file
    ASSERT_TRUE(QDir(logs).mkpath(QStringLiteral("Log archive")));
    ASSERT_TRUE(QDir(logs).mkpath(QStringLiteral("Archived Logs")));
    {
        QFile archived(QDir(logs).filePath(QStringLiteral("Archived Logs/log 2020-01-01")));
        ASSERT_TRUE(archived.open(QIODevice::WriteOnly));
        archived.write("earlier\n");
    }

    int ticks = 0;
    const playlog::ArchiveResult result = playlog::archiveLogs(logs, now, [&] { ++ticks; });
    EXPECT_EQ(result.deleted, 1);
    EXPECT_EQ(result.moved, 1);
    EXPECT_EQ(result.merged, 1);
    EXPECT_EQ(ticks, 1);
    const QDir archive(QDir(logs).filePath(QStringLiteral("Archived Logs")));
    EXPECT_TRUE(archive.exists(oldName));
    EXPECT_TRUE(QDir(logs).exists(keptName));
    EXPECT_TRUE(QDir(logs).exists(QStringLiteral("Log2020-01-01")));
    EXPECT_TRUE(QDir(logs).exists(QStringLiteral("Log archive")));
    EXPECT_FALSE(QDir(logs).exists(QStringLiteral("Log 2024-12-01")));
    QFile merged(archive.filePath(QStringLiteral("log 2020-01-01")));
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    EXPECT_EQ(merged.readAll(), QByteArray("earlier\nlower\n"));
}

// A start-up pass over more than 210 entries (the archive folder counted) says so on the
// splash window; later passes and smaller folders say nothing.
TEST_F(PlayLogTest, AStartUpPassOverMoreThan210EntriesShowsArchivingLogs) {
    const QString notice = QStringLiteral("Archiving Logs...");
    for (int i = 0; i < 209; ++i) {
        QFile file(QDir(logs).filePath(QStringLiteral("note %1.txt").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const bool wasStartingUp = encodedecode::startingup();
    encodedecode::setStartingup(true);
    {
        PlayLog log(clock);
        log.createLogFile();  // 209 notes and "Archived Logs": 210
        EXPECT_FALSE(ui.progressTasks.contains(notice));
    }
    QFile::remove(QDir(logs).filePath(QStringLiteral("Log 2024-05-01")));
    ASSERT_TRUE(QDir(QDir(logs).filePath(QStringLiteral("Archived Logs"))).removeRecursively());
    {
        QFile extra(QDir(logs).filePath(QStringLiteral("note extra.txt")));
        ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    }
    {
        PlayLog log(clock);
        log.createLogFile();  // 210 notes and the archive folder the pass makes first: 211
        EXPECT_EQ(ui.progressTasks.count(notice), 1);
    }
    encodedecode::setStartingup(false);
    {
        PlayLog log(clock);
        log.createLogFile();
        EXPECT_EQ(ui.progressTasks.count(notice), 1);
    }
    encodedecode::setStartingup(wasStartingUp);
}

// Someone who can write into the Logs folders plants links: the day's log, an archived log
// and a day file that are links are neither appended to nor read through (but for a file of
// ours in the data folder), and the files they point to stay as they were.
TEST_F(PlayLogTest, LinksInTheLogsFoldersAreNeitherAppendedToNorRead) {
    QTemporaryDir elsewhere;
    auto victim = [&](const char* name) {
        const QString path = QDir(elsewhere.path()).filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me\n");
        return path;
    };
    auto contentOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    // A link under the day's name, planted before the start and again during the day: the
    // name becomes a file of the program's own each time, the report window says so, and the
    // plays are written there. A private file elsewhere is never copied into it; a file of
    // ours in the data folder keeps its lines.
    const QString dayFile = QDir(logs).filePath(QStringLiteral("Log 2024-05-01"));
    const QString today = victim("today");
    ASSERT_TRUE(QFile::setPermissions(today, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(today, dayFile));
    struct DataFolder {
        explicit DataFolder(const QString& path) { encodedecode::setLibpath(path); }
        ~DataFolder() { encodedecode::setLibpath(QString()); }
    } data(folder.dir.path());
    PlayLog log(clock);
    log.createLogFile();
    log.writeLine(QStringLiteral("not through the link"));
    log.saveAll();
    EXPECT_EQ(contentOf(today), "keep me\n");
    EXPECT_FALSE(QFileInfo(dayFile).isSymLink());
    EXPECT_TRUE(log.queue().empty());
    EXPECT_FALSE(contentOf(dayFile).contains("keep me"));
    EXPECT_TRUE(contentOf(dayFile).contains("not through the link"));
    ASSERT_EQ(ui.logLines.size(), 1);
    EXPECT_TRUE(ui.logLines[0].contains(QStringLiteral("was a link to \u201C") + today))
        << ui.logLines[0].toStdString();
    EXPECT_TRUE(ui.logLines[0].contains(QStringLiteral("did not read through it")));
    const QString earlier = folder.dir.filePath(QStringLiteral("earlier log"));
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier line\n");
    }
    ASSERT_TRUE(QFile::remove(dayFile));
    ASSERT_TRUE(QFile::link(earlier, dayFile));
    log.writeLine(QStringLiteral("after the link into the data folder"));
    log.saveAll();
    EXPECT_TRUE(contentOf(dayFile).startsWith("an earlier line\n"));
    EXPECT_TRUE(contentOf(dayFile).contains("after the link into the data folder"));
    ASSERT_EQ(ui.logLines.size(), 2);
    EXPECT_TRUE(ui.logLines[1].contains(QStringLiteral("with the lines it held")));
    ASSERT_TRUE(QFile::remove(dayFile));
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/elsewhere"), dayFile));
    log.writeLine(QStringLiteral("after the dangling link"));
    log.saveAll();
    EXPECT_TRUE(log.queue().empty());
    EXPECT_EQ(contentOf(dayFile).count('\n'), 1) << contentOf(dayFile).toStdString();
    EXPECT_EQ(ui.logLines.size(), 3);

    const QDateTime now(QDate(2024, 12, 1), QTime(12, 0));
    const mode_t kept = ::umask(0);
    playlog::archiveLogs(logs, now);  // makes the archive folder, rwxr-xr-x whatever the umask
    ::umask(kept);
    EXPECT_EQ(QFileInfo(QDir(logs).filePath(QStringLiteral("Archived Logs"))).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                  QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                  QFile::ReadOther | QFile::ExeOther);
    const QString archived = victim("archived");
    ASSERT_TRUE(
        QFile::link(archived, QDir(logs).filePath(QStringLiteral("Archived Logs/Log 2020-01-01"))));
    {
        QFile day(QDir(logs).filePath(QStringLiteral("Log 2020-01-01")));
        ASSERT_TRUE(day.open(QIODevice::WriteOnly));
        day.write("old day\n");
    }
    const QString linkedDay = victim("linked day");
    ASSERT_TRUE(QFile::link(linkedDay, QDir(logs).filePath(QStringLiteral("Log 2020-01-02"))));
    const playlog::ArchiveResult result = playlog::archiveLogs(logs, now);
    EXPECT_EQ(result.merged + result.moved, 0);
    EXPECT_EQ(contentOf(archived), "keep me\n");
    EXPECT_EQ(contentOf(QDir(logs).filePath(QStringLiteral("Log 2020-01-01"))), "old day\n");
    EXPECT_TRUE(QFileInfo(QDir(logs).filePath(QStringLiteral("Log 2020-01-02"))).isSymLink());
    EXPECT_FALSE(
        QFileInfo::exists(QDir(logs).filePath(QStringLiteral("Archived Logs/Log 2020-01-02"))));
    EXPECT_EQ(contentOf(linkedDay), "keep me\n");
}

TEST(PlayLogRulesHistory, AtMostOneOldOrSurplusEntryLeavesPerAppendedLine) {
    const QDateTime now(QDate(2024, 5, 1), QTime(14, 0));
    struct Case {
        const char* name;
        QStringList before;
        qsizetype after;
    } cases[] = {
        {"recent entry stays", {"2024-05-01\t10:00:00\tA"}, 2},
        {"older than six hours leaves", {"2024-05-01\t07:59:00\tA"}, 1},
        {"unreadable date leaves", {"yesterday\t10:00:00\tA"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList history = c.before;
        playlog::appendToRulesHistory(history, QStringLiteral("2024-05-01\t14:00:00\tB"), now);
        EXPECT_EQ(history.size(), c.after);
    }
    QStringList full;
    for (int i = 0; i < 1001; ++i) full << QStringLiteral("2024-05-01\t13:00:00\tA");
    playlog::appendToRulesHistory(full, QStringLiteral("2024-05-01\t14:00:00\tB"), now);
    EXPECT_EQ(full.size(), 1001);
}

}  // namespace
