// The play queue's backup found damaged at a start of the program as main() builds it. The
// first run: six MP3 tracks imported through the Import window and queued, Play and two Segues
// (the third on air), File > Quit. The backup is then damaged as a failing disk or a copy
// leaves it, and the next start puts back every row it still holds, each in its place: with
// lines of garbage among the rows that played, or its first line overwritten, the row cued next
// is the one that was; a file cut at half gives the rows it holds, whose cue is lost. The
// operator is told once, and the file as it was is kept as a playlist of its own before the
// queue's save replaces it; an empty backup (a queue played out) is no damage.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <vector>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "platform/files/BackgroundWrites.h"
#include "playlists/backup/PlaylistBackup.h"
#include "playlists/backup/PlaylistBackupFormat.h"
#include "support/DataFolderFiles.h"
#include "support/ImportedTracks.h"
#include "support/OpenedProgram.h"
#include "support/ProgramOpening.h"
#include "support/ProgramRuns.h"
#include "support/QueueRows.h"
#include "support/WaitUntil.h"

namespace {

using datafolderfiles::Files;

constexpr int kTracks = 6;
const QString kTold = QStringLiteral("The playlist backup");

QString queueFile() { return QStringLiteral("Playlists/") + PlaylistBackup::defaultName(); }

// The kept copies of a damaged backup, by their paths.
Files keptCopies(const Files& files) {
    Files kept;
    for (const auto& [path, bytes] : files)
        if (path.startsWith(QStringLiteral("Playlists/Playlist Backup damaged ")))
            kept[path] = bytes;
    return kept;
}

// The first run: its data folder's files once it has quit, and the queue by unique ID.
struct Station {
    Files files;
    std::vector<QString> queue;
};

Station runTheStation(const QString& media) {
    Station station;
    ProgramRuns run;
    form1* w = run.open();
    if (!w) {
        ADD_FAILURE() << "the first run did not open";
        return station;
    }
    for (int k = 1; k <= kTracks; ++k) {
        const QString name = QStringLiteral("Track %1").arg(k, 2, 10, QLatin1Char('0'));
        importedtracks::Track t{name + QStringLiteral(".mp3"), 30, 300 + 40 * k};
        t.title = name;
        EXPECT_TRUE(importedtracks::write(media, t));
    }
    const std::map<QString, std::int64_t> imported = importedtracks::importFolder(*w, media);
    EXPECT_EQ(imported.size(), std::size_t(kTracks));
    if (imported.size() != std::size_t(kTracks)) return station;
    std::vector<std::int64_t> rows;
    for (const auto& [file, record] : imported) {
        rows.push_back(record);
        station.queue.push_back(zuDbMod::zuData().UniqueID(record, 0));
    }
    ZuList& queue = *w->cPlaylist()->list();
    queue.insertRows(rows, 1, std::vector<QString>(rows.size()), false);
    w->cueNext(true);
    const auto onAir = [&](std::size_t row) {
        return waitUntil(
            [&] {
                return w->DeckCurrent && w->DeckCurrent->playing &&
                       w->DeckCurrent->dbRecord() == rows[row] && !w->nextSongInProgress &&
                       w->DeckNext && w->DeckNext->dbRecord() == rows[row + 1] &&
                       !w->cueNextIsDirty();
            },
            20000);
    };
    EXPECT_TRUE(waitUntil([&] { return !w->cueNextIsDirty(); }, 20000));
    OpenedProgram::press(w->play());
    EXPECT_TRUE(onAir(0));
    for (std::size_t row = 1; row <= 2; ++row) {
        OpenedProgram::press(w->Segway());
        EXPECT_TRUE(onAir(row)) << "row " << row + 1 << " on air";
    }
    EXPECT_EQ(programopening::quitByTheMenu(w), 0);
    run.end();
    station.files = datafolderfiles::read(run.data.path());
    return station;
}

TEST(DamagedBackupProgram, EveryRowItHoldsComesBackInItsPlaceToldOnceAndTheFileIsKept) {
    QTemporaryDir media;
    const Station station = runTheStation(media.path());
    ASSERT_EQ(station.queue.size(), std::size_t(kTracks));
    ASSERT_TRUE(station.files.count(queueFile()));
    const QByteArray whole = station.files.at(queueFile());
    const playlistbackup::Read written = playlistbackup::read(whole);
    ASSERT_EQ(written.entries.size(), std::size_t(kTracks));
    // The third row on air at the quit is cued again: two rows played before it.
    ASSERT_EQ(written.cueOffset, 2);

    // Lines of garbage after the first row: among the rows that played.
    QByteArray garbage = whole;
    const qsizetype second = garbage.indexOf('\n', garbage.indexOf('\n') + 1) + 1;
    garbage.insert(second, QByteArray("\x9c\xff\x01\t\t\n\x13\x37 no row at all\x7f\n"));
    QByteArray header = whole;
    header.replace(0, 6, QByteArray("\xde\xad\xbe\xef\x00\x07", 6));
    // Cut at half: the rows whose line is there up to its TAB, after the header.
    const QByteArray half = whole.left(whole.size() / 2);
    const QList<QByteArray> halfLines = half.split('\n').mid(1);
    const auto cutRows = std::count_if(halfLines.begin(), halfLines.end(),
                                       [](const QByteArray& line) { return line.endsWith('\t'); });
    const std::vector<QString> cut{station.queue.begin(), station.queue.begin() + cutRows};
    const struct {
        const char* name;
        QByteArray backup;
        std::vector<QString> rows;  // the queue put back
        int cueOffset;              // its cue
        bool damaged;
    } cases[] = {
        {"whole", whole, station.queue, 2, false},
        {"garbage among the rows that played", garbage, station.queue, 2, true},
        {"its first line overwritten", header, station.queue, 2, true},
        {"cut at half", half, cut, 0, true},
        {"empty", QByteArray(), {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files = station.files;
        files[queueFile()] = c.backup;
        ProgramRuns run;
        datafolderfiles::write(run.data.path(), files);
        const qsizetype toldBefore = report1::instance().text().count(kTold);
        const auto told = [&] { return report1::instance().text().count(kTold) - toldBefore; };
        form1* w = run.open();
        ASSERT_NE(w, nullptr);
        ZuList& queue = *w->cPlaylist()->list();
        if (!c.rows.empty()) {
            ASSERT_TRUE(waitUntil([&] { return queue.listCount > 0; }, 30000));
        }
        EXPECT_EQ(queuerows::uniqueIDs(*w), c.rows);
        EXPECT_EQ(queue.cueOffset, c.cueOffset);
        if (!c.rows.empty()) {
            EXPECT_EQ(zuDbMod::zuData().UniqueID(queue.CuedRecord(1), 0), c.rows[c.cueOffset])
                << "the row cued next";
        }

        const QString report = report1::instance().text();
        EXPECT_EQ(told(), c.damaged ? 1 : 0) << report.toStdString();
        const Files kept = keptCopies(datafolderfiles::read(run.data.path()));
        ASSERT_EQ(kept.size(), c.damaged ? 1u : 0u);
        if (!c.damaged) {
            run.end();
            continue;
        }
        EXPECT_EQ(kept.begin()->second, c.backup) << "the file as it was";
        EXPECT_TRUE(report.contains(QFileInfo(kept.begin()->first).fileName()))
            << report.toStdString();
        if (c.cueOffset == 0) {
            EXPECT_TRUE(report.contains(QStringLiteral("check which of them have played")))
                << report.toStdString();
        }

        // The queue's save writes the rows put back; the copy stays as it was.
        EXPECT_TRUE(w->playlistBackupSaveChanges());
        platform::waitForBackgroundWrites();
        const Files now = datafolderfiles::read(run.data.path());
        const playlistbackup::Read saved = playlistbackup::read(now.at(queueFile()));
        EXPECT_EQ(saved.entries.size(), c.rows.size());
        EXPECT_TRUE(now.at(queueFile()).contains(":cueoffset ")) << "a whole file";
        EXPECT_EQ(keptCopies(now), kept);
        EXPECT_EQ(told(), 1) << "told once";
        EXPECT_EQ(programopening::quitByTheMenu(w), 0);
        run.end();
    }
}

}  // namespace
