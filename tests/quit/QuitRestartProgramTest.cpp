// The program killed with SIGKILL finds its play queue again: a first run restores a queue
// (another machine's backup, as a station moved to new hardware meets it) and keeps it in this
// machine's own backup file; SIGKILL ends it without any quit; the file is whole, the library
// untouched, and a second run puts the queue back and writes it out again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <utime.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <string>

#include "core/encodedecode_fileid.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "playlists/backup/PlaylistBackup.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"

namespace {

struct RestartLibrary {
    QByteArray file;
    QStringList uniqueIDs;
};

// `fileIdsKnown`: each record holds its file's ID already, which a run otherwise learns by the
// library's scan on its own thread, at whatever moment that scan comes to the record.
RestartLibrary writeRestartLibrary(const QString& dataFolder, int count,
                                   bool fileIdsKnown = false) {
    QDir().mkpath(dataFolder + QStringLiteral("/Library"));
    const QString saved = encodedecode::libpath();
    encodedecode::setLibpath(dataFolder);
    RestartLibrary library;
    const QDir fixtures(QStringLiteral(KELVARA_FIXTURES_DIR));
    static const char* const kTracks[] = {"tags/eyed3_v24.mp3", "tags/ffmpeg_v24.mp3",
                                          "tags/id3v1only.mp3"};
    {
        zuDb db;
        for (int i = 1; i <= count; ++i) {
            const auto r = db.newRecord();
            db.title(r, 0, QStringLiteral("Track %1").arg(i));
            db.segueTime(r, 0, QStringLiteral("03:00.00"));
            // Files that are there: the cueing never passes over a row as missing.
            const QString path = fixtures.filePath(QString::fromLatin1(kTracks[(i - 1) % 3]));
            db.filepath(r, 0, path);
            if (fileIdsKnown) db.fileID(r, 0, encodedecode::ZuGetFileID(QFileInfo(path)));
            db.UniqueID(r, 0, db.generateNewUniqueID());
            library.uniqueIDs << db.UniqueID(r, 0);
        }
        db.saveDatabase();
    }
    encodedecode::setLibpath(saved);
    QFile file(dataFolder + QStringLiteral("/Library/Kelvara Database"));
    if (file.open(QIODevice::ReadOnly)) library.file = file.readAll();
    return library;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the program until the file reads `expected` (at most a minute); false otherwise.
bool runUntilFileReads(QProcess& program, const QString& path, const QByteArray& expected,
                       QByteArray& output) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        output += program.readAll();
        if (readAll(path) == expected) return true;
    }
    return false;
}

TEST(QuitRestartProgramTest, AfterSIGKILLTheNextStartFindsTheQueueAgain) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString data = home.path() + QStringLiteral("/Music/Kelvara");
    const RestartLibrary library = writeRestartLibrary(data, 3);
    ASSERT_EQ(library.uniqueIDs.size(), 3);
    const QString playlists = data + QStringLiteral("/Playlists");
    QDir().mkpath(playlists);

    // The queue: three tracks, the second with its category, the cue on the first.
    QByteArray queue = "UniqueID\t\n";
    queue += library.uniqueIDs[0].toUtf8() + "\t\n";
    queue += library.uniqueIDs[1].toUtf8() + "\t\n:meta category%09Rock%0D\n";
    queue += library.uniqueIDs[2].toUtf8() + "\t\n:cueoffset 1\n";
    const QString otherMachine = playlists + QStringLiteral("/.Playlist Backup 0123456789abcdef");
    {
        QFile file(otherMachine);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(queue);
    }
    const QString own = playlists + u'/' + PlaylistBackup::defaultName();

    QProcess first;
    first.setProcessEnvironment(nullDeviceEnvironment(home.path()));
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(KELVARA_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(30000));
    QByteArray output;
    ASSERT_TRUE(runUntilFileReads(first, own, queue, output))
        << output.toStdString() << "\nbackup: " << readAll(own).toStdString();
    signalChild(first, SIGKILL);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(readAll(own), queue);
    EXPECT_EQ(readAll(data + QStringLiteral("/Library/Kelvara Database")), library.file);

    // Only this machine's file is left, with a line that the program's own write drops: the
    // second run can only write it back from the queue it restored.
    ASSERT_TRUE(QFile::remove(otherMachine));
    {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("# read back after the crash\n");
    }
    QProcess second;
    second.setProcessEnvironment(nullDeviceEnvironment(home.path()));
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(KELVARA_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted(30000));
    output.clear();
    EXPECT_TRUE(runUntilFileReads(second, own, queue, output)) << output.toStdString();
    signalChild(second, SIGTERM);
    ASSERT_TRUE(second.waitForFinished(60000));
    output += second.readAll();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(readAll(own), queue);
    // The quit saved what the run learnt of the files; every record is still there.
    const QString saved = encodedecode::libpath();
    encodedecode::setLibpath(data);
    {
        zuDb db;
        db.dbLoad();
        ASSERT_EQ(db.recordCount(), 3);
        QStringList ids;
        for (int r = 1; r <= 3; ++r) ids << db.UniqueID(r, 0);
        ids.sort();
        QStringList expected = library.uniqueIDs;
        expected.sort();
        EXPECT_EQ(ids, expected);
    }
    encodedecode::setLibpath(saved);
}

