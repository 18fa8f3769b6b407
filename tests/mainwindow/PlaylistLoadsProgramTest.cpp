// Playlist loads, the saved playlists pane and the Save Playlist window on the program as
// main() builds it: a load blinks the pane's row, puts the import and rotation settings
// windows away, replaces the requests with their listeners' notes, and counts only the rows
// after a cue offset the playlist gives; the pane's lists taking the focus leave the window
// no keyboard target of its own; Save saves the ambient video playlist while it shows; and a
// track the load imports takes the entry's fields its file leaves empty; the report of skipped
// entries replaces the report window's text; a clearing load keeps the red marks of tracks
// played; an Open pressed while a preview is read is forgotten when the pane is left.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPalette>

#include "TonesProgram.h"
#include "categories/CategorySettings.h"
#include "controls/ZuButton.h"
#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "core/encodedecode_paths.h"
#include "import/ImportProgressWindow.h"
#include "import/ImportWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/categories/FormCategories.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "mainwindow/playlist/FormPlaylistNeighbours.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "mainwindow/playlists/Form1SavePlaylist.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/files/savelist1.h"
#include "playlists/pane/loadlist1.h"
#include "support/ThemedButtons.h"
#include "support/ToneStation.h"

namespace {

class PlaylistLoadsProgram : public TonesProgram {
  protected:
    bool queueTracks() const override { return false; }

