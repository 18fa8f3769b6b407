// Two starts of the program as main() builds it for one user, with no session bus to keep it
// single: the second is refused with a message that names the run already there, and leaves
// that run's library, queue and playlist backup as they were. Two runs used to share one
// library and one backup, each writing over the other's. A run killed with SIGKILL leaves no
// lock behind: the next start opens.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "playlists/backup/PlaylistBackup.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"
#include "support/ToneStation.h"

namespace {

// A file's bytes and the time it was last written.
struct FileState {
    QByteArray bytes;
    QDateTime written;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QString& path) {
    QFile file(path);
    return {file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(),
            QFileInfo(path).lastModified()};
}

// Starts the program and waits (at most two minutes) until it has shown its main window or
// ended; true when it showed the window.
bool startAndOpen(QProcess& program, const QString& home, QByteArray& output) {
    return startUntil(program, QStringLiteral(KELVARA_PROGRAM), nullDeviceEnvironment(home), output,
                      [](const QByteArray& written) {
                          return written.contains("kelvara.startup: main window shown");
                      });
}

void kill(QProcess& program) {
    signalChild(program, SIGKILL);
    program.waitForFinished(30000);
}

TEST(SecondRunProgram, ASecondStartIsRefusedAndAKilledRunLeavesNoLock) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const tonestation::Station station = tonestation::writeStation(
        home.path(), {440, 660, 880}, 5.0, QStringLiteral("00:04.00"), 1.0);
    // Nothing plays by itself: the queue is the one the backup brings, its first row played.
    ASSERT_TRUE(QFile::remove(station.eventsFile()));
    const QString backup =
        station.data + QStringLiteral("/Playlists/") + PlaylistBackup::defaultName();
    {
        QFile file(backup);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("UniqueID\t\n" + station.uniqueIDs.join(QStringLiteral("\t\n")).toUtf8() +
                   "\t\n:cueoffset 1\n");
    }
    const FileState queue = stateOf(backup);

    QProcess first;
    QByteArray firstOutput;
    ASSERT_TRUE(startAndOpen(first, home.path(), firstOutput)) << firstOutput.toStdString();
    const FileState library = stateOf(station.libraryFile());

    QProcess second;
    QByteArray told;
    const bool opened = startAndOpen(second, home.path(), told);
    if (opened) kill(second);
    ASSERT_FALSE(opened) << "the second start runs beside the first";
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(
        QStringLiteral("Kelvara is already running for this user on this computer (process %1).")
            .arg(first.processId())
            .toUtf8()))
        << told.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(stateOf(station.libraryFile()), library);
    EXPECT_EQ(stateOf(backup), queue);

    // Killed, the first run leaves its queue in the backup and no lock: the next start opens.
    kill(first);
    EXPECT_EQ(stateOf(backup).bytes, queue.bytes);
    QProcess next;
    QByteArray nextOutput;
    EXPECT_TRUE(startAndOpen(next, home.path(), nextOutput)) << nextOutput.toStdString();
    kill(next);
}

}  // namespace