// Runs the program until its main window is shown, then ends it with SIGTERM (its quit);
// false when it did not come up within a minute or did not end with status 0.
bool runAndQuit(const QString& home, QByteArray& output) {
    QProcessEnvironment env = nullDeviceEnvironment(home);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kelvara.startup.info=true"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(KELVARA_PROGRAM), {});
    if (!program.waitForStarted(30000)) return false;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains("main window shown") && waited.elapsed() < 60000 &&
           program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        output += program.readAll();
    }
    signalChild(program, SIGTERM);
    const bool ended = program.waitForFinished(60000);
    output += program.readAll();
    return ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

// The lines of `after` that `before` does not hold at the same place, for a failure's message.
std::string linesChanged(const QByteArray& before, const QByteArray& after) {
    const QList<QByteArray> was = before.split('\n');
    const QList<QByteArray> now = after.split('\n');
    std::string changed;
    for (qsizetype i = 0; i < std::max(was.size(), now.size()); ++i)
        if (was.value(i) != now.value(i))
            changed += "line " + std::to_string(i + 1) +
                       ":\n  was: " + was.value(i).left(300).toStdString() +
                       "\n  now: " + now.value(i).left(300).toStdString() + "\n";
    return changed;
}

struct FileState {
    ino_t inode = 0;
    QByteArray bytes;
};

FileState stateOf(const QString& path) {
    struct stat st {};
    FileState state;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) state.inode = st.st_ino;
    state.bytes = readAll(path);
    return state;
}

// A run that changes nothing in the library leaves its file as it was: the quit does not
// write it again (a save would put a new file, a new inode, in its place). The file holds
// everything a run learns of its tracks, so that each run finds nothing to change wherever its
// quit comes in its scan of the library.
TEST(QuitRestartProgramTest, AQuitWithNothingChangedLeavesTheLibraryFileAsItWas) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString data = home.path() + QStringLiteral("/Music/Kelvara");
    writeRestartLibrary(data, 3, true);
    const QString database = data + QStringLiteral("/Library/Kelvara Database");
    const FileState written = stateOf(database);
    ASSERT_NE(written.inode, 0u);
    for (const char* run : {"the first run", "the second run"}) {
        SCOPED_TRACE(run);
        QByteArray output;
        ASSERT_TRUE(runAndQuit(home.path(), output)) << output.toStdString();
        const FileState after = stateOf(database);
        EXPECT_EQ(after.inode, written.inode) << output.toStdString();
        EXPECT_TRUE(after.bytes == written.bytes) << linesChanged(written.bytes, after.bytes);
    }
}

}  // namespace