    // A saved playlist of the records' files, then `directives` as lines of their own.
    void writePlaylist(const QString& name, const std::vector<std::int64_t>& records,
                       const QStringList& directives = {}) {
        QFile file(QDir(playlistsFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        zuDb& db = zuDbMod::zuData();
        for (const std::int64_t r : records)
            file.write(
                encodedecode::ZuGetFolderItem(db.filepath(r, 0)).absoluteFilePath().toUtf8() +
                '\n');
        for (const QString& line : directives) file.write(line.toUtf8() + '\n');
    }
    void load(const QString& name, PlaylistDestination destination) {
        PlaylistLoadOptions options;
        options.destination = destination;
        options.clearList = true;
        PlaylistLoadRunner& loads = playlistLoads();
        loads.setPlaylistsFolder(playlistsFolder());
        ASSERT_TRUE(loads.loadNamed(name, options));
    }
    bool loaded() {
        return waitUntil([] { return !playlistLoads().busy(); }, 10000);
    }
    // The saved playlists pane in the left pane, once it shows.
    OpenPlaylistControl& showPlaylistsPane() {
        OpenPlaylistControl& pane = *openPlaylists();
        if (w->currentView != QLatin1String("playlists")) OpenedProgram::press(w->loadlist());
        EXPECT_TRUE(waitUntil([&] { return pane.isVisible() && pane.files()->isVisible(); }))
            << "the view is " << w->currentView.toStdString();
        return pane;
    }
};

// A list's highlight drawn in its rows' plain colour: the row's selection is hidden.
bool highlightHidden(const ZuListBox& list) { return !list.drawSelection; }

TEST_F(PlaylistLoadsProgram, ALoadBlinksTheRowOfTheSavedPlaylistsPane) {
    writePlaylist(QStringLiteral("Morning"), {tracks[0], tracks[1]});
    OpenPlaylistControl& pane = showPlaylistsPane();
    ZuListBox& files = *pane.files();
    ASSERT_TRUE(waitUntil([&] { return files.RowCount() > 0; })) << "the saved playlist is listed";
    files.setListIndex(0);
    ASSERT_FALSE(highlightHidden(files));
    load(QStringLiteral("Morning"), PlaylistDestination::toPlaylist);
    EXPECT_TRUE(waitUntil([&] { return highlightHidden(files); }, 30000))
        << "the pane's row blinks";
    // The blink shows the row between its hidden phases: the row is read once it is over.
    const SelectionBlink& blink =
        dynamic_cast<FormPlaylistNeighbours&>(Seam<PlaylistNeighbours>::get()).blink();
    EXPECT_TRUE(waitUntil([&] { return blink.idle(); }, 30000))
        << "still blinking: " << blink.busy() << ", queued " << blink.queued();
    EXPECT_FALSE(highlightHidden(files)) << "the blink ends with the row's selection shown";
    ASSERT_TRUE(loaded());
    EXPECT_EQ(playlist->cueCount(), 2);
}

TEST_F(PlaylistLoadsProgram, ALoadPutsTheImportAndRotationSettingsWindowsAway) {
    writePlaylist(QStringLiteral("Noon"), {tracks[0]});
    ImportWindow& import = FormImport::of(*w)->importWindow();
    ImportProgressWindow& progress = FormImport::of(*w)->progressWindow();
    CategorySettings& rotation = FormCategories::of(*w)->settings();
    for (QWidget* window : std::initializer_list<QWidget*>{&import, &progress, &rotation})
        window->show();
    load(QStringLiteral("Noon"), PlaylistDestination::toPlaylist);
    for (QWidget* window : std::initializer_list<QWidget*>{&import, &progress, &rotation})
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    ASSERT_TRUE(loaded());
}

// The requests replaced by a playlist lose their listeners' notes too: a note left behind
// would pop up when its track is cued later.
TEST_F(PlaylistLoadsProgram, ReplacingTheRequestsDropsTheirNotes) {
    w->addRequest(tracks[2]);
    w->requestNotes.insert(tracks[2], QStringLiteral("For Ann, from Bob"));
    writePlaylist(QStringLiteral("Asked For"), {tracks[0], tracks[1]});
    load(QStringLiteral("Asked For"), PlaylistDestination::toRequests);
    ASSERT_TRUE(loaded());
    ASSERT_EQ(w->requests().size(), 2u);
    EXPECT_NE(w->requests()[0], tracks[2]);
    EXPECT_TRUE(w->requestNotes.isEmpty());
}

// A playlist that gives a cue offset of 2: the first two rows count as played, and the total
// is that of the two after them.
TEST_F(PlaylistLoadsProgram, ACueOffsetLeavesOnlyTheRowsAfterItInTheTotal) {
    writePlaylist(QStringLiteral("Evening"), tracks, {QStringLiteral(":cueoffset 2")});
    load(QStringLiteral("Evening"), PlaylistDestination::toPlaylist);
    ASSERT_TRUE(loaded());
    ASSERT_EQ(playlist->listCount, 4);
    EXPECT_EQ(playlist->cueOffset, 2);
    zuDb& db = zuDbMod::zuData();
    const double after =
        db.lengthSeconds(playlist->recordAt(3), 0) + db.lengthSeconds(playlist->recordAt(4), 0);
    ASSERT_GT(after, 0);
    EXPECT_TRUE(waitUntil([&] { return std::abs(playlist->lengthInSeconds - after) < 0.01; }))
        << "total " << playlist->lengthInSeconds << ", the rows after the offset " << after;
}

TEST_F(PlaylistLoadsProgram, ThePanesListsTakingTheFocusLeaveTheWindowNoKeyboardTarget) {
    OpenPlaylistControl& pane = showPlaylistsPane();
    playlist->insertRows({tracks[0], tracks[1]}, 1, {QString(), QString()}, false);
    focus(playlist);
    playlist->listIndex(true, 1);
    w->multiSelectList = playlist;
    ASSERT_EQ(w->ksel, 2);
    pane.files()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitUntil([&] { return pane.files()->hasFocus(); }));
    EXPECT_EQ(w->ksel, 0);
    EXPECT_EQ(w->multiSelectList, nullptr);
}

// Save while the ambient video playlist shows: the window offers the program's own playlists
// only, and the saved file holds the ambient list's tracks.
TEST_F(PlaylistLoadsProgram, SaveSavesTheAmbientPlaylistWhileItShows) {
    ASSERT_TRUE(showAmbientRows());
    clickAmbientRow(1);  // the window's buttons follow the ambient rows
    ASSERT_TRUE(w->save()->isEnabled());
    OpenedProgram::press(w->save());
    savelist1& window = savePlaylistWindow();
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }, 30000));
    EXPECT_TRUE(window.saveFromAmbient());
    EXPECT_FALSE(window.savelocation()->isEnabled());
    window.listname()->setText(QStringLiteral("Lobby Loop"));
    ThemedButtons::click(window.save());
    const QString file = QDir(playlistsFolder()).filePath(QStringLiteral("Lobby Loop"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(file); }, 30000));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(saved.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << "the header and the two ambient rows";
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Tone 0\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Tone 1\t")));
    EXPECT_FALSE(window.isVisible());
}

// An entry the library does not have (a music library's track, say) is imported, and the new
// record takes the entry's BPM, play count, popularity and album, which its file leaves empty.
TEST_F(PlaylistLoadsProgram, AnImportedEntryFillsTheNewRecordsEmptyFields) {
    const QString file = QDir(opened->data.path()).filePath(QStringLiteral("imported.wav"));
    tonestation::writeTone(file, 660, 5);
    zuMetadataItem item;
    item.title = QStringLiteral("Imported");
    item.artist = QStringLiteral("Someone");
    item.path = file;
    item.album = QStringLiteral("An Album");
    item.bpm = QStringLiteral("128");
    item.playCount = 7;
    item.popularity = QStringLiteral("60");
    zuDb& db = zuDbMod::zuData();
    const std::int64_t before = db.recordCount();
    PlaylistLoadRequest request;
    request.options.destination = PlaylistDestination::toPlaylist;
    request.items = {item};
    playlistLoads().load(request);
    ASSERT_TRUE(loaded());
    ASSERT_EQ(db.recordCount(), before + 1) << "the entry was not imported";
    ASSERT_EQ(playlist->listCount, 1);
    const std::int64_t r = playlist->recordAt(1);
    ASSERT_GT(r, 0);
    EXPECT_EQ(db.album(r, 0), QStringLiteral("An Album"));
    EXPECT_EQ(db.bpm(r, 0), QStringLiteral("128.0"));
    EXPECT_EQ(db.playcount(r, 0), QStringLiteral("7"));
    EXPECT_EQ(db.popularity(r, 0), QStringLiteral("60"));
}

