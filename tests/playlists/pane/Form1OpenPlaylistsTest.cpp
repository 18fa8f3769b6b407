// The main window's side of the open playlists pane on the real window: the resolved
// preview in the library pane, and Open, Prefix and the appending of the preview's rows
// (tracks, breaks and markers; a next-playlist row becomes the playlist's loadnext), each
// drawn at once.
#include <gtest/gtest.h>

#include <memory>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "library/LibrarySearchTestDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "support/PaintedRows.h"

namespace {

// Runs Form1OpenPlaylists against a real form1 and a library of four tracks. showPreview puts rows
// into the library pane, and the replace, prefix and append calls copy them from there into the
// playlist. The preview stays in place after each use, so one showPreview can serve several calls.
// The tests compare record numbers in the playlist and, where drawing matters, wait for the rows
// to be painted.
class Form1OpenPlaylistsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto db = std::make_unique<TestDb>();
        for (const char* title : {"One", "Two", "Three", "Four"})
            tracks.push_back(db->add({.title = title}));
        // The library has to be in place before the window is built, and TearDown takes them away
        // in the opposite order.
        zuDbMod::setZuData(std::move(db));
        window = std::make_unique<form1>();
    }
    void TearDown() override {
        window.reset();
        zuDbMod::setZuData(nullptr);
    }
    // The model counts its rows from 1 and element 0 is no row, so four rows are elements 1 to 4.
    std::vector<std::int64_t> playlistRows() const {
        const ZuListModel& list = *window->cPlaylist()->list();
        return {list.listRecords.begin() + 1, list.listRecords.begin() + 1 + list.listCount};
    }

    std::vector<std::int64_t> tracks;
    std::unique_ptr<form1> window;
    Form1OpenPlaylists host;
};

TEST_F(Form1OpenPlaylistsTest, ThePreviewFillsTheLibraryPaneAndOpenReplacesThePlaylist) {
    PlaylistPreviewRows preview;
    preview.records = {tracks[0], -1, -3, tracks[1], -5};
    // Runs parallel to records: the marker's text sits at the marker's index, and tracks and
    // breaks have an empty entry.
    preview.texts = {{}, {}, QStringLiteral("Top of the hour"), {}, QStringLiteral("Next Show")};
    preview.report = QStringLiteral("1 missing");
    window->show();
    cPlaylistControl& library = *window->cLibrary();
    // Makes sure that the visible scroll bar checked below is the preview's doing.
    ASSERT_FALSE(library.list()->FloatScroll->isVisible());
    host.showPreview(QStringLiteral("Morning"), preview);
    EXPECT_TRUE(library.list()->FloatScroll->isVisible()) << "the new rows show the scroll bar";
    EXPECT_EQ(library.CategoryName(), "Morning");
    EXPECT_EQ(library.ReportText(), "1 missing");
    ASSERT_EQ(library.list()->listCount, 5);
    // texts[2] lands at index 3 because the rows start at 1.
    EXPECT_EQ(library.list()->rowMetaRaw[3], "Top of the hour");

    // A row of another track, which has to be gone after the replacement; appending would leave it
    // in front.
    window->cPlaylist()->list()->addRow(tracks[3], false);
    host.replaceWithPreview(QStringLiteral("Morning"));
    // Five preview rows give four here: the -5 row is not copied, and its text goes to loadnext.
    EXPECT_EQ(playlistRows(), (std::vector<std::int64_t>{tracks[0], -1, -3, tracks[1]}));
    EXPECT_EQ(window->cPlaylist()->list()->rowMetaRaw[3], "Top of the hour");
    EXPECT_EQ(window->cPlaylist()->playlistName(), "Morning");
    EXPECT_EQ(window->loadnext, "Next Show");

    // The scheduler's temporary file and the backups give the playlist no name.
    host.replaceWithPreview(QStringLiteral(".Playlist Backup 1234"));
    EXPECT_TRUE(window->cPlaylist()->playlistName().isEmpty());
}

TEST_F(Form1OpenPlaylistsTest, PrefixGoesAheadOfTheQueuedTracksAndAppendAfterThem) {
    ZuListModel& playlist = *window->cPlaylist()->list();
    playlist.addRow(tracks[2], false);
    playlist.addRow(tracks[3], false);
    playlist.cueOffset = 1;  // the first row is cued
    PlaylistPreviewRows preview;
    preview.records = {tracks[0]};
    preview.texts = {{}};
    host.showPreview(QStringLiteral("Jingles"), preview);
    window->show();
    PaintedRows painted(*window->cPlaylist()->list());
    // Lets the painting caused by show() finish, so that the wait further down sees the effect of
    // the prefix.
    painted.waitQuiet();
    host.prefixPreview();
    // The row goes in at the cue offset of 1, behind the cued track and ahead of the waiting one.
    EXPECT_EQ(playlistRows(), (std::vector<std::int64_t>{tracks[2], tracks[0], tracks[3]}));
    EXPECT_TRUE(waitUntil([&] { return painted.next == tracks[0]; })) << "drawn as the next row";
    painted.waitQuiet();
    // Takes the same preview row again, so tracks[0] stands in the playlist twice; duplicates are
    // not filtered out.
    host.appendPreview();
    EXPECT_EQ(playlistRows(),
              (std::vector<std::int64_t>{tracks[2], tracks[0], tracks[3], tracks[0]}));
    EXPECT_TRUE(waitUntil([&] { return painted.rows == 4; })) << "drawn with the appended row";
}

}  // namespace
