// A station told to end by the system (SIGTERM, as a shutdown does) whose library folder
// cannot take the save, because it is full or read-only: the program ends by itself within
// the shutdown's patience, with status 4, the library file as it was, and the library of the
// run written whole under the program's state folder and named on its error output; the
// save's notice there names the trouble (the disk is full, or mounted read-only).
//
// The folder is made full (a 2 MB tmpfs filled up) or read-only (a read-only bind mount) in a
// mount namespace of the program's own (`unshare -rm`), which needs no privileges where the
// system lets users make namespaces; the test is skipped where it does not.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/encodedecode_state.h"
#include "library/LibraryFileCheck.h"
#include "library/zuDb.h"
#include "playlists/backup/PlaylistBackup.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool namespacesWork() {
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// A library of three tracks whose files the run reads, so that its quit has learnt something
// to save (their lengths).
QByteArray writeLibrary(const QString& dataFolder) {
    QDir().mkpath(dataFolder + QStringLiteral("/Library"));
    const QString saved = encodedecode::libpath();
    encodedecode::setLibpath(dataFolder);
    {
        zuDb db;
        const QDir fixtures(QStringLiteral(KELVARA_FIXTURES_DIR));
        for (const char* track :
             {"tags/eyed3_v24.mp3", "tags/ffmpeg_v24.mp3", "tags/id3v1only.mp3"}) {
            const auto r = db.newRecord();
            db.title(r, 0, QString::fromLatin1(track));
            db.filepath(r, 0, fixtures.filePath(QString::fromLatin1(track)));
            db.UniqueID(r, 0, db.generateNewUniqueID());
        }
        db.saveDatabase();
    }
    encodedecode::setLibpath(saved);
    return readAll(dataFolder + QStringLiteral("/Library/Kelvara Database"));
}

struct Case {
    const char* name;
    // Run in the namespace before the program starts, with $LIB the library folder and $KEEP
    // a folder outside the namespace's mounts.
    const char* mount;
    // What the save's notice says the trouble is.
    const char* cause;
};

const Case kCases[] = {
    {"full",
     "cp -a \"$LIB\"/. \"$KEEP\"/ && mount -t tmpfs -o size=2m none \"$LIB\" && "
     "cp -a \"$KEEP\"/. \"$LIB\"/ && "
     "(dd if=/dev/zero of=\"$LIB/.filler\" bs=4k 2>/dev/null; true)",
     "is full"},
    {"read-only", "mount --bind \"$LIB\" \"$LIB\" && mount -o remount,bind,ro \"$LIB\"",
     "mounted read-only"},
};

TEST(QuitUnsavedLibraryProgramTest, ASignalEndsTheProgramWhenTheLibraryCannotBeSaved) {
    if (!namespacesWork()) GTEST_SKIP() << "unshare -rm is not allowed here";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString data = home.path() + QStringLiteral("/Music/Kelvara");
        const QString library = data + QStringLiteral("/Library");
        const QByteArray file = writeLibrary(data);
        ASSERT_FALSE(file.isEmpty());
        const QString keep = home.path() + QStringLiteral("/keep");
        QDir().mkpath(keep);
        const QString backup = data + QStringLiteral("/Playlists/") + PlaylistBackup::defaultName();

        QProcessEnvironment env = programEnvironment(home.path());
        env.insert(QStringLiteral("KELVARA_AUDIO"), QStringLiteral("null"));
        env.insert(QStringLiteral("LIB"), library);
        env.insert(QStringLiteral("KEEP"), keep);
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        // The shell ignores the signal and waits; the program gets it and does its quit.
        const QString script = QString::fromLatin1(c.mount) +
                               QStringLiteral(" && trap '' TERM && \"$0\" & echo pid $!; wait $!");
        program.start(QStringLiteral("unshare"),
                      {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                       QStringLiteral(KELVARA_PROGRAM)});
        ASSERT_TRUE(program.waitForStarted(30000));
        QByteArray output;
        qint64 pid = 0;
        QElapsedTimer waited;
        waited.start();
        // Up once it has written its queue's backup (the playlists are not on the mount).
        while (waited.elapsed() < 60000 && program.state() == QProcess::Running &&
               !(pid > 0 && QFileInfo::exists(backup))) {
            program.waitForReadyRead(100);
            output += program.readAll();
            const qsizetype at = output.indexOf("pid ");
            if (pid == 0 && at >= 0 && output.indexOf('\n', at) > at)
                pid = output.mid(at + 4, output.indexOf('\n', at) - at - 4).trimmed().toLongLong();
        }
        ASSERT_GT(pid, 0) << output.toStdString();
        ASSERT_TRUE(QFileInfo::exists(backup)) << output.toStdString();
        signalChild(pid, SIGTERM);
        // A shutdown waits some seconds before SIGKILL; the quit must not need a person.
        const bool ended = program.waitForFinished(60000);
        output += program.readAll();
        if (!ended) signalChild(pid, SIGKILL);
        ASSERT_TRUE(ended) << "the program waited after SIGTERM\n" << output.toStdString();
        EXPECT_EQ(program.exitCode(), 4) << output.toStdString();
        EXPECT_TRUE(output.contains("Kelvara quit without saving the library"))
            << output.toStdString();
        // The save says what kept it from the folder; no other station is blamed.
        EXPECT_TRUE(output.contains(c.cause)) << output.toStdString();
        EXPECT_FALSE(output.contains("being saved by")) << output.toStdString();

        // The library file outside the namespace was never touched; the run's library is
        // whole under the state folder, named in the output.
        EXPECT_EQ(readAll(library + QStringLiteral("/Kelvara Database")), file);
        const QDir unsaved(home.path() + QStringLiteral("/.local/state/Kelvara/Unsaved Libraries"));
        const QStringList copies = unsaved.entryList(QDir::Files);
        ASSERT_EQ(copies.size(), 1) << output.toStdString();
        EXPECT_TRUE(output.contains(unsaved.filePath(copies[0]).toUtf8())) << output.toStdString();
        const QByteArray copy = readAll(unsaved.filePath(copies[0]));
        EXPECT_TRUE(libraryfile::looksComplete(copy));
        EXPECT_EQ(copy.count("\n99* ----"), 3);
    }
}

}  // namespace
