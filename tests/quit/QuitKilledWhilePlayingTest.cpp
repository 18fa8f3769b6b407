// The program killed with SIGKILL while a track plays: the playlist it played (opened by its
// start-up event and started by itself, on the null audio device) is found again on the next
// start from the playlist backup, and the library file is whole with every record.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "../playback/AVEngineTestSupport.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "playlists/backup/PlaylistBackup.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"
#include "support/ToneStation.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the program until `done` (at most two minutes); false otherwise.
bool runUntil(QProcess& program, const std::function<bool()>& done, QByteArray& output) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        output += program.readAll();
        if (done()) return true;
    }
    return false;
}

QStringList queuedIDs(const QByteArray& backup) {
    QStringList ids;
    for (const QByteArray& line : backup.split('\n'))
        if (line.endsWith('\t') && line != "UniqueID\t") ids << QString::fromUtf8(line.chopped(1));
    return ids;
}

TEST(QuitKilledWhilePlaying, TheNextStartFindsThePlaylistAndEveryRecord) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const tonestation::Station station = tonestation::writeStation(
        home.path(), {440, 660, 880}, 20.0, QStringLiteral("00:18.00"), 1.0);
    const QString backup =
        station.data + QStringLiteral("/Playlists/") + PlaylistBackup::defaultName();

    QProcess first;
    first.setProcessEnvironment(nullDeviceEnvironment(home.path()));
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(KELVARA_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(30000));
    QByteArray output;
    // On air: the first track is in the play log and the backup holds the playlist.
    ASSERT_TRUE(runUntil(
        first,
        [&] {
            return tonestation::playsLogged(station) >= 1 &&
                   queuedIDs(readAll(backup)) == station.uniqueIDs;
        },
        output))
        << output.toStdString() << "\nbackup: " << readAll(backup).toStdString();
    signalChild(first, SIGKILL);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    const QByteArray queue = readAll(backup);
    EXPECT_EQ(queuedIDs(queue), station.uniqueIDs);

    // The next start must find the queue in the backup, not by the start-up event again; a line
    // that the program's own write drops shows that it wrote the restored queue back.
    ASSERT_TRUE(QFile::remove(station.eventsFile()));
    {
        QFile file(backup);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("# read back after the crash\n");
    }
    QProcess second;
    second.setProcessEnvironment(nullDeviceEnvironment(home.path()));
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(KELVARA_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted(30000));
    output.clear();
    EXPECT_TRUE(runUntil(
        second, [&] { return readAll(backup) == queue; }, output))
        << output.toStdString() << "\nbackup: " << readAll(backup).toStdString();
    signalChild(second, SIGKILL);
    second.waitForFinished(30000);

    // The library file is whole: every record with its unique ID. Its load counts the starts
    // in the settings, so it gets a store of its own: a write without one would be reported,
    // and the report would wait for somebody in whatever test runs next.
    const QString saved = encodedecode::libpath();
    encodedecode::setLibpath(station.data);
    {
        TestSettings settings;
        zuDb db;
        db.dbLoad();
        ASSERT_EQ(db.recordCount(), 3);
        QStringList ids;
        for (int r = 1; r <= 3; ++r) ids << db.UniqueID(r, 0);
        EXPECT_EQ(ids, station.uniqueIDs);
    }
    encodedecode::setLibpath(saved);
    EXPECT_FALSE(encodedecode::errorPending());
}

}  // namespace