// The entries a load skipped are told in the report window in place of what it showed, from
// the top.
TEST_F(PlaylistLoadsProgram, TheSkippedEntriesReplaceTheReportWindowsText) {
    report1& report = report1::instance();
    report.logLineWithTimeStamp(QStringLiteral("An earlier line"));
    {
        QFile file(QDir(playlistsFolder()).filePath(QStringLiteral("Gone")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QDir(opened->data.path()).filePath(QStringLiteral("nowhere.wav")).toUtf8() +
                   '\n');
    }
    load(QStringLiteral("Gone"), PlaylistDestination::toPlaylist);
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(waitUntil([&] { return report.isVisible(); }, 30000));
    const QString text = report.text();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("The playlist \u201CGone\u201D has 1 missing track")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("An earlier line")));
}

// Open pressed while a saved playlist's preview is still being read, then the library view
// chosen (the Playlists button again) before the preview shows: the press is forgotten. It
// never loads the rows the left pane holds by then, the whole library, in place of the
// playlist's, with the red marks of the tracks played gone.
TEST_F(PlaylistLoadsProgram, OpenPressedWhileThePreviewIsReadIsForgottenWhenThePaneIsLeft) {
    zuDb& db = zuDbMod::zuData();
    writePlaylist(QStringLiteral("Morning"), {tracks[0]});
    playlist->insertRows({tracks[2], tracks[3]}, 1, {QString(), QString()}, false);
    playlist->cueOffset = 2;  // both played: the playlist has run dry
    db.inPlaylistMark(tracks[2], 0, 2);
    db.inPlaylistMark(tracks[3], 0, 2);
    OpenPlaylistControl& pane = showPlaylistsPane();
    ZuListBox& files = *pane.files();
    ASSERT_TRUE(waitUntil([&] { return files.RowCount() > 0; })) << "the saved playlist is listed";
    // The selection, Open and the Playlists button come in one turn of the event loop: the
    // preview's reading cannot have ended in between.
    files.setListIndex(0);
    ASSERT_TRUE(pane.busy()) << "the preview is being read";
    ThemedButtons::click(pane.load());
    ASSERT_EQ(pane.actionWhenThreadsFinish, QStringLiteral("load")) << "Open waits for the preview";
    // The pane switch that opened the saved playlists holds off the next one a moment.
    const platform::ManualTickClock later(platform::ticks() + LeftPaneViews::kGuardTicks + 1);
    OpenedProgram::press(w->loadlist());
    ASSERT_NE(w->currentView, QLatin1String("playlists"));
    ASSERT_TRUE(pane.busy()) << "the preview was read before the pane was left";
    ASSERT_TRUE(waitUntil([&] { return !pane.busy(); }, 30000)) << "the preview was not read";
    ASSERT_TRUE(loaded());
    settle();
    EXPECT_EQ(playlist->listCount, 2) << "the playlist took " << playlist->listCount << " rows";
    EXPECT_EQ(playlist->recordAt(1), tracks[2]);
    EXPECT_EQ(playlist->recordAt(2), tracks[3]);
    EXPECT_EQ(playlist->cueOffset, 2);
    EXPECT_EQ(db.inPlaylistMark(tracks[2], 0), 2) << "the red mark of a track played went";
}

// A load that empties the playlist takes the marks of the rows it removes, and leaves the red
// mark of a track played today.
TEST_F(PlaylistLoadsProgram, AClearingLoadKeepsTheMarksOfTracksPlayed) {
    zuDb& db = zuDbMod::zuData();
    playlist->insertRow(tracks[0], 1, false);
    ASSERT_EQ(db.inPlaylistMark(tracks[0], 0), 1);
    db.inPlaylistMark(tracks[3], 0, 2);  // played
    writePlaylist(QStringLiteral("Night"), {tracks[1]});
    load(QStringLiteral("Night"), PlaylistDestination::toPlaylist);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(db.inPlaylistMark(tracks[0], 0), 0) << "the removed row keeps its mark";
    EXPECT_EQ(db.inPlaylistMark(tracks[3], 0), 2) << "the played mark went";
}

}  // namespace
