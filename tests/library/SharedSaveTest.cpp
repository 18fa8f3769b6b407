// Two stations saving one shared library file: the save lock that names its holder, and
// the save that keeps the other station's newer file as a dated copy before writing its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <QDir>
#include <QFile>
#include <ctime>
#include <functional>

#include "DatabaseTestSupport.h"
#include "LibrarySeamDoubles.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseFormat.h"
#include "library/SharedSaveLock.h"
#include "support/PrivateMounts.h"
#include "support/SignalChild.h"

namespace {

using libraryfile::SharedSaveLock;

void markVersionCurrent() { markLibraryVersionCurrent(); }

// Record indices run from 1 to recordCount() inclusive. Sorting makes a comparison depend on which
// titles exist and not on record order, so an expected list must be written in sorted order too,
// as "From B" before "Shared".
QStringList titles(FileTestDb& db) {
    QStringList out;
    for (zuDb::Index i = 1; i <= db.recordCount(); ++i) out << db.rec(i).song[1];
    out.sort();
    return out;
}

// The path is built from the title: "From A" is filed under Macintosh HD:Music:From A.mp3.
// Different titles therefore also give different file paths.
void addTrack(FileTestDb& db, const QString& title) {
    const auto i = db.newRecord();
    db.rec(i).song[1] = title;
    db.filepath(i, 0, QStringLiteral("Macintosh HD:Music:") + title + QStringLiteral(".mp3"));
    db.libraryChanged(true);
}

TEST(SharedSaveLock, TheLockNamesItsHolderAndOneLeftBehindIsTakenOver) {
    DataFolder folder;
    // The lock is given an open descriptor of the folder, not a path, so the descriptor must stay
    // open for as long as any lock made from it is in use.
    const int fd = ::open(QFile::encodeName(folder.dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const QString name = QString::fromLatin1(SharedSaveLock::kName);
    {
        // Both locks belong to this one process and still exclude each other, since they are given
        // different station and machine names. The inner scope ends them before the check that the
        // file is gone.
        SharedSaveLock first(fd, QStringLiteral("Studio A"), QStringLiteral("M1"));
        ASSERT_TRUE(first.held());
        EXPECT_TRUE(folder.read(name).startsWith("Studio A [M1] (process "));
        SharedSaveLock second(fd, QStringLiteral("Studio B"), QStringLiteral("M2"));
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.otherHolder().startsWith(QStringLiteral("Studio A")));
    }
    EXPECT_FALSE(QFile::exists(folder.file(name))) << "the holder removes its lock";

    // The child exits at once and is reaped, which yields a process number that no longer belongs
    // to a process. Without the waitpid it would linger as a zombie, and a zombie still answers a
    // probe for its existence.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ::waitpid(gone, nullptr, 0);
    const QByteArray alive = QByteArray::number(qint64(getpid()));
    // The lock is taken here as machine M1. For a lock from M2 the process number says nothing
    // about this machine, so only its age can free it: age 0 is refused, kStaleSeconds + 60 is
    // taken over. A fresh lock from M1 is judged by whether its process still runs.
    const struct {
        const char* what;
        QByteArray lock;
        qint64 ageSeconds;
        bool taken;
    } cases[] = {
        {"another machine's fresh lock", "Studio C [M2] (process 1, now)\n", 0, false},
        {"this machine's lock of a running process", "A [M1] (process " + alive + ")\n", 0, false},
        {"this machine's lock of a process that is gone",
         "A [M1] (process " + QByteArray::number(qint64(gone)) + ")\n", 0, true},
        {"a lock older than a save can take", "Studio C [M2] (process 1, then)\n",
         SharedSaveLock::kStaleSeconds + 60, true},
    };
    for (const auto& c : cases) {
        folder.write(name, c.lock);
        const time_t when = time(nullptr) - time_t(c.ageSeconds);
        // Setting the file times back makes the lock look old without waiting. The 60 seconds
        // beyond the limit keep the case clear of the boundary.
        const struct utimbuf times { when, when };
        ASSERT_EQ(::utime(QFile::encodeName(folder.file(name)).constData(), &times), 0);
        {
            SharedSaveLock lock(fd, QStringLiteral("Studio A"), QStringLiteral("M1"));
            EXPECT_EQ(lock.held(), c.taken) << c.what;
        }
        // The lock object has ended by now. One that was taken over has removed the file, while
        // one that was refused must leave the other holder's file alone, so existence is the
        // opposite of taken.
        EXPECT_EQ(QFile::exists(folder.file(name)), !c.taken) << c.what;
        QFile::remove(folder.file(name));
    }
    ::close(fd);
}

// A station killed at any moment while it takes and gives back its lock (a crash mid-save)
// leaves no lock or a whole one naming its process, so the next save of this machine takes
// it over at once; a lock made empty and then written would, killed between the two, name
// no one and hold every save off for minutes.
TEST(SharedSaveLock, AHolderKilledAtAnyMomentLeavesALockTheNextSaveTakes) {
    DataFolder folder;
    const int fd = ::open(QFile::encodeName(folder.dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    // The wait before the kill is 200 + (run * 37) % 900 microseconds: 200 for run 0, 237 for run
    // 1, 1088 for run 24, then 225 for run 25. The kills thus land at many different points of the
    // take and release cycle.
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE(run);
        const pid_t holder = fork();
        if (holder == 0) {
            // Each pass constructs and destroys one lock, so the kill can fall while the file is
            // being made, held or removed. The child leaves this loop only by being killed.
            for (;;) SharedSaveLock lock(fd, QStringLiteral("Studio A"), QStringLiteral("M1"));
        }
        ::usleep(useconds_t(200 + (run * 37) % 900));
        // The holder must be both dead and reaped before the next lock is tried, because an
        // unreaped process would still count as existing.
        signalChild(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        // This lock ends with the run and gives its file back, so the next holder starts in a
        // folder without a lock.
        SharedSaveLock next(fd, QStringLiteral("Studio A"), QStringLiteral("M1"));
        ASSERT_TRUE(next.held()) << next.otherHolder().toStdString();
    }
    ::close(fd);
}

// A folder that will not take the save lock at all is told as what it is, with its remedy:
// no other station is saving, and none is named. Each save runs in a child process, which
// gets mounts of its own for the disk that is full and the one mounted read-only; a folder
// root may write is marked unchangeable instead of closed to the user.
TEST(SharedSaveTest, AFolderThatTakesNoLockIsToldAsSuchNotAsAnotherStation) {
    DataFolder folder;
    markVersionCurrent();
    {
        FileTestDb first;
        addTrack(first, QStringLiteral("Kept"));
        first.saveDatabase();
    }
    // These bytes are the reference: every case starts from a copy of them, and the refused save
    // must leave that copy identical.
    const QByteArray saved = folder.read(QStringLiteral("Kelvara Database"));
    // The folder under test is a subfolder, so it can be closed, filled or mounted over while the
    // file for the alerts, which lies outside it, can still be written.
    const QString disk = folder.file(QStringLiteral("disk"));
    const QString told = folder.file(QStringLiteral("told"));
    const auto putLibrary = [&] {
        QDir().mkpath(disk);
        QFile file(QDir(disk).filePath(QStringLiteral("Kelvara Database")));
        return file.open(QIODevice::WriteOnly) && file.write(saved) == saved.size();
    };
    // Permission bits do not stop root, hence the two ways. Mode 0555 still allows listing and
    // reading, so the library can be loaded and only the save has to fail.
    const auto closeFolder = [&] {
        return ::geteuid() == 0 ? privatemounts::setImmutable(disk, true)
                                : ::chmod(QFile::encodeName(disk).constData(), 0555) == 0;
    };
    // This runs in the parent after every case, also those that never closed the folder. Without
    // it the folder's entries could not be deleted before the next case.
    const auto openFolder = [&] {
        if (::geteuid() == 0) privatemounts::setImmutable(disk, false);
        ::chmod(QFile::encodeName(disk).constData(), 0755);
    };
    // prepare runs in the child, after the child has entered its own mounts when ownMounts is set.
    // cause is the wording the alert must contain.
    const struct {
        const char* what;
        bool ownMounts;
        std::function<bool()> prepare;
        const char* cause;
    } cases[] = {
        {"a folder that cannot be written", false, [&] { return putLibrary() && closeFolder(); },
         "cannot be written"},
        {"the same with the lock of a save that never finished left in it", false,
         [&] {
             if (!putLibrary()) return false;
             // The old lock has to be written before the folder is closed, as nothing can be
             // created in it afterwards. It is old enough to be taken over, so the only obstacle
             // left is the folder, and the alert must not blame Studio C.
             const QString lock = QDir(disk).filePath(QString::fromLatin1(SharedSaveLock::kName));
             QFile file(lock);
             if (!file.open(QIODevice::WriteOnly)) return false;
             file.write("Studio C [M2] (process 1, then)\n");
             file.close();
             const time_t then = time(nullptr) - time_t(SharedSaveLock::kStaleSeconds + 60);
             const struct utimbuf times { then, then };
             return ::utime(QFile::encodeName(lock).constData(), &times) == 0 && closeFolder();
         },
         "cannot be written"},
        {"a disk mounted read-only", true,
         [&] { return putLibrary() && privatemounts::bindReadOnly(disk); }, "read-only"},
        {"a full disk", true,
         [&] {
             // The order matters: the mount comes first because it hides what the folder held, the
             // library goes in while there is room, and the filler then uses up the rest of the
             // 256 KiB.
             return privatemounts::mountSmallDisk(disk, 256 * 1024) && putLibrary() &&
                    privatemounts::fill(folder.file(QStringLiteral("disk/filler"))) > 0;
         },
         "is full"},
    };
    int tried = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(told);
        const pid_t child = ::fork();
        if (child == 0) {
            // Exit codes 77 and 78 mean the case could not be set up. They are kept apart from the
            // result codes 0 to 3, which are built from two bits further down.
            if (c.ownMounts && !privatemounts::enter()) ::_exit(77);
            if (!c.prepare()) ::_exit(78);
            UiServicesDouble ui;
            // The library path and the alerts change only in the child's copy of memory, so the
            // parent and the later cases are not affected.
            encodedecode::setLibpath(disk);
            FileTestDb db;
            db.dbLoad();
            addTrack(db, QStringLiteral("Held back"));
            db.saveDatabase();
            QFile out(told);
            out.open(QIODevice::WriteOnly);
            out.write(ui.alerts.join(QStringLiteral("\n----\n")).toUtf8());
            // The file is closed by hand because _exit runs no destructors, and text still
            // buffered would be lost.
            out.close();
            QFile library(QDir(disk).filePath(QStringLiteral("Kelvara Database")));
            const bool asBefore = library.open(QIODevice::ReadOnly) && library.readAll() == saved;
            // The two findings travel as bits of the exit code: 1 for a save not refused with
            // exactly one alert, 2 for a changed library file. A code of 2 thus means refused
            // properly, but the file was altered.
            const bool refused = !db.lastSaveSucceeded() && ui.alerts.size() == 1;
            ::_exit((refused ? 0 : 1) | (asBefore ? 0 : 2));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The folder is opened again before the next assertions, since a failing ASSERT leaves the
        // test at once and would leave the folder closed.
        openFolder();
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77) continue;  // no mounts of its own here
        ASSERT_NE(WEXITSTATUS(status), 78) << "the folder could not be prepared";
        ++tried;
        const QString alert = QString::fromUtf8(folder.read(QStringLiteral("told")));
        EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "refused, with one alert: " << alert.toStdString();
        EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "the library file is left as it was";
        EXPECT_FALSE(alert.contains(QStringLiteral("being saved by"))) << alert.toStdString();
        EXPECT_FALSE(alert.contains(QStringLiteral("Studio C"))) << alert.toStdString();
        EXPECT_TRUE(alert.contains(QString::fromLatin1(c.cause))) << alert.toStdString();
        EXPECT_TRUE(alert.contains(disk)) << "names the folder: " << alert.toStdString();
        EXPECT_TRUE(alert.contains(QStringLiteral("then try again"))) << alert.toStdString();
        // The next case then begins with an empty folder, without the library or an old lock from
        // this one.
        QDir(disk).removeRecursively();
    }
    if (tried < 2) GTEST_SKIP() << "no mounts of the test's own here";
}

TEST(SharedSaveTest, AStationSavingAfterAnotherKeepsItsSaveAsADatedCopyAndWritesItsOwn) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    FileTestDb first;
    addTrack(first, QStringLiteral("Shared"));
    first.saveDatabase();

    // Both stations hold the library; A adds a track and saves it first.
    FileTestDb a, b;
    // Both load before A saves, so what b knows of the file is older than the file it will find
    // when it saves.
    a.dbLoad();
    b.dbLoad();
    addTrack(a, QStringLiteral("From A"));
    a.saveDatabase();
    ASSERT_TRUE(a.lastSaveSucceeded());
    // A is another machine: its file names it.
    QByteArray saved = folder.read(QStringLiteral("Kelvara Database"));
    // The marker is five characters long, counting the line break and the blank, so a marker found
    // at 100 puts the value at 105. The value runs up to the next line break and is replaced
    // whole.
    const qsizetype id = saved.indexOf("\nid] ") + 5;
    saved.replace(id, saved.indexOf('\n', id) - id, "0A0A0A0A-0000-0000-0000-00000000000A");
    // The same bytes serve later as the expected content of the dated copy, so they must not be
    // changed after this point.
    folder.write(QStringLiteral("Kelvara Database"), saved);
    addTrack(b, QStringLiteral("From B"));
    ui.alerts.clear();
    b.saveDatabase();
    EXPECT_TRUE(b.lastSaveSucceeded());
    FileTestDb check;
    check.dbLoad();
    // "From A" is absent: b never loaded that track, and saving does not merge the two libraries.
    // It survives only in the copy.
    EXPECT_EQ(titles(check), QStringList({QStringLiteral("From B"), QStringLiteral("Shared")}))
        << "B's library is the one saved";
    const QStringList kept =
        QDir(folder.dir.path()).entryList({QStringLiteral("Kelvara Database saved elsewhere *")});
    // ASSERT is needed here, because kept[0] is read next and an empty list has no such element.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(folder.read(kept[0]), saved) << "A's save is kept whole beside it";
    ASSERT_EQ(ui.alerts.size(), 1);
    EXPECT_TRUE(ui.alerts[0].contains(kept[0])) << ui.alerts[0].toStdString();

    // B's next save is its own file's successor: no further copy.
    addTrack(b, QStringLiteral("Later"));
    ui.alerts.clear();
    b.saveDatabase();
    EXPECT_TRUE(ui.alerts.isEmpty());
    EXPECT_EQ(QDir(folder.dir.path())
                  .entryList({QStringLiteral("Kelvara Database saved elsewhere *")})
                  .size(),
              1);

    // While another station holds the lock, nothing is written.
    const QByteArray before = folder.read(QStringLiteral("Kelvara Database"));
    // The lock was written just now, so it is far from stale, and it names another machine, so
    // process 7 is not looked up here.
    folder.write(QString::fromLatin1(SharedSaveLock::kName), "Studio C [M2] (process 7)\n");
    addTrack(b, QStringLiteral("Held back"));
    ui.alerts.clear();
    b.saveDatabase();
    EXPECT_FALSE(b.lastSaveSucceeded());
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Database")), before);
    ASSERT_EQ(ui.alerts.size(), 1);
    EXPECT_TRUE(ui.alerts[0].contains(QStringLiteral("Studio C")));
}

}  // namespace
