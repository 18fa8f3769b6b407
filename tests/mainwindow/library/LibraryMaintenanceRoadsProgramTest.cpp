// The library's upkeep on the program as main() builds it, with MP3 files imported through the
// Import window:
// - a queue backup whose entry is the web address of a show the station downloaded (a backup
//   of another machine's, or of an older run, that names tracks by their location) comes
//   back at the start as the show's own track, found as the file the downloads folder keeps
//   for that address;
// - categories given to many tracks at once in the category editor, the program quit by its
//   menu at once: the tag writes still queued at the quit reach every file, the quit telling
//   of them in the wait window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "../../playback/AVEngineTestSupport.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "categories/cat1.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "platform/files/BackgroundWrites.h"
#include "playlists/backup/PlaylistBackup.h"
#include "support/ImportedTracks.h"
#include "support/ProgramOpening.h"
#include "support/ProgramRuns.h"
#include "support/WaitUntil.h"
#include "tools/wait1.h"

namespace {

constexpr int kCategoriesField = 6;

using programopening::quitByTheMenu;

using Station = ProgramRuns;

std::int64_t importOne(form1& w, const QString& folder, const importedtracks::Track& track) {
    EXPECT_TRUE(importedtracks::write(folder, track));
    const auto records = importedtracks::importFolder(w, folder);
    const auto found = records.find(track.file);
    return found == records.end() ? 0 : found->second;
}

TEST(LibraryMaintenanceRoadsProgram, AWebEntryOfTheBackupComesBackAsItsDownloadedFile) {
    Station station;
    form1* w = station.open();
    ASSERT_NE(w, nullptr);
    // The show an event fetched from http://127.0.0.1/shows/News.mp3, kept in the downloads
    // folder under the address's name and imported from there.
    const QString downloads = encodedecode::DownloadsFolder();
    ASSERT_FALSE(downloads.isEmpty());
    ASSERT_TRUE(QDir().mkpath(downloads));
    importedtracks::Track show{QStringLiteral("127.0.0.1_shows_News.mp3"), 5, 550};
    show.title = QStringLiteral("News");
    const std::int64_t record = importOne(*w, downloads, show);
    ASSERT_GT(record, 0);
    ASSERT_EQ(quitByTheMenu(w), 0);
    station.end();

    // The backup names the show by its address only, under a unique ID this library never had.
    const QString backup =
        QDir(PlaylistBackup::playlistsFolder()).filePath(PlaylistBackup::defaultName());
    {
        QFile file(backup);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(
            "Location\tUniqueID\t\n"
            "http://127.0.0.1/shows/News.mp3\tNOT-IN-THIS-LIBRARY\t\n"
            ":cueoffset 0\n");
    }

    w = station.open();
    ASSERT_NE(w, nullptr);
    ZuList& queue = *w->cPlaylist()->list();
    EXPECT_TRUE(waitUntil([&] { return queue.listCount == 1; }, 20000))
        << queue.listCount << " rows in the queue";
    ASSERT_GE(queue.listCount, 1);
    EXPECT_EQ(zuDbMod::zuData().title(queue.recordAt(1), 0), QStringLiteral("News"));
}

// The tracks' Kelvara tag field of the categories, as the file keeps it.
int filesTagged(const std::vector<QString>& files, const QString& categories) {
    int tagged = 0;
    for (const QString& file : files)
        if (encodedecode::resRead(kCategoriesField, QFileInfo(file)) == categories) ++tagged;
    return tagged;
}

TEST(LibraryMaintenanceRoadsProgram, TagWritesStillQueuedAtTheQuitReachTheFiles) {
    Station station;
    form1* w = station.open();
    ASSERT_NE(w, nullptr);
    // Many short MP3 tracks: the writer, which pauses after every fourth file, is far from
    // done with them when the quit comes straight after the edit.
    constexpr int kTracks = 240;
    QTemporaryDir media;
    importedtracks::Track tone{QStringLiteral("Tone 000.mp3"), 1, 660};
    ASSERT_TRUE(importedtracks::write(media.path(), tone));
    const QString first = media.filePath(tone.file);
    std::vector<QString> files{first};
    for (int i = 1; i < kTracks; ++i) {
        const QString copy =
            media.filePath(QStringLiteral("Tone %1.mp3").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::copy(first, copy));
        files.push_back(copy);
    }
    const auto records = importedtracks::importFolder(*w, media.path());
    ASSERT_EQ(records.size(), std::size_t(kTracks));
    zuDb& db = zuDbMod::zuData();
    db.addCategory(QStringLiteral("Jingles"));
    db.updateCatLists();

    // Every track of the library pane selected, and File > Edit Categories: Jingles ticked, OK.
    w->displaysongs(true);
    ZuList& library = *w->cLibrary()->list();
    ASSERT_TRUE(waitUntil([&] { return library.listCount == kTracks; }, 30000));
    library.selectAll();
    w->multiSelectList = &library;
    w->currentSelectedRecord = library.recordAt(1);
    bool ticked = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(
            waitUntil([] { return qobject_cast<cat1*>(QApplication::activeModalWidget()); }));
        cat1& editor = *qobject_cast<cat1*>(QApplication::activeModalWidget());
        const QList<QTreeWidgetItem*> jingles =
            editor.catsel()->findItems(QStringLiteral("Jingles"), Qt::MatchExactly, 0);
        ASSERT_FALSE(jingles.isEmpty());
        jingles.first()->setCheckState(0, Qt::Checked);
        ticked = true;
        editor.okCat()->click();
    });
    Menu::instance().commands().setFrontWindowForTesting([w]() -> QWidget* { return w; });
    Menu::instance().commands().dispatchTo(w, QStringLiteral("FileEditCategories"));
    Menu::instance().commands().setFrontWindowForTesting(
        [] { return QApplication::activeWindow(); });
    ASSERT_TRUE(ticked);
    ASSERT_GT(db.updateTagsPending(), 0) << "the edit queued no tag writes";

    wait1::instance().setText(QString());
    EXPECT_EQ(quitByTheMenu(w), 0);
    station.end();

    EXPECT_EQ(filesTagged(files, QStringLiteral("Jingles")), kTracks);
    // The quit wrote the queue's rest itself and said so.
    EXPECT_TRUE(wait1::instance().imptext()->text().startsWith(QStringLiteral("Updating Tags: ")))
        << wait1::instance().imptext()->text().toStdString();
}

}  // namespace
